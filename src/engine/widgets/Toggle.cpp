#include "engine/widgets/Toggle.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ToggleGroup.h"

namespace vz {

void Toggle::Set(bool on, bool notify) {
  bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_;
  if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // Switching on turns the others off; the last one on stays on unless the group allows none.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == group_) return;
  if (group_) group_->Remove(this);
  group_ = group;
  if (!group_) return;
  group_->Add(this);
  if (isOn_ && IsActiveAndEnabled() && group_->IsActiveAndEnabled()) group_->NotifyToggleOn(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!MayReact()) return;
  onClick.Invoke();
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Shown again, an on toggle takes its place as the group's one.
  if (group_ && isOn_ && group_->IsActiveAndEnabled()) group_->NotifyToggleOn(this);
  ShowGraphic();
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  graphic = map.Map(graphic);
  onValueChanged.RemoveAllListeners();
  onClick.RemoveAllListeners();
  // The copy joins the copied group, or the original's group when that was not copied.
  ToggleGroup* g = map.Map(group_);
  group_ = nullptr;
  if (g) {
    group_ = g;
    g->Add(this);
  }
}

}  // namespace vz
