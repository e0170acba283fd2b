/*
 * Checks which CommonSDK implementation Platform picks and what it passes on to it. Desktop gets
 * the base class, which answers at once; a phone gets what the registered factory builds, or
 * nothing when there is no factory. Small subclasses record the calls that reach them. The tests
 * with a phone binding set the platform and the factory before Platform::Init, because that call
 * makes the choice.
 */
#include <gtest/gtest.h>

#include "core/GameConfig.h"
#include "engine/app/Application.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"
#include "platform/NativeCallBack.h"
#include "platform/Platform.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

struct Phone : CommonSDK {
  // Static because the factory hands the object over and the test keeps no pointer to it. The
  // value also outlives a test, so each spy here serves a single test.
  static inline int made = 0;
  void Init(Action cb) override {
    ++made;
    // The base still has to run, since it is what deals with the callback.
    CommonSDK::Init(cb);
  }
};
struct ReportSpy : CommonSDK {
  static inline int reports = 0;
  void ReportMontitor(const std::string&, const std::string&) override { ++reports; }
};
struct RewardSpy : CommonSDK {
  static inline std::string got;
  void OnCreateRewardVideoCb(const std::string& b) override { got = b; }
};

class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() : h_(test::Harness::Options{.installGame = true}) {}
  test::Harness h_;
};

TEST_F(PlatformTest, DesktopAnswersEverythingAtOnce) {
  EXPECT_EQ(Platform::commonSDK(), nullptr);
  EXPECT_FALSE(CommonSDK::RewardVideoInitOk);
  int inits = 0;
  Platform::Init([&] { ++inits; });
  EXPECT_EQ(inits, 1) << "inside the call";
  EXPECT_TRUE(CommonSDK::RewardVideoInitOk);
  LogCapture log;
  std::vector<bool> results;
  Platform::CreateRewardVideo([&](bool ok) { results.push_back(ok); }, "", "");
  // No frame has run since the request, so the answer came within the call.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(log.Has(LogLevel::Info, "默认成功"));
  Platform::CreateRewardVideo(nullptr, "a", "b");  // no callback: nothing to call
  Platform::Init(nullptr);
  Platform::CreateFullScreenVideoAd();
  EXPECT_TRUE(log.Has(LogLevel::Info, "播放插屏广告"));
}

TEST_F(PlatformTest, APhoneWithoutABindingStopsLoudly) {
  // Announces the error line in advance, as the log lines of this test include one on purpose.
  test::ExpectErrorLinesStartingWith("this phone build has no publisher SDK binding");
  for (RuntimePlatform phone : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
    Application::SetPlatformOverride(phone);
    LogCapture log;
    int inits = 0;
    Platform::Init([&] { ++inits; });
    EXPECT_EQ(Platform::commonSDK(), nullptr) << "never the always-succeeding desktop services";
    EXPECT_FALSE(CommonSDK::RewardVideoInitOk);
    EXPECT_EQ(inits, 0);
    EXPECT_TRUE(log.Contains("no publisher SDK binding"));
    EXPECT_EQ(log.Lines().front().level, LogLevel::Error);
    EXPECT_TRUE(h_.App().QuitRequested());
    EXPECT_EQ(h_.App().ExitCode(), Platform::kNoBindingExitCode);
    std::vector<bool> results;
    Platform::CreateRewardVideo([&](bool ok) { results.push_back(ok); }, "", "");
    // With no implementation chosen these calls must do nothing. Reaching the end without a crash
    // is part of the check, and the reward caller is not told of success.
    Platform::CreateFullScreenVideoAd();
    Platform::OnCreateRewardVideoCb("true");
    EXPECT_TRUE(results.empty());
  }
}

TEST_F(PlatformTest, PhonesGetThePhoneImplementation) {
  Application::SetPlatformOverride(RuntimePlatform::Android);
  Platform::SetPhoneFactory([]() -> std::unique_ptr<CommonSDK> { return std::make_unique<Phone>(); });
  Platform::Init();
  EXPECT_EQ(Phone::made, 1);
  Application::SetPlatformOverride(RuntimePlatform::Other);
  // A second Init chooses again and replaces the phone object.
  Platform::Init();
  // typeid of the dereferenced pointer gives the object's real type, so a subclass would fail
  // here.
  EXPECT_EQ(typeid(*Platform::commonSDK()), typeid(CommonSDK));
}

TEST_F(PlatformTest, ReportsAreValidatedAndLoggedWhenEventLoggingIsOn) {
  Application::SetPlatformOverride(RuntimePlatform::IPhonePlayer);
  Platform::SetPhoneFactory([]() -> std::unique_ptr<CommonSDK> { return std::make_unique<ReportSpy>(); });
  Platform::Init();
  LogCapture log;
  Platform::ReportMontitor(std::nullopt, std::string("{}"));
  Platform::ReportMontitor(std::string("x"), std::nullopt);
  // Either missing text is enough to refuse a report, so the two calls give two log lines and no
  // report.
  EXPECT_EQ(log.Count(LogLevel::Info, "ReportMontitor-----------参数错误-----------------------------------"), 2);
  EXPECT_EQ(ReportSpy::reports, 0);
  Platform::ReportMontitor(std::string(""), std::string(""));
  EXPECT_EQ(ReportSpy::reports, 1) << "empty texts pass";
  EXPECT_TRUE(log.Has(LogLevel::Info, "事件名："));
  EXPECT_TRUE(log.Has(LogLevel::Info, "数据："));

  Node* n = Node::Create("cfg");
  // The flag silences the log only; the report still goes through and brings the count to 2.
  n->AddComponent<GameConfig>()->isShowEventLog = false;
  log.Clear();
  Platform::ReportMontitor(std::string("level_start"), std::string("{\"id\":1}"));
  EXPECT_EQ(ReportSpy::reports, 2);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlatformTest, NativeRewardResultReachesTheImplementation) {
  Application::SetPlatformOverride(RuntimePlatform::Android);
  Platform::SetPhoneFactory([]() -> std::unique_ptr<CommonSDK> { return std::make_unique<RewardSpy>(); });
  Platform::Init();
  // The text arrives unchanged, as turning it into a boolean is left to the implementation.
  Node::Create("native")->AddComponent<NativeCallBack>()->OnCreateRewardVideoCb("false");
  EXPECT_EQ(RewardSpy::got, "false");
}

}  // namespace
}  // namespace vz
