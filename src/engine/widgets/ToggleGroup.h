#pragma once
// ToggleGroup: keeps at most one of its toggles on. A toggle counts as a member while it
// is shown and enabled.

#include <vector>

#include "engine/foundation/Object.h"
#include "engine/scene/Component.h"

namespace vz {

class Toggle;

class ToggleGroup : public Component {
  VZ_COMPONENT(ToggleGroup)
 public:
  ToggleGroup() = default;
  /// A copy starts with no toggles: copied toggles join the copy as they are remapped.
  ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

  /// Lets the player switch the last toggle off, leaving none on.
  bool allowSwitchOff = false;

  /// Turns every member but `toggle` off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  /// The members that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  /// Turns every member off, even when switching off is not allowed.
  void SetAllTogglesOff(bool notify = true);
  /// With no switch-off allowed, turns the first member on when none is; with several
  /// on, leaves only the first.
  void EnsureValidState();
  /// Shown and enabled toggles of the group.
  std::vector<Toggle*> Members() const;

 protected:
  void Start() override { EnsureValidState(); }
  void OnDestroy() override;

 private:
  friend class Toggle;
  void Add(Toggle* toggle);
  void Remove(Toggle* toggle);
  // Every toggle pointing at this group, shown or not, so none is left pointing at a
  // group that has gone.
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace vz
