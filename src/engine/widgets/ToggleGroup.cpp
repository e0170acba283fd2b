/*
 * Keeps a list of weak entries to toggles and enforces the one-on rule by calling Toggle::Set on
 * the members. Toggle::Set calls back into AnyTogglesOn and NotifyToggleOn, so the two classes
 * recurse into each other and the order of state changes matters.
 */
#include "engine/widgets/ToggleGroup.h"

#include <algorithm>

#include "engine/widgets/Toggle.h"

namespace vz {

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.Get(); t && t->IsActiveAndEnabled()) out.push_back(t);
  return out;
}

// The given toggle must already be on. Each other member's Set(false) asks AnyTogglesOn, and would
// switch itself back on if it found none.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  for (Toggle* t : Members())
    if (t != toggle) t->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Members())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // Without the raised flag, the last member on would refuse to go off. Listeners called meanwhile
  // see it raised too.
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : Members()) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
  if (!IsActiveAndEnabled()) return;
  std::vector<Toggle*> members = Members();
  if (members.empty()) return;
  std::vector<Toggle*> on = ActiveToggles();
  if (on.empty()) {
    if (!allowSwitchOff) members.front()->SetIsOn(true);
    return;
  }
  if (on.size() > 1) NotifyToggleOn(on.front());
}

void ToggleGroup::Add(Toggle* toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r.Get(); });
  for (const Ref<Toggle>& r : toggles_)
    if (r.Get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r.Get() || r.Get() == toggle; });
}

void ToggleGroup::OnDestroy() {
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.Get(); t && t->group_ == this) t->group_ = nullptr;
  toggles_.clear();
}

}  // namespace vz
