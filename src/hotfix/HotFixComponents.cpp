/*
 * Registers the hot-fix runner under the name templates use.
 */
#include "hotfix/HotFixComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "hotfix/HelloWorld.h"

namespace vz {

void RegisterHotFixComponents() { ComponentRegistry::Register<HelloWorld>("HelloWorld"); }

}  // namespace vz
