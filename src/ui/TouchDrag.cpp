#include "ui/TouchDrag.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace vz {

// Pointer pixels in canvas units, so the target keeps up with the finger at any
// window size (at a canvas scale of 1 the two are the same).
Vec2 TouchDrag::PointerUnits(Vec2 screen) const {
  Canvas* canvas = Canvas::Of(GetNode());
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  return scale > 0 ? screen / scale : screen;
}

void TouchDrag::OnBeginDrag(PointerEventData& e) {
  if (!DragTarget) return;
  offsetPos = PointerUnits(e.position) - DragTarget->LocalPosition().xy();
}

void TouchDrag::OnDrag(PointerEventData& e) {
  if (!DragTarget) return;
  Vec2 p = PointerUnits(e.position) - offsetPos;
  DragTarget->SetLocalPosition({p.x, p.y, 0});
  if (IsRestrictedRrea) CheckInArea();
}

void TouchDrag::CheckInArea() {
  if (!DragTarget) return;
  Vec3 p = DragTarget->LocalPosition();
  Vec3 before = p;
  if (p.x != 0) {
    if (p.x > RestrictedRrea.width) p.x = RestrictedRrea.width;
    if (p.x < RestrictedRrea.x) p.x = RestrictedRrea.x;
  }
  if (p.y != 0) {
    if (p.y > RestrictedRrea.height) p.y = RestrictedRrea.height;
    if (p.y < RestrictedRrea.y) p.y = RestrictedRrea.y;
  }
  if (!(p == before)) DragTarget->SetLocalPosition(p);
}

}  // namespace vz
