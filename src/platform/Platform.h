#pragma once
// Platform: the one door from game code to the platform's services (adverts, event
// reports). It holds one implementation, chosen for the running platform at Init.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/CommonSDK.h"

namespace vz {

class Platform {
 public:
  /// The active implementation; null until Init.
  static CommonSDK* commonSDK();

  /// Creates the implementation for the running platform and initialises it; `callBack`
  /// runs inside the call.
  static void Init(Action callBack = nullptr);
  static void CreateRewardVideo(CommonSDK::BoolCallback callBack, const std::string& strParam1,
                                const std::string& strParam2);
  static void OnCreateRewardVideoCb(const std::string& bSuc);
  static void CreateFullScreenVideoAd();
  /// Drops reports whose name or data is missing (nullopt); logs them when event logging is on.
  static void ReportMontitor(const std::optional<std::string>& EventName, const std::optional<std::string>& paramJson);

  /// Hands in the implementation for phones (the publisher binding over the phone's SDK,
  /// or over the simulated one). A phone without one does not start: Init logs the error
  /// and quits with kNoBindingExitCode, rather than let every advert "succeed".
  using PhoneFactory = std::function<std::unique_ptr<CommonSDK>()>;
  static void SetPhoneFactory(PhoneFactory factory);
  static constexpr int kNoBindingExitCode = 4;
  static void ResetForTests();
};

}  // namespace vz
