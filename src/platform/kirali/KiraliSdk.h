#pragma once
// KiraliSdk: the platform services on phones, over the publisher's game-services SDK.
// Init registers the game's handlers (push, web messages, A/B configuration, real-name
// and anti-addiction notices), starts the SDK, and creates the rewarded-video loader 2 s
// and the full-screen-video loader 15 s later; the player's personalised-advert choice is
// applied once the SDK has started.

#include <cstdint>
#include <memory>
#include <string>

#include "core/BuildSettings.h"
#include "platform/CommonSDK.h"
#include "platform/kirali/KiraliApi.h"

namespace vz {

class KiraliSdk : public CommonSDK {
 public:
  // Advert placements (settings of the build).
  static inline const std::string ANDROID_REWARD_VIDEO_V_CODE = BuildSettings::kAndroidRewardVideoId;
  static inline const std::string IOS_REWARD_VIDEO_V_CODE = BuildSettings::kIosRewardVideoId;
  static inline const std::string ANDROID_FULLL_VIDEO_V_CODE = BuildSettings::kAndroidFullVideoId;
  static inline const std::string IOS_FULLL_VIDEO_V_CODE = BuildSettings::kIosFullVideoId;
  /// What Init writes first to the SDK's debug log.
  static constexpr const char* kSdkVersionLine = "CurrentSdkVersion : 2.3.0.0";

  explicit KiraliSdk(std::unique_ptr<KiraliApi> api);
  ~KiraliSdk() override;
  KiraliSdk(const KiraliSdk&) = delete;
  KiraliSdk& operator=(const KiraliSdk&) = delete;

  void Init(Action callBack) override;
  /// Shows a rewarded video; `callBack` gets true once it is closed, false if it fails to
  /// play. When none can be shown the player sees a toast and `callBack` waits for a
  /// later video (or is replaced by a later request).
  void CreateRewardVideo(BoolCallback callBack, const std::string& strParam1, const std::string& strParam2) override;
  /// The rewarded-video result, "true" or "false"; anything else counts as false.
  void OnCreateRewardVideoCb(const std::string& bSuc) override;
  /// Blocks personalised adverts exactly when the saved record says the player opted out.
  void SetExpressAD() override;
  void CreateFullScreenVideoAd() override;
  void ReportMontitor(const std::string& EventName, const std::string& paramJson) override;

  /// Creates the rewarded-video loader and starts its first load (2 s after Init).
  void InitWardViewAD();
  /// Creates the full-screen-video loader and starts its first load (15 s after Init).
  void InitFullScreenVideoAd();
  /// The SDK's start-up success, on the binding made last.
  static void InitSuccess(const KiraliApi::InitInfo& info);
  /// Asks the phone's current activity to open the phone's settings for the game.
  void JumpToSetting();

  KiraliApi& Api() { return *api_; }
  /// True once the SDK reported that its start-up failed: the loaders are left alone.
  bool StartFailed() const { return startFailed_; }

 private:
  // Declared first so that it outlives the loaders it made.
  std::unique_ptr<KiraliApi> api_;

 public:
  /// The rewarded-video loader; null until 2 s after Init.
  std::unique_ptr<KiraliApi::RewardVideoAd> reWardViewAd;
  /// The full-screen-video loader; null until 15 s after Init.
  std::unique_ptr<KiraliApi::FullScreenVideoAd> fullScreenVideoAd;
  bool isLoadingAd = false;
  /// The caller of the pending rewarded-video request, or empty.
  BoolCallback rewardVideoCallBack;

 private:
  void InitRewardLoader();
  void OnStartFail(int32_t errorCode, const std::string& errorMessage);
  void OnAntiAddiction(const KiraliApi::AntiAddictionResult& result);
  void DebugLog(const std::string& text);

  bool startFailed_ = false;
  int32_t rewardTimer_ = 0;
  int32_t fullScreenTimer_ = 0;
  static inline KiraliSdk* current_ = nullptr;
};

}  // namespace vz
