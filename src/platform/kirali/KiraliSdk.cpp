#include "platform/kirali/KiraliSdk.h"

#include <algorithm>
#include <cctype>

#include "core/ScheduleHelper.h"
#include "engine/app/AndroidBridge.h"
#include "engine/app/Application.h"
#include "engine/foundation/Log.h"
#include "player/PlayerPrefsManager.h"
#include "ui/ToastManager.h"

namespace vz {
namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// A text from outside (a notification, a web page) as the player sees it: each piece cut
// short, so one long field cannot push the others off the toast. The SDK's log keeps it whole.
constexpr size_t kOutsideChars = 100;
std::string Cut(const std::string& text) { return ToastManager::PlainText(text, kOutsideChars); }

std::string ClickText(const KiraliApi::PushMessage& m, std::string (*piece)(const std::string&)) {
  return "KR_Push-onNotificationClick : from = " + std::to_string(m.from) + "--title = " + piece(m.title) +
         "--text = " + piece(m.text) + "--imgUrl = " + piece(m.imgUrl) + "--uri = " + piece(m.openUrl) +
         " --msgId = " + std::to_string(m.msgId);
}

std::string ArriveText(const KiraliApi::PushMessage& m, std::string (*piece)(const std::string&)) {
  return "KR_Push-PushMessageArriveCallback : from = " + std::to_string(m.from) + "--title = " + piece(m.title) +
         "--text = " + piece(m.text) + "--imgUrl = " + piece(m.imgUrl) + "--openUrl = " + piece(m.openUrl) +
         "--msgId = " + std::to_string(m.msgId);
}

std::string Whole(const std::string& text) { return text; }

// "true" or "false" in any letter case, blanks around ignored; nullopt for anything else.
std::optional<bool> ReadBool(const std::string& text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto b = std::find_if_not(text.begin(), text.end(), blank);
  auto e = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(b), blank).base();
  std::string t(b, e);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}

}  // namespace

KiraliSdk::KiraliSdk(std::unique_ptr<KiraliApi> api) : api_(std::move(api)) { current_ = this; }

KiraliSdk::~KiraliSdk() {
  // The loader steps hold this object; they must not outlive it.
  if (rewardTimer_) ScheduleHelper::UnSchedule(rewardTimer_);
  if (fullScreenTimer_) ScheduleHelper::UnSchedule(fullScreenTimer_);
  if (current_ == this) current_ = nullptr;
}

void KiraliSdk::DebugLog(const std::string& text) { api_->GetDebugLog().Write(text); }

void KiraliSdk::Init(Action callBack) {
  DebugLog(kSdkVersionLine);

  // Notification texts come from outside: they are shown as plain text, and their
  // addresses are never opened without the player.
  api_->GetPush().RegisterCallbacks(
      [this](const KiraliApi::PushMessage& m) {
        DebugLog(ClickText(m, Whole));
        ToastManager::ShowPlainToast(ClickText(m, Cut));
        api_->GetPush().StartLaunchActivity();
      },
      [this](const KiraliApi::PushMessage& m) {
        DebugLog(ArriveText(m, Whole));
        ToastManager::ShowPlainToast(ArriveText(m, Cut));
      });

  api_->GetDevKit().RegisterDeepLinkCallback([this](const std::string& message) {
    DebugLog("收到H5消息" + message);
    ToastManager::ShowPlainToast("收到H5消息" + Cut(message));
  });

  api_->GetAnalytics().RegisterAbListener([this](bool changed, const std::string& abConfig) {
    DebugLog("abConfig --- " + abConfig);
    DebugLog(std::string("AndroidAbTestFinishCallBack--- changed : ") + TrueFalse(changed) +
             " \n abConfig : " + abConfig);
    Log::Info("AbConfig:" + api_->GetAnalytics().GetAbValue("key", "defaultValue"));
  });

  api_->GetRealName().SetCallbacks(
      [](int32_t error, const std::string& errMsg) {
        std::string text = "RealNameVerified OnFail:" + std::to_string(error) + ",errMsg:" + errMsg;
        Log::Info(text);
        ToastManager::ShowPlainToast("RealNameVerified OnFail:" + std::to_string(error) + ",errMsg:" + Cut(errMsg));
      },
      [](bool isAdult) {
        std::string text = std::string("RealNameVerified onSuc isAdult:") + TrueFalse(isAdult);
        Log::Info(text);
        ToastManager::ShowToast(text);
      },
      [this](const KiraliApi::AntiAddictionResult& result) { OnAntiAddiction(result); });

  api_->GetCore().Initialise([](const KiraliApi::InitInfo& info) { KiraliSdk::InitSuccess(info); },
                             [this](int32_t code, const std::string& message) { OnStartFail(code, message); });

  rewardTimer_ = ScheduleHelper::Schedule(
      [this] {
        rewardTimer_ = 0;
        InitWardViewAD();
      },
      0, 0, 2);
  fullScreenTimer_ = ScheduleHelper::Schedule(
      [this] {
        fullScreenTimer_ = 0;
        InitFullScreenVideoAd();
      },
      0, 0, 15);

  // The SDK is still starting; the facade is usable all the same.
  if (callBack) callBack();
}

void KiraliSdk::InitSuccess(const KiraliApi::InitInfo& info) {
  KiraliSdk* self = current_;
  if (!self) return;
  self->DebugLog("deviceID = " + info.deviceId + "--installID =  " + info.installId + "--ssID = " + info.ssId +
                 "--userUniqueID=" + info.userUniqueId);
  self->DebugLog("###############Ssid " + self->api_->GetAnalytics().GetSsId() + "#############");
  self->DebugLog("###############Did " + self->api_->GetAnalytics().GetDeviceId() + "#############");
  // The record may still be the new player's; the boot applies the choice again once the
  // saved one is in.
  self->SetExpressAD();
}

void KiraliSdk::OnStartFail(int32_t errorCode, const std::string& errorMessage) {
  startFailed_ = true;
  DebugLog("Init Fail errCode = " + std::to_string(errorCode) + ", errMessage = " + errorMessage);
}

void KiraliSdk::OnAntiAddiction(const KiraliApi::AntiAddictionResult& result) {
  DebugLog(std::string("TriggerAntiAddiction 是否已经自动弹窗：") + TrueFalse(result.AutoPopup) +
           "-- CanPlayTime : " + std::to_string(result.CanPlayTime));
  if (!result.AutoPopup) return;
  Log::Info("防沉迷弹窗已自动弹出，游戏可关闭应用");
  // The record is written before the application goes, so no progress is lost.
  if (!PlayerPrefsManager::SaveNow()) Log::Error("the player record could not be saved before quitting");
  if (Application* app = Application::Current()) app->Quit(0);
}

void KiraliSdk::SetExpressAD() {
  api_->GetAdMediation().BlockPersonalisedAds(!PlayerPrefsManager::userData().isExpressAD);
}

void KiraliSdk::InitRewardLoader() {
  reWardViewAd->Initialise(ANDROID_REWARD_VIDEO_V_CODE, IOS_REWARD_VIDEO_V_CODE,
                           [this](const std::string& bSuc) { OnCreateRewardVideoCb(bSuc); });
}

void KiraliSdk::InitWardViewAD() {
  if (startFailed_) {
    Log::Warning("the publisher SDK did not start: no rewarded videos");
    return;
  }
  reWardViewAd = api_->NewRewardVideoAd();
  InitRewardLoader();
}

void KiraliSdk::InitFullScreenVideoAd() {
  if (startFailed_) {
    Log::Warning("the publisher SDK did not start: no full-screen videos");
    return;
  }
  fullScreenVideoAd = api_->NewFullScreenVideoAd();
  fullScreenVideoAd->Initialise(ANDROID_FULLL_VIDEO_V_CODE, IOS_FULLL_VIDEO_V_CODE);
}

void KiraliSdk::CreateRewardVideo(BoolCallback callBack, const std::string&, const std::string&) {
  // A pending request is replaced: its caller is never called back.
  rewardVideoCallBack = std::move(callBack);
  if (!reWardViewAd || startFailed_) {
    // No loader yet (the first 2 s), or none worth asking: as a video not loaded.
    ToastManager::ShowToast("广告未加载,请等待重试");
    return;
  }
  if (reWardViewAd->Show()) return;
  Log::Info("------------激励视频没有加载成功, 重新加载--------------");
  InitRewardLoader();
}

void KiraliSdk::OnCreateRewardVideoCb(const std::string& bSuc) {
  Log::Info("----视频播放结束----------");
  std::optional<bool> watched = ReadBool(bSuc);
  if (!watched) Log::Warning("the rewarded-video result \"" + bSuc + "\" is neither true nor false: counted as false");
  // Cleared before the call, so a request the caller makes from inside it is kept.
  BoolCallback callBack = std::move(rewardVideoCallBack);
  rewardVideoCallBack = nullptr;
  if (callBack) callBack(watched.value_or(false));
  if (reWardViewAd && !startFailed_) InitRewardLoader();
}

void KiraliSdk::CreateFullScreenVideoAd() {
  if (fullScreenVideoAd && !startFailed_) fullScreenVideoAd->Show();
}

void KiraliSdk::ReportMontitor(const std::string&, const std::string&) {}

void KiraliSdk::JumpToSetting() {
  AndroidActivity* activity = AndroidBridge::CurrentActivity();
  if (!activity) {
    ToastManager::ShowToast("SDK 错误");
    return;
  }
  activity->Call("OpenSetting");
}

}  // namespace vz
