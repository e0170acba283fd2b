#pragma once
// Scrollbar: a handle that covers `size` of its track and sits at `value` (0..1) along
// it. The player drags the handle, or holds the track to page towards the finger. Scroll
// views drive it; a loading bar can use its size alone.

#include "engine/foundation/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/UIEvent.h"
#include "engine/widgets/Selectable.h"

namespace vz {

class Node;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
  VZ_COMPONENT(Scrollbar)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  /// The handle; its parent is the track it moves in.
  Node* handleRect = nullptr;
  Direction direction = Direction::LeftToRight;
  /// Above 1, the value snaps to that many evenly spaced positions.
  int numberOfSteps = 0;
  /// Announces every change of the value made by the player or by SetValue.
  UIEvent<float> onValueChanged;

  /// 0..1, snapped to the steps when there are any.
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// Part of the track the handle covers, 0..1.
  float size() const { return size_; }
  void SetSize(float s);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int Axis() const;
  bool Reversed() const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(Vec2 screen);
  /// One page towards the held point, unless the handle already covers it.
  void PageTowardsPress();

  float value_ = 0;
  float size_ = 0.2f;
  Vec2 offset_;
  Vec2 pressPoint_;
  bool paging_ = false;
  long long pagedFrame_ = -1;
};

}  // namespace vz
