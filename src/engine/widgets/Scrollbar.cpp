/*
 * Keeps a raw value and a handle size and turns both into the handle's anchors. Dragging, paging
 * and value changes from code meet in Set, which clamps, redraws and then notifies. A press on the
 * track pages at once and then once per frame from Update, until the handle covers the point, the
 * finger lifts or a drag takes over.
 */
#include "engine/widgets/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/Time.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {
float& On(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float Scrollbar::value() const {
  float v = value_;
  // With 5 steps a raw 0.3 gives round(1.2) / 4 = 0.25; value_ itself stays at 0.3.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  return v;
}

int Scrollbar::Axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Scrollbar::Set(float v, bool notify) {
  float before = value();
  value_ = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  UpdateVisuals();
  // Compares snapped values, so movement within one step stays silent.
  if (notify && value() != before) onValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float s) {
  size_ = std::clamp(std::isfinite(s) ? s : 0.0f, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  if (!handleRect) return;
  int axis = Axis();
  Vec2 lo{0, 0}, hi{1, 1};
  // Value 0.25 at size 0.2 gives 0.2: anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float movement = value() * (1 - size_);
  if (Reversed()) {
    On(lo, axis) = 1 - movement - size_;
    On(hi, axis) = 1 - movement;
  } else {
    On(lo, axis) = movement;
    On(hi, axis) = movement + size_;
  }
  RectData& r = handleRect->Rect();
  r.anchorMin = lo;
  r.anchorMax = hi;
}

void Scrollbar::UpdateDrag(Vec2 screen) {
  Node* track = handleRect ? handleRect->Parent() : nullptr;
  Vec2 local;
  if (!track || !ScreenToLocal(track, screen, local)) return;
  Vec2 min, size;
  track->LocalRect(min, size);
  int axis = Axis();
  float remaining = On(size, axis) * (1 - size_);
  // A handle that fills its track has nowhere to go, and the division below would be by zero.
  if (remaining <= 0) return;
  // Where the handle's lower edge would go, relative to the start of the track.
  float handleLength = On(size, axis) * size_;
  float corner = On(local - offset_, axis) - On(min, axis) - handleLength * 0.5f;
  // On a track of 100 with size 0.2, a handle centre at 50 gives 40 / 80 = 0.5.
  float t = std::clamp(corner / remaining, 0.0f, 1.0f);
  SetValue(Reversed() ? 1 - t : t);
}

void Scrollbar::PageTowardsPress() {
  // Stops Update from paging a second time in the frame of the press.
  pagedFrame_ = Time::frameCount;
  if (!handleRect || ContainsScreenPoint(handleRect, pressPoint_)) return;
  Vec2 local;
  if (!ScreenToLocal(handleRect, pressPoint_, local)) return;
  Vec2 min, size;
  handleRect->LocalRect(min, size);
  // Below or left of the handle's centre means towards the start of the axis.
  float fromCentre = On(local, Axis()) - (On(min, Axis()) + On(size, Axis()) * 0.5f);
  float step = fromCentre < 0 ? -size_ : size_;
  // Steps from the raw value, so pages smaller than a snap step still add up.
  float v = std::clamp(value_ + (Reversed() ? -step : step), 0.0f, 1.0f);
  SetValue(std::round(v * 10000.0f) / 10000.0f);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!MayReact()) return;
  pressPoint_ = e.position;
  paging_ = true;
  PageTowardsPress();
}

void Scrollbar::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  paging_ = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  paging_ = false;
  if (!MayReact() || !handleRect) return;
  // Pressed off the handle, the grip stays zero and the handle's centre jumps to the finger.
  offset_ = {};
  // Held by the handle: keep the grip where the finger took it.
  if (ContainsScreenPoint(handleRect, e.pressPosition)) {
    Vec2 local;
    if (ScreenToLocal(handleRect, e.pressPosition, local)) {
      Vec2 min, size;
      handleRect->LocalRect(min, size);
      offset_ = local - (min + size * 0.5f);
    }
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!MayReact()) return;
  UpdateDrag(e.position);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  paging_ = false;
  UpdateVisuals();
}

void Scrollbar::OnDisable() {
  Selectable::OnDisable();
  paging_ = false;
}

void Scrollbar::Update() {
  Selectable::Update();
  if (paging_ && MayReact() && pagedFrame_ != Time::frameCount) PageTowardsPress();
}

void Scrollbar::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  handleRect = map.Map(handleRect);
  onValueChanged.RemoveAllListeners();
}

}  // namespace vz
