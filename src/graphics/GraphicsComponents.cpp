/*
 * Binds component types to the names that node templates use for them.
 */
#include "graphics/GraphicsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "graphics/BoxColliderGizmo.h"
#include "graphics/ParticleSystemStopCallBack.h"
#include "graphics/UICLineRenderer.h"
#include "graphics/UIConnectNode.h"

namespace vz {

void RegisterGraphicsComponents() {
  ComponentRegistry::Register<UICLineRenderer>("UICLineRenderer");
  ComponentRegistry::Register<UIConnectNode>("UIConnectNode");
  ComponentRegistry::Register<ParticleSystemStopCallBack>("ParticleSystemStopCallBack");
  // Templates set the colour by this string, so changing it breaks those that use the old key.
  ComponentRegistry::Register<BoxColliderGizmo>("BoxColliderGizmo").Field("_color", &BoxColliderGizmo::_color);
}

}  // namespace vz
