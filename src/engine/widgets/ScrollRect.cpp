/*
 * Moves `content` by its anchored position and keeps scrollbars and listeners in step. Drag events
 * place the content from the point where the drag began; LateUpdate then lays it out, springs or
 * coasts it when no drag is on, and reports what changed since the last frame. Both work from
 * Bounds, measured in the view's space, and from CalculateOffset, the correction that closes a gap
 * at an edge. velocity_ links the two: it is sampled during a drag and spent after it. Scrollbars
 * call back through SetNormalizedOn.
 */
#include "engine/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/Scrollbar.h"

namespace vz {
namespace {
float& On(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content dragged `over` past its edge shows: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // Levels off towards viewSize: 100 past the edge of a 200 view shows as about 43.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`; `speed` carries over between frames.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x); it stays between 0 and 1 for positive x, so a long frame does not make
  // the spring diverge.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // overshot: stop at the target
    out = target;
    speed = 0;
  }
  return out;
}
}  // namespace

Node* ScrollRect::ViewRect() const { return viewport ? viewport : GetNode(); }

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
  Bounds b;
  Node* view = ViewRect();
  Vec2 vmin, vsize;
  view->LocalRect(vmin, vsize);
  b.viewMin = vmin;
  b.viewMax = vmin + vsize;
  if (!content) {
    b.contentMin = b.viewMin;
    b.contentMax = b.viewMax;
    return b;
  }
  Mat4 toView = view->WorldToLocal() * content->LocalToWorld();
  Vec2 cmin, csize;
  content->LocalRect(cmin, csize);
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 c : {cmin, Vec2{cmin.x, cmin.y + csize.y}, cmin + csize, Vec2{cmin.x + csize.x, cmin.y}}) {
    Vec2 p = toView.MultiplyPoint(Vec3{c.x, c.y, 0}).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content shorter than the view counts as the view's size, resting at its pivot's side.
  Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  Vec2 pivot = content->Rect().pivot;
  for (int axis = 0; axis < 2; ++axis) {
    float excess = On(vsize, axis) - On(size, axis);
    if (excess > 0) {
      // Keeps the pivot's side in place: a 100 tall content in a 300 view with pivot y 1 has
      // excess 200, so its centre drops 100 and its top edge stays.
      On(centre, axis) -= excess * (On(pivot, axis) - 0.5f);
      On(size, axis) = On(vsize, axis);
    }
  }
  b.contentMin = centre - size * 0.5f;
  b.contentMax = centre + size * 0.5f;
  return b;
}

Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  // ComputeBounds has grown the content to at least the view, so at most one side per axis can
  // have a gap.
  Vec2 min = b.contentMin + delta, max = b.contentMax + delta;
  if (horizontal) {
    if (min.x > b.viewMin.x) {
      offset.x = b.viewMin.x - min.x;
    } else if (max.x < b.viewMax.x) {
      offset.x = b.viewMax.x - max.x;
    }
  }
  if (vertical) {
    if (max.y < b.viewMax.y) {
      offset.y = b.viewMax.y - max.y;
    } else if (min.y > b.viewMin.y) {
      offset.y = b.viewMin.y - min.y;
    }
  }
  return offset;
}

float ScrollRect::Normalized(const Bounds& b, int axis) {
  float content = On(b.contentMax, axis) - On(b.contentMin, axis);
  float view = On(b.viewMax, axis) - On(b.viewMin, axis);
  // Nothing to scroll, and dividing could hit zero; the answer only tells whether the content's
  // lower edge lies below the view's.
  if (content <= view + 1e-3f) return On(b.viewMin, axis) > On(b.contentMin, axis) + 1e-3f ? 1.0f : 0.0f;
  // With 1000 of content in a 200 view and its lower edge 200 below the view's, this is 200 / 800
  // = 0.25.
  return (On(b.viewMin, axis) - On(b.contentMin, axis)) / (content - view);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedOn(0, p.x);
  SetNormalizedOn(1, p.y);
}

void ScrollRect::SetNormalizedOn(int axis, float v) {
  if (!content || !std::isfinite(v)) return;
  // Content just added must be laid out before its size is read.
  LayoutElement::Rebuild(content);
  Bounds b = ComputeBounds();
  float hidden = (On(b.contentMax, axis) - On(b.contentMin, axis)) - (On(b.viewMax, axis) - On(b.viewMin, axis));
  // The inverse of Normalized: with 800 hidden, v = 0.25 puts the content's lower edge 200 below
  // the view's. v is not clamped, so a value outside 0..1 goes past the edge.
  float wantedMin = On(b.viewMin, axis) - v * hidden;
  float delta = wantedMin - On(b.contentMin, axis);
  if (std::fabs(delta) <= 0.01f) return;
  Vec2 pos = content->AnchoredPosition();
  On(pos, axis) += delta;
  content->SetAnchoredPosition(pos);
  // Otherwise coasting would carry the content away from the position just set.
  On(velocity_, axis) = 0;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  Vec2 cur = content->AnchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) content->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!Canvas::ScreenPointToLocalPointInRectangle(ViewRect(), e.pressPosition, local)) return;
  // From where the finger first touched, so the content stays under it.
  pointerStart_ = local;
  contentStart_ = content->AnchoredPosition();
  velocity_ = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!Canvas::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, local)) return;
  Bounds b = ComputeBounds();
  // Measured from the drag's start rather than the last event, so the rubber damping below does
  // not pile up.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 offset = CalculateOffset(b, pos - content->AnchoredPosition());
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Vec2 view = b.viewMax - b.viewMin;
    // `pos` sits on the edge after the correction; this lets it back out by the damped part of the
    // overshoot.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.y);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::StopOnPress() {
  if (!Input::GetMouseButtonDown() || velocity_ == Vec2{}) return;
  // A touch on a coasting list stops it, wherever inside the list it lands.
  Node* hit = EventSystem::RaycastTop(Input::MousePosition());
  if (hit && hit->IsChildOf(GetNode())) StopMovement();
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  StopOnPress();
  LayoutElement::Rebuild(content);
  Bounds b = ComputeBounds();
  float dt = Time::deltaTime;
  Vec2 offset = CalculateOffset(b, {});
  if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 pos = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = On(velocity_, axis);
      if (movementType == MovementType::Elastic && On(offset, axis) != 0) {
        float cur = On(pos, axis), target = cur + On(offset, axis);
        float next = SmoothDamp(cur, target, v, elasticity, dt);
        // Speeds under one unit per second count as rest, after which the last 0.01 is snapped so
        // that the spring ends.
        if (std::fabs(v) < 1) v = 0;
        if (v == 0 && std::fabs(target - next) < 0.01f) next = target;
        On(pos, axis) = next;
      } else if (inertia) {
        // Raised to dt, the loss does not depend on the frame rate: speed 100 at rate 0.135 is
        // 13.5 after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        On(pos, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // `b` was measured before this step, so the step is passed as the delta; speed is cleared on
      // an axis that hit its edge.
      Vec2 clamp = CalculateOffset(b, pos - content->AnchoredPosition());
      pos += clamp;
      if (clamp.x != 0) velocity_.x = 0;
      if (clamp.y != 0) velocity_.y = 0;
    }
    SetContentPosition(pos);
  }
  if (dragging_ && inertia && dt > 0) {
    // Blends in the content's own speed, a fifth per frame at dt 0.02, so one jerky frame before
    // release does not set the coasting speed alone.
    Vec2 now = (content->AnchoredPosition() - prevPosition_) / dt;
    velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
  }
  if (!horizontal) velocity_.x = 0;
  if (!vertical) velocity_.y = 0;

  Bounds after = ComputeBounds();
  // The first frame after enabling only fills the baseline and the scrollbars; it announces
  // nothing.
  bool moved = havePrev_ && (after != prevBounds_ || content->AnchoredPosition() != prevPosition_);
  if (moved || !havePrev_) UpdateScrollbars(after, offset);
  if (moved) onValueChanged.Invoke(normalizedPosition());
  havePrev_ = true;
  prevBounds_ = after;
  prevPosition_ = content->AnchoredPosition();
  UpdateScrollbarVisibility(after);
}

void ScrollRect::UpdateScrollbars(const Bounds& b, Vec2 offset) {
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = axis == 0 ? hBar_ : vBar_;
    if (!bar) continue;
    float extent = On(b.contentMax, axis) - On(b.contentMin, axis);
    float view = On(b.viewMax, axis) - On(b.viewMin, axis);
    // Dragging past an edge shrinks the handle: view 200, content 1000 and 50 of overshoot give
    // 0.15 instead of 0.2.
    bar->SetSize(extent > 0 ? std::clamp((view - std::fabs(On(offset, axis))) / extent, 0.0f, 1.0f) : 1.0f);
    // Notifying here would send the value back into SetNormalizedOn, which can move the content
    // and clear its speed.
    bar->SetValueWithoutNotify(Normalized(b, axis));
  }
}

void ScrollRect::UpdateScrollbarVisibility(const Bounds& b) {
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = axis == 0 ? hBar_ : vBar_;
    ScrollbarVisibility mode = axis == 0 ? horizontalScrollbarVisibility : verticalScrollbarVisibility;
    if (!bar || mode != ScrollbarVisibility::AutoHide) continue;
    bool needed = On(b.contentMax, axis) - On(b.contentMin, axis) > On(b.viewMax, axis) - On(b.viewMin, axis) + 0.01f;
    if (bar->GetNode()->ActiveSelf() != needed) bar->GetNode()->SetActive(needed);
  }
}

void ScrollRect::Listen(Scrollbar* bar, bool on, int axis) {
  if (!bar) return;
  auto d = axis == 0 ? Delegate<void(float)>::Bind(this, &ScrollRect::SetHorizontalNormalizedPosition)
                     : Delegate<void(float)>::Bind(this, &ScrollRect::SetVerticalNormalizedPosition);
  // Removed first, so linking twice still leaves one listener.
  bar->onValueChanged.RemoveListener(d);
  if (on) bar->onValueChanged.AddListener(d);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  if (IsActiveAndEnabled()) Listen(hBar_, false, 0);
  hBar_ = bar;
  if (IsActiveAndEnabled()) Listen(hBar_, true, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  if (IsActiveAndEnabled()) Listen(vBar_, false, 1);
  vBar_ = bar;
  if (IsActiveAndEnabled()) Listen(vBar_, true, 1);
}

void ScrollRect::OnEnable() {
  Listen(hBar_, true, 0);
  Listen(vBar_, true, 1);
  dragging_ = false;
  havePrev_ = false;
}

void ScrollRect::OnDisable() {
  Listen(hBar_, false, 0);
  Listen(vBar_, false, 1);
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::RemapReferences(const CloneMap& map) {
  Component::RemapReferences(map);
  content = map.Map(content);
  viewport = map.Map(viewport);
  hBar_ = map.Map(hBar_);
  vBar_ = map.Map(vBar_);
  onValueChanged.RemoveAllListeners();
}

}  // namespace vz
