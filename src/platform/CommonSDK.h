#pragma once
// CommonSDK: the platform services the game can ask for. This base is the desktop
// implementation: every rewarded video succeeds at once, everything else does nothing.

#include <string>

#include "engine/foundation/Delegate.h"

namespace vz {

enum class PlatformEnum { Common = 1 };

class CommonSDK {
 public:
  using BoolCallback = Delegate<void(bool)>;
  virtual ~CommonSDK() = default;

  /// True once a rewarded video can be shown.
  static inline bool RewardVideoInitOk = false;

  virtual void Init(Action callBack);
  virtual void CreateRewardVideo(BoolCallback callBack, const std::string& strParam1, const std::string& strParam2);
  virtual void OnCreateRewardVideoCb(const std::string& bSuc);
  virtual void SetExpressAD();
  virtual void CreateFullScreenVideoAd();
  virtual void ReportMontitor(const std::string& EventName, const std::string& paramJson);
};

}  // namespace vz
