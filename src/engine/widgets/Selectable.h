#pragma once
// Selectable: the base of every control the player presses (buttons, toggles, sliders,
// scrollbars). It can be switched off, by itself or by a CanvasGroup above it, and tints
// its target graphic by state: normal, pressed (darker) and disabled (greyed).

#include "engine/foundation/Color.h"
#include "engine/foundation/Math.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Component.h"

namespace vz {

class Graphic;

/// Tints multiplied into the target graphic's own colour, per state.
struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor = Color::Rgb8(200, 200, 200);
  Color disabledColor = Color::Rgb8(200, 200, 200, 128);
  /// Scales every tint (1 leaves them as they are).
  float colorMultiplier = 1;
  /// Seconds a change of tint takes; 0 changes at once.
  float fadeDuration = 0.1f;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  VZ_COMPONENT(Selectable)
 public:
  enum class Transition { None, ColorTint };

  /// Reacts to the player. A CanvasGroup above it with interactable off overrides this.
  bool interactable = true;
  /// The graphic the tint applies to; when none is given, the graphic on the same node.
  Graphic* targetGraphic = nullptr;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  /// Interactable itself and under no CanvasGroup that says otherwise.
  bool IsInteractable() const;
  /// Held down by the pointer right now.
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  enum class State { Normal, Pressed, Disabled };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  /// Active, enabled and interactable: the checks every control makes before it reacts.
  bool MayReact() const { return IsActiveAndEnabled() && IsInteractable(); }
  /// True when a screen point (pixels, origin bottom-left) lies inside a node's rectangle.
  static bool ContainsScreenPoint(const Node* rect, Vec2 screen);
  /// A screen point in a node's own space; false when the node is on no canvas.
  static bool ScreenToLocal(const Node* rect, Vec2 screen, Vec2& local);

 private:
  State CurrentState() const;
  Color TintFor(State s) const;
  /// Moves towards the tint of the current state, at once or over fadeDuration.
  void StartTransition(bool instant);
  void Paint();

  bool pressed_ = false;
  State shown_ = State::Normal;
  Color tint_ = Color::White();
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeElapsed_ = 0;
  bool fading_ = false;
  // The graphic's own colour, kept so a tint never compounds; a colour set by someone
  // else since the last paint becomes the new own colour.
  Graphic* painted_ = nullptr;
  Color ownColor_;
  Color lastPainted_;
};

}  // namespace vz
