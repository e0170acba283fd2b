#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace vz {

/// Receives messages from the phone's native side and hands the rewarded-video result on.
class NativeCallBack : public Component {
  VZ_COMPONENT(NativeCallBack)
 public:
  /// `bSuc` is "true" or "false".
  void OnCreateRewardVideoCb(const std::string& bSuc);
};

}  // namespace vz
