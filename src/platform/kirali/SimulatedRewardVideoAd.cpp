/*
 * Imitates a rewarded-video loader with timers: Initialise starts a load, Show hands a loaded
 * video to the SDK's advert player, and the outcome goes to the callback given last. Load and
 * playback both end in callbacks run later, so state_ carries the progress between them.
 */
#include "platform/kirali/SimulatedRewardVideoAd.h"

#include "platform/CommonSDK.h"
#include "platform/kirali/SimulatedKirali.h"
#include "ui/ToastManager.h"

namespace vz {

void SimulatedRewardVideoAd::Initialise(const std::string& androidId, const std::string& iosId,
                                        KiraliApi::TextCallback onResult) {
  sdk_.Record("RewardVideoAd.Initialise(" + androidId + "," + iosId + ")");
  // Stored before the state checks, so a call made while a video is loading or playing still
  // redirects the pending answer to the newest callback.
  onResult_ = std::move(onResult);
  if (state_ == State::Loading) {
    sdk_.Note("广告正在加载中...");
    return;
  }
  if (state_ == State::Loaded || state_ == State::Playing) {
    sdk_.Note("广告已经加载");
    return;
  }
  Load();
}

void SimulatedRewardVideoAd::Load() {
  // The reward the request carries.
  sdk_.Note("load rewarded video: userId = user123, rewardName = 金币, rewardAmount = 5, extra = media_extra");
  state_ = State::Loading;
  std::weak_ptr<char> alive = alive_;
  sdk_.Post(sdk_.GetScript().rewardLoadSeconds, [this, alive] {
    // The token is tested first: state_ belongs to this object and must not be read once it is
    // gone.
    if (alive.expired() || state_ != State::Loading) return;
    auto& script = sdk_.GetScript();
    if (script.rewardLoadFailures > 0) {
      // Each failed load uses up one: with 2 set, two loads fail and the third succeeds.
      --script.rewardLoadFailures;
      state_ = State::Idle;  // not retried by itself
      sdk_.Note("rewarded video failed to load");
      return;
    }
    state_ = State::Loaded;
    CommonSDK::RewardVideoInitOk = true;
    sdk_.Note("rewarded video loaded");
  });
}

bool SimulatedRewardVideoAd::Show() {
  sdk_.Record("RewardVideoAd.Show");
  if (state_ == State::Loading) {
    ToastManager::ShowToast("广告正在加载中...");
    return true;
  }
  if (state_ == State::Playing) return true;  // the one being shown answers for this request too
  if (state_ != State::Loaded) {
    sdk_.Note("请先加载广告");
    ToastManager::ShowToast("广告未加载,请等待重试");
    return false;
  }
  state_ = State::Playing;
  std::weak_ptr<char> alive = alive_;
  sdk_.PlayAdvert(SimulatedKirali::AdvertKind::Reward, [this, alive](bool closed) {
    if (alive.expired()) return;
    // Set before the callback runs, so the callback may call Initialise and start the next load at
    // once.
    state_ = State::Idle;  // the video is used up either way
    if (onResult_) onResult_(closed ? "true" : "false");
  });
  return true;
}

}  // namespace vz
