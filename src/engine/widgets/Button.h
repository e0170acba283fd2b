#pragma once
// Button: announces a click when the player presses and releases on it. A press that
// slides off before the release, or that turns into a drag of a scroll view, is no click.

#include "engine/input/EventSystem.h"
#include "engine/scene/UIEvent.h"
#include "engine/widgets/Selectable.h"

namespace vz {

class Button : public Selectable, public IPointerClickHandler {
  VZ_COMPONENT(Button)
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  /// Clicks as the player's tap would, when the button may react now; false otherwise.
  bool Click();
  /// Copies keep the template's calls but not listeners added by code to the original.
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace vz
