#pragma once
// Toggle: a switch the player flips with a click. Its graphic (the check mark) is shown
// while it is on. In a ToggleGroup at most one toggle is on at a time.

#include "engine/input/EventSystem.h"
#include "engine/scene/UIEvent.h"
#include "engine/widgets/Selectable.h"

namespace vz {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  VZ_COMPONENT(Toggle)
 public:
  /// Shown while the toggle is on, hidden while it is off.
  Graphic* graphic = nullptr;
  /// Announces every change of isOn, with the new state.
  UIEvent<bool> onValueChanged;
  /// Announces every click the switch reacts to, before it flips (a click sound, say;
  /// a change made by code is no click).
  UIEvent<> onClick;

  bool isOn() const { return isOn_; }
  /// Sets the state and announces a change. In a group that allows no switch-off, the
  /// one toggle that is on stays on.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_; }
  /// Joins a group (null leaves it); a toggle that is on turns the group's others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace vz
