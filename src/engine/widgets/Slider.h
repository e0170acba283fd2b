#pragma once
// Slider: a value between minValue and maxValue that the player sets by pressing on the
// track or dragging the handle. The fill rectangle grows from the start to the value and
// the handle sits at the value.

#include "engine/foundation/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/UIEvent.h"
#include "engine/widgets/Selectable.h"

namespace vz {

class Node;

class Slider : public Selectable, public IDragHandler {
  VZ_COMPONENT(Slider)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  /// Stretched from the start of its parent to the value (a Filled image gets its fill
  /// amount instead).
  Node* fillRect = nullptr;
  /// Placed at the value inside its parent, which is also where presses are measured.
  Node* handleRect = nullptr;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  /// Rounds the value to whole numbers.
  bool wholeNumbers = false;
  /// Announces every change of the value made by the player or by SetValue.
  UIEvent<float> onValueChanged;

  /// The value, kept within minValue..maxValue (and whole when wholeNumbers is set).
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as 0..1 between minValue and maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float Clamp(float v) const;
  int Axis() const;
  bool Reversed() const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(Vec2 screen);
  Node* ClickRect() const;

  float value_ = 0;
  /// Where on the handle the press took hold, so grabbing it off-centre does not jump.
  Vec2 offset_;
  float drawn_ = -1;
};

}  // namespace vz
