/*
 * Forwards advert and report requests to the single implementation held in Impl, and drops them
 * while there is none. On a phone SetPhoneFactory has to come before Init, because Init picks the
 * implementation there and then; elsewhere Init builds the plain CommonSDK.
 */
#include "platform/Platform.h"

#include "core/GameConfig.h"
#include "engine/app/Application.h"
#include "engine/foundation/Log.h"

namespace vz {
namespace {
// A function-local static is built on first use, so callers need not care about the start-up order
// of other files' globals.
std::unique_ptr<CommonSDK>& Impl() {
  static std::unique_ptr<CommonSDK> impl;
  return impl;
}
Platform::PhoneFactory& Factory() {
  static Platform::PhoneFactory f = nullptr;
  return f;
}
}  // namespace

CommonSDK* Platform::commonSDK() { return Impl().get(); }

void Platform::SetPhoneFactory(PhoneFactory factory) { Factory() = factory; }

void Platform::Init(Action callBack) {
  RuntimePlatform p = Application::Platform();
  bool phone = p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
  if (!phone) {
    Impl() = std::make_unique<CommonSDK>();
  } else if (Factory()) {
    Impl() = Factory()();
  } else {
    Impl().reset();
  }
  // Covers both a missing factory and one that returned null. callBack is not run in either case.
  if (!Impl()) {
    Log::Error("this phone build has no publisher SDK binding (Platform::SetPhoneFactory was not called); stopping");
    if (Application* app = Application::Current()) app->Quit(kNoBindingExitCode);
    return;
  }
  Impl()->Init(std::move(callBack));
}

void Platform::CreateRewardVideo(CommonSDK::BoolCallback callBack, const std::string& a, const std::string& b) {
  if (Impl()) Impl()->CreateRewardVideo(std::move(callBack), a, b);
}

void Platform::OnCreateRewardVideoCb(const std::string& bSuc) {
  if (Impl()) Impl()->OnCreateRewardVideoCb(bSuc);
}

void Platform::CreateFullScreenVideoAd() {
  Log::Info("播放插屏广告");
  if (Impl()) Impl()->CreateFullScreenVideoAd();
}

void Platform::ReportMontitor(const std::optional<std::string>& name, const std::optional<std::string>& json) {
  if (!name || !json) {
    Log::Info("ReportMontitor-----------参数错误-----------------------------------");
    return;
  }
  if (GameConfig::ShowEventLog()) {
    Log::Info("事件名：" + *name);
    Log::Info("数据：" + *json);
  }
  if (Impl()) Impl()->ReportMontitor(*name, *json);
}

// Also clears the shared ready flag, which would otherwise stay true from an earlier Init.
void Platform::ResetForTests() {
  Impl().reset();
  Factory() = nullptr;
  CommonSDK::RewardVideoInitOk = false;
}

}  // namespace vz
