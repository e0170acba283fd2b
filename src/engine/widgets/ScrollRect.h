#pragma once
// ScrollRect: a scroll view. The player drags its content inside the viewport; on release
// the content coasts and slows down (inertia), and content dragged past its edges either
// springs back (elastic), stops at them (clamped) or goes anywhere (unrestricted). A drag
// that starts on a button inside the view scrolls it, and the button gets no click.
//
// Normalized positions: 0 is the left or bottom edge of the content in view, 1 the right
// or top edge; (0, 0) shows the bottom of a vertical list.

#include "engine/foundation/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/UIEvent.h"

namespace vz {

class Node;
class Scrollbar;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  VZ_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  enum class ScrollbarVisibility { Permanent, AutoHide };

  /// The node that moves; usually a child of the viewport, with its own size.
  Node* content = nullptr;
  /// The visible window; the scroll view's own node when none is given.
  Node* viewport = nullptr;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the elastic spring takes to bring content back (about).
  float elasticity = 0.1f;
  /// Content keeps moving after release.
  bool inertia = true;
  /// Share of the speed kept after one second of coasting.
  float decelerationRate = 0.135f;
  /// AutoHide hides a scrollbar while all the content fits the view on its axis.
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  /// Announces a move of the content, with the new normalized position.
  UIEvent<Vec2> onValueChanged;

  Scrollbar* horizontalScrollbar() const { return hBar_; }
  Scrollbar* verticalScrollbar() const { return vBar_; }
  /// Links a scrollbar: it follows the content and dragging it scrolls the view.
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);

  /// Speed of the content in canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return NormalizedOn(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
  float verticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }

  /// The viewport, or the scroll view's own node.
  Node* ViewRect() const;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 viewMin, viewMax, contentMin, contentMax;
    bool operator==(const Bounds&) const = default;
  };
  /// The view and the content (grown to at least the view) in the view's space.
  Bounds ComputeBounds() const;
  /// How far the content must move so that it covers the view after moving by `delta`.
  Vec2 CalculateOffset(const Bounds& b, Vec2 delta) const;
  float NormalizedOn(int axis) const { return Normalized(ComputeBounds(), axis); }
  static float Normalized(const Bounds& b, int axis);
  void SetNormalizedOn(int axis, float v);
  void SetContentPosition(Vec2 p);
  void UpdateScrollbars(const Bounds& b, Vec2 offset);
  void UpdateScrollbarVisibility(const Bounds& b);
  void Listen(Scrollbar* bar, bool on, int axis);
  void StopOnPress();

  Scrollbar* hBar_ = nullptr;
  Scrollbar* vBar_ = nullptr;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  bool havePrev_ = false;
  Bounds prevBounds_;
  Vec2 prevPosition_;
};

}  // namespace vz
