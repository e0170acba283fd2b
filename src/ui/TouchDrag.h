#pragma once

#include "engine/foundation/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Component.h"

namespace vz {

class Node;

/// Bounds as a rectangle value: x = least x, y = least y, width = greatest x,
/// height = greatest y.
struct RectValue {
  float x = 0, y = 0, width = 0, height = 0;
};

/// Moves a UI node under the finger, optionally clamped to bounds.
class TouchDrag : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  VZ_COMPONENT(TouchDrag)
 public:
  Node* DragTarget = nullptr;
  bool IsRestrictedRrea = false;
  RectValue RestrictedRrea;
  Vec2 offsetPos;

  /// Clamps the target's position to the bounds at once.
  void CheckInArea();
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData&) override {}

 private:
  Vec2 PointerUnits(Vec2 screen) const;
};

}  // namespace vz
