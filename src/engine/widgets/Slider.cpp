/*
 * Turns pointer positions into a value, and the value into anchors. A press or drag becomes a 0..1
 * share of the area the handle (or else the fill) sits in, is mapped onto the limits and goes
 * through Set, which clamps, redraws and then announces. Reads clamp again, so limits changed
 * later count without a new write, and LateUpdate redraws when the share differs from the one last
 * drawn.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {
float& On(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float Slider::Clamp(float v) const {
  // The limits may come in either order, but std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return Clamp(value_); }

float Slider::normalizedValue() const {
  // Equal limits give 0 instead of a division by zero. Swapped limits work: from 10 to 0, a value
  // of 7 gives -3 / -10 = 0.3.
  if (std::fabs(maxValue - minValue) < 1e-6f) return 0;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

int Slider::Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

bool Slider::Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Slider::Set(float v, bool notify) {
  // Clamped values are compared, so with wholeNumbers a write of 1.2 over 1 announces nothing.
  float before = value();
  value_ = Clamp(v);
  UpdateVisuals();
  if (notify && value() != before) onValueChanged.Invoke(value());
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  drawn_ = n;
  int axis = Axis();
  if (fillRect) {
    RectData& r = fillRect->Rect();
    Vec2 lo{0, 0}, hi{1, 1};
    auto* img = fillRect->GetComponent<Image>();
    if (img && img->type == Image::Type::Filled) {
      // The anchors stay at 0..1 here, so the image covers its whole parent and only the fill
      // amount shows the value.
      img->SetFillAmount(n);
    } else if (Reversed()) {
      On(lo, axis) = 1 - n;
    } else {
      On(hi, axis) = n;
    }
    r.anchorMin = lo;
    r.anchorMax = hi;
  }
  if (handleRect) {
    RectData& r = handleRect->Rect();
    Vec2 lo{0, 0}, hi{1, 1};
    // Both anchors meet at the value along the axis and stay stretched across it. At 0.3 a
    // reversed slider puts them at 0.7.
    On(lo, axis) = On(hi, axis) = Reversed() ? 1 - n : n;
    r.anchorMin = lo;
    r.anchorMax = hi;
  }
}

Node* Slider::ClickRect() const {
  if (handleRect && handleRect->Parent()) return handleRect->Parent();
  if (fillRect && fillRect->Parent()) return fillRect->Parent();
  return nullptr;
}

void Slider::UpdateDrag(Vec2 screen) {
  Node* area = ClickRect();
  Vec2 local;
  if (!area || !ScreenToLocal(area, screen, local)) return;
  Vec2 min, size;
  area->LocalRect(min, size);
  int axis = Axis();
  if (On(size, axis) <= 0) return;
  // With an area from -100, 200 wide, a point at 50 gives 150 / 200 = 0.75. Taking off the grip
  // offset first keeps the handle under the pointer where it was seized.
  float t = std::clamp((On(local - offset_, axis) - On(min, axis)) / On(size, axis), 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!MayReact()) return;
  offset_ = {};
  // A press on the handle keeps the grip; a press on the track jumps there.
  if (handleRect && ContainsScreenPoint(handleRect, e.position)) {
    Vec2 local;
    if (ScreenToLocal(handleRect, e.position, local)) offset_ = local;
  } else {
    UpdateDrag(e.position);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!MayReact()) return;
  UpdateDrag(e.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::LateUpdate() {
  // Limits changed by code move the value without a call to Set.
  if (normalizedValue() != drawn_) UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  fillRect = map.Map(fillRect);
  handleRect = map.Map(handleRect);
  onValueChanged.RemoveAllListeners();
}

}  // namespace vz
