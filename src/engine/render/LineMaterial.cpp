/*
 * Makes line materials, counting each one, and hands GL a plain pointer to the one selected.
 */
#include "engine/render/LineMaterial.h"

#include "engine/render/GL.h"

namespace vz {
namespace {
int g_created = 0;
}  // namespace

std::shared_ptr<LineMaterial> LineMaterial::CreateUnlitVertexColor() {
  ++g_created;
  // The constructor is private, which rules out std::make_shared.
  return std::shared_ptr<LineMaterial>(new LineMaterial());
}

void LineMaterial::SetPass(int) { GL::SetMaterial(this); }

int LineMaterial::CreatedCount() { return g_created; }

void LineMaterial::ResetForTests() { g_created = 0; }

}  // namespace vz
