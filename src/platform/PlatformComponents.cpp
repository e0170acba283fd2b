/*
 * Registers two component types by name, tying text names to their member references and handler
 * methods, so that templates can refer to them by those names.
 */
#include "platform/PlatformComponents.h"

#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/kirali/SimulatedAdvert.h"
#include "platform/kirali/SimulatedSdkPanel.h"

namespace vz {

void RegisterPlatformComponents() {
  // The strings are separate from the C++ names: renaming a member leaves its string, and whatever
  // refers to that string, as it was.
  ComponentRegistry::Register<SimulatedAdvert>("SimulatedAdvert")
      .Ref("countdownLabel", &SimulatedAdvert::countdownLabel)
      .Ref("rewardLabel", &SimulatedAdvert::rewardLabel)
      .Ref("closeButton", &SimulatedAdvert::closeButton)
      .Handler("OnCloseClick", &SimulatedAdvert::OnCloseClick)
      .Handler("OnActionClick", &SimulatedAdvert::OnActionClick);
  ComponentRegistry::Register<SimulatedSdkPanel>("SimulatedSdkPanel")
      .Ref("menu", &SimulatedSdkPanel::menu)
      .Handler("OnToggleMenu", &SimulatedSdkPanel::OnToggleMenu)
      .Handler("Trigger", &SimulatedSdkPanel::Trigger);
}

}  // namespace vz
