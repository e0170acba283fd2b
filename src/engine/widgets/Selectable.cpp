/*
 * Tracks whether a control is normal, pressed or disabled and tints its graphic to match. Pointer
 * events and Update start a transition when the state moves, Update advances the fade, and Paint
 * multiplies the tint into the graphic's own colour. CurrentState is derived afresh from pressed_
 * and IsInteractable, while shown_ holds the state the current tint or fade is for.
 */
#include "engine/widgets/Selectable.h"

#include <algorithm>

#include "engine/foundation/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"

namespace vz {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // Skips the walk up the tree, which each control would otherwise repeat in Update every frame.
  if (!CanvasGroup::AnyNotInteractable()) return true;
  for (const Node* n = GetNode(); n; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->interactable && g->IsActiveAndEnabled())
        return false;
  return true;
}

bool Selectable::ScreenToLocal(const Node* rect, Vec2 screen, Vec2& local) {
  return rect && Canvas::ScreenPointToLocalPointInRectangle(rect, screen, local);
}

bool Selectable::ContainsScreenPoint(const Node* rect, Vec2 screen) {
  Vec2 local;
  if (!ScreenToLocal(rect, screen, local)) return false;
  Vec2 min, size;
  rect->LocalRect(min, size);
  return local.x >= min.x && local.x <= min.x + size.x && local.y >= min.y && local.y <= min.y + size.y;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!MayReact()) return;
  pressed_ = true;
  StartTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  StartTransition(false);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetNode()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  if (!targetGraphic) targetGraphic = GetNode()->GetComponent<Graphic>();
  pressed_ = false;
  StartTransition(true);
}

void Selectable::OnDisable() {
  // A hidden control forgets its press and gives its graphic back its own colour.
  pressed_ = false;
  // Set by hand, since StartTransition could pick the disabled tint here; a white tint leaves the
  // own colour unchanged.
  shown_ = State::Normal;
  fading_ = false;
  tint_ = Color::White();
  Paint();
}

void Selectable::Update() {
  // Without this, a control that was switched off mid-press would look pressed again once switched
  // back on.
  if (pressed_ && !IsInteractable()) pressed_ = false;
  // Catches changes that come without an event, such as `interactable` or a parent group.
  if (CurrentState() != shown_) StartTransition(false);
  if (!fading_) return;
  fadeElapsed_ += Time::deltaTime;
  float t = colors.fadeDuration > 0 ? std::min(1.0f, fadeElapsed_ / colors.fadeDuration) : 1.0f;
  tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
  if (t >= 1) fading_ = false;
  Paint();
}

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

Color Selectable::TintFor(State s) const {
  Color c = s == State::Pressed    ? colors.pressedColor
            : s == State::Disabled ? colors.disabledColor
                                   : colors.normalColor;
  float m = colors.colorMultiplier;
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::StartTransition(bool instant) {
  shown_ = CurrentState();
  Color target = transition == Transition::ColorTint ? TintFor(shown_) : Color::White();
  if (instant || colors.fadeDuration <= 0) {
    fading_ = false;
    tint_ = target;
    Paint();
    return;
  }
  // Starting from the present tint lets a fade that is interrupted halfway turn round without a
  // jump.
  fadeFrom_ = tint_;
  fadeTo_ = target;
  fadeElapsed_ = 0;
  fading_ = true;
}

void Selectable::Paint() {
  Graphic* g = targetGraphic;
  if (!g) return;
  // A colour other than the last one painted was set from outside and becomes the new own colour.
  // Own 0.8 at tint 0.5 paints 0.4; if code then sets 0.6, the next paint gives 0.3.
  if (g != painted_ || g->color() != lastPainted_) {
    painted_ = g;
    ownColor_ = g->color();
  }
  lastPainted_ = ownColor_ * tint_;
  g->SetColor(lastPainted_);
}

void Selectable::RemapReferences(const CloneMap& map) {
  Component::RemapReferences(map);
  targetGraphic = map.Map(targetGraphic);
  // The copy's graphic carries the same painted colour, so the own colour carries over.
  painted_ = map.Map(painted_);
}

}  // namespace vz
