#include "platform/PlatformComponents.h"

#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/kirali/SimulatedAdvert.h"

namespace vz {

void RegisterPlatformComponents() {
  ComponentRegistry::Register<SimulatedAdvert>("SimulatedAdvert")
      .Ref("countdownLabel", &SimulatedAdvert::countdownLabel)
      .Ref("rewardLabel", &SimulatedAdvert::rewardLabel)
      .Ref("closeButton", &SimulatedAdvert::closeButton)
      .Handler("OnCloseClick", &SimulatedAdvert::OnCloseClick)
      .Handler("OnActionClick", &SimulatedAdvert::OnActionClick);
}

}  // namespace vz
