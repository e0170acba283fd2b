/*
 * Raises onClick for a pointer click or a call from code, each only while MayReact allows it.
 */
#include "engine/widgets/Button.h"

namespace vz {

void Button::OnPointerClick(PointerEventData&) {
  if (!MayReact()) return;
  onClick.Invoke();
}

bool Button::Click() {
  if (!MayReact()) return false;
  onClick.Invoke();
  return true;
}

void Button::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  onClick.RemoveAllListeners();
}

}  // namespace vz
