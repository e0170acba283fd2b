/*
 * Keeps one shared list of drawers as raw pointers it never frees.
 */
#include "engine/render/RenderObject.h"

#include <algorithm>

namespace vz {
namespace {
std::vector<IRenderObject*>& List() {
  static std::vector<IRenderObject*> list;
  return list;
}
}  // namespace

void IRenderObject::Add(IRenderObject* r) {
  if (std::find(List().begin(), List().end(), r) == List().end()) List().push_back(r);
}

// Erasing shifts later entries, so a loop that may remove drawers needs a copy.
void IRenderObject::Remove(IRenderObject* r) { std::erase(List(), r); }

const std::vector<IRenderObject*>& IRenderObject::All() { return List(); }

}  // namespace vz
