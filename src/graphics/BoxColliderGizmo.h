#pragma once
// BoxColliderGizmo: outlines every box collider on its node after the canvas is drawn, so
// collision and trigger areas can be seen while playing. Our colliders are 2D: a box is
// outlined as a box of zero depth at z 0, twelve lines each, in the node's local space.

#include <memory>

#include "engine/foundation/Color.h"
#include "engine/render/RenderObject.h"
#include "engine/scene/Component.h"

namespace vz {

class LineMaterial;

class BoxColliderGizmo : public Component, public IRenderObject {
  VZ_COMPONENT(BoxColliderGizmo)
 public:
  /// Line colour; green at creation.
  Color _color{0, 1, 0, 1};
  /// Shared by every gizmo, made on first use.
  static inline std::shared_ptr<LineMaterial> lineMaterial;

  /// The next drawing uses `c`.
  void SetColor(Color c) { _color = c; }
  void OnRenderObject(const Canvas& canvas) override;

  /// Puts a gizmo on every node with a box collider that has none yet (--show-colliders
  /// runs it every frame, so colliders of screens opened later are outlined too).
  static void AttachToAll();

 protected:
  void OnEnable() override { IRenderObject::Add(this); }
  void OnDisable() override { IRenderObject::Remove(this); }
  void OnDestroy() override { IRenderObject::Remove(this); }
};

}  // namespace vz
