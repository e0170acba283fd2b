// The publisher binding against the simulated SDK, in the game as a phone runs it.

#include <gtest/gtest.h>

#include "engine/app/AndroidBridge.h"
#include "engine/app/Application.h"
#include "engine/assets/KeyValueStore.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/foundation/Utf8.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "platform/Platform.h"
#include "platform/kirali/KiraliSdk.h"
#include "platform/kirali/SimulatedKirali.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ToastManager.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

// The game booted as an Android phone over a scripted simulated SDK.
class PhoneGame {
 public:
  // Boots the game with the phone platform and SDK factory set before start-up picks an
  // implementation. A caller's beforeBoot runs ahead of both, which lets a test write a save
  // first. The hooks capture this object, so it must stay where it was built.
  explicit PhoneGame(SimulatedKirali::Script script = {}, std::function<void()> beforeBoot = nullptr,
                     std::string dataDir = "") {
    script_ = std::move(script);
    test::GameHarness::Options o;
    o.dataDir = std::move(dataDir);
    o.beforeBoot = [this, beforeBoot] {
      if (beforeBoot) beforeBoot();
      Application::SetPlatformOverride(RuntimePlatform::Android);
      Platform::SetPhoneFactory([this]() -> std::unique_ptr<CommonSDK> {
        auto sdk = std::make_unique<SimulatedKirali>(script_);
        // Kept as a plain pointer because KiraliSdk takes ownership on return. It is valid only
        // while that SDK object lives.
        sim_ = sdk.get();
        // The activity has to be current before the binding is used, since the settings jump goes
        // through it.
        AndroidBridge::SetCurrentActivity(sdk->Activity());
        return std::make_unique<KiraliSdk>(std::move(sdk));
      });
    };
    g_ = std::make_unique<test::GameHarness>(o);
    g_->Frames(1);  // the boot's first frame starts the platform services
    // Zero point for At(). It is read after the first frame, so times such as 2.05 count from the
    // start of the platform services and not from the start of the boot.
    initTime_ = Time::time;
  }

  test::GameHarness& G() { return *g_; }
  SimulatedKirali& Sim() { return *sim_; }
  // The cast is right only because the factory above builds a KiraliSdk; it must not be called
  // before the platform services have started.
  KiraliSdk& Sdk() { return *static_cast<KiraliSdk*>(Platform::commonSDK()); }
  /// Runs frames until `seconds` after Init.
  void At(double seconds) { g_->Wait(seconds - (Time::time - initTime_)); }

  /// The texts of the toasts on screen, oldest first.
  static std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    ToastManager* tm = ToastManager::instance;
    if (!tm) return out;
    for (int i = 0; i < tm->toastLayoutGroup->ChildCount(); ++i) {
      Node* t = tm->toastLayoutGroup->GetChild(i);
      // tipsGo sits in the same layout group but is not a message. Hidden and destroyed toasts are
      // passed over too, so a toast that is on its way out does not count.
      if (t == tm->tipsGo || !t->ActiveSelf() || t->IsDestroyed()) continue;
      out.push_back(t->GetChild(0)->GetComponent<Text>()->text());
    }
    return out;
  }
  static bool HasToast(const std::string& text) {
    auto t = Toasts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // Copies the calls from index first to the end. Tests take the size of the list beforehand and
  // pass it here, which keeps first within range.
  std::vector<std::string> CallsFrom(size_t first) const {
    return {sim_->Calls().begin() + static_cast<long>(first), sim_->Calls().end()};
  }

 private:
  SimulatedKirali::Script script_;
  SimulatedKirali* sim_ = nullptr;
  std::unique_ptr<test::GameHarness> g_;
  double initTime_ = 0;
};

// Collects the answers a request gets. An empty list means no answer at all, which the tests keep
// apart from an answer of false. The callback holds a pointer to this object, so the object must
// outlive any call to it.
struct Results {
  std::vector<bool> got;
  CommonSDK::BoolCallback Callback() {
    return [this](bool b) { got.push_back(b); };
  }
};

TEST(KiraliSdkTest, InitRegistersEverythingInOrderThenStartsTheCore) {
  PhoneGame p;
  const std::vector<std::string> first = {
      "DebugLog.Write(CurrentSdkVersion : 2.3.0.0)",
      "Push.RegisterCallbacks",
      "DevKit.RegisterDeepLinkCallback",
      "Analytics.RegisterAbListener",
      "RealName.SetCallbacks",
      "Core.Initialise",
  };
  ASSERT_GE(p.Sim().Calls().size(), first.size());
  // Comparing the whole list, not just its beginning, makes an extra call in the first frame fail
  // the test.
  EXPECT_EQ(p.CallsFrom(0), first) << "nothing else in the boot's first frame";
  EXPECT_NE(Platform::commonSDK(), nullptr);
  EXPECT_FALSE(CommonSDK::RewardVideoInitOk) << "not before a video has loaded";

  // Start-up success: the three debug lines, then the personalised-advert choice.
  p.At(0.6);
  const auto& d = p.Sim().DebugLines();
  EXPECT_NE(
      std::find(d.begin(), d.end(),
                "deviceID = 7153208864120--installID =  7153208865311--ssID = ss-5f1c2a90--userUniqueID=uu-40021"),
      d.end());
  EXPECT_NE(std::find(d.begin(), d.end(), "###############Ssid ss-5f1c2a90#############"), d.end());
  EXPECT_NE(std::find(d.begin(), d.end(), "###############Did 7153208864120#############"), d.end());
  EXPECT_EQ(p.Sim().Calls().back(), "AdMediation.BlockPersonalisedAds(false)");
}

TEST(KiraliSdkTest, LoadersAreMadeTwoAndFifteenSecondsAfterInit) {
  PhoneGame p;
  // The checks at 1.95 and 2.05 close in on the two-second timer from both sides; 14.95 and 15.05
  // do the same for the full-screen loader.
  p.At(1.95);
  // CountCalls is given names without their arguments, so this zero covers creation as well as
  // loading.
  EXPECT_EQ(p.Sim().CountCalls("RewardVideoAd"), 0);
  p.At(2.05);
  EXPECT_EQ(p.Sim().CountCalls("RewardVideoAd.New"), 1);
  EXPECT_EQ(p.Sim().CountCalls("RewardVideoAd.Initialise(946207311,946207312)"), 1);
  EXPECT_NE(
      std::find(p.Sim().DebugLines().begin(), p.Sim().DebugLines().end(),
                "load rewarded video: userId = user123, rewardName = 金币, rewardAmount = 5, extra = media_extra"),
      p.Sim().DebugLines().end());
  // The load begins at 2 seconds, so by 3.2 it has had 1.2 seconds to finish. Other tests use the
  // same moment when they need a video ready.
  p.At(3.2);
  EXPECT_TRUE(CommonSDK::RewardVideoInitOk) << "the first video has loaded";
  p.At(14.95);
  EXPECT_EQ(p.Sim().CountCalls("FullScreenVideoAd"), 0);
  p.At(15.05);
  EXPECT_EQ(p.Sim().CountCalls("FullScreenVideoAd.New"), 1);
  EXPECT_EQ(p.Sim().CountCalls("FullScreenVideoAd.Initialise(946207313,946207314)"), 1);
  EXPECT_NE(p.Sdk().reWardViewAd, nullptr);
  EXPECT_NE(p.Sdk().fullScreenVideoAd, nullptr);
}

TEST(KiraliSdkTest, RequestsBeforeTheLoadersExistAreNotLoaded) {
  PhoneGame p;
  // Well before the reward loader appears at 2 seconds, so neither kind of advert has anything to
  // ask.
  p.At(0.5);
  Results r;
  size_t calls = p.Sim().Calls().size();
  Platform::CreateRewardVideo(r.Callback(), "", "");
  Platform::CreateFullScreenVideoAd();
  p.G().Frames(2);
  EXPECT_TRUE(PhoneGame::HasToast("广告未加载,请等待重试"));
  // The player gets a toast, but the caller hears neither true nor false.
  EXPECT_TRUE(r.got.empty());
  EXPECT_EQ(p.Sim().CountCalls("RewardVideoAd"), 0);
  EXPECT_EQ(p.Sim().CountCalls("FullScreenVideoAd"), 0);
  EXPECT_GE(p.Sim().Calls().size(), calls);
}

TEST(KiraliSdkTest, RequestWhileTheFirstLoadRunsPlaysNothingAndKeepsTheCallback) {
  SimulatedKirali::Script s;
  // The load now runs from 2 to about 5 seconds, so the request at 2.5 falls in the middle of it.
  s.rewardLoadSeconds = 3;
  PhoneGame p(s);
  ASSERT_TRUE(p.G().ToMap());
  p.At(2.5);
  Results r;
  Platform::CreateRewardVideo(r.Callback(), "", "");
  p.G().Frames(2);
  EXPECT_TRUE(PhoneGame::HasToast("广告正在加载中..."));
  EXPECT_FALSE(p.Sim().IsAdvertPlaying());
  EXPECT_TRUE(r.got.empty());
  EXPECT_TRUE(p.Sdk().rewardVideoCallBack) << "still pending";
  EXPECT_EQ(p.Sim().CountCalls("RewardVideoAd.Initialise"), 1) << "a running load is not asked again";
}

TEST(KiraliSdkTest, OfTwoRequestsBeforeAResultOnlyTheSecondIsCalledBack) {
  PhoneGame p;
  p.At(3.2);
  Results first, second;
  Platform::CreateRewardVideo(first.Callback(), "", "");
  EXPECT_TRUE(p.Sim().IsAdvertPlaying());
  // There is one slot for the callback, and this request overwrites it while the first request's
  // video is still playing. Closing the advert therefore answers the second caller alone.
  Platform::CreateRewardVideo(second.Callback(), "", "");
  p.Sim().CloseAdvert();
  p.G().Frames(3);
  EXPECT_TRUE(first.got.empty());
  EXPECT_EQ(second.got, std::vector<bool>{true});
  EXPECT_FALSE(p.Sdk().rewardVideoCallBack);
  // One load came from the two-second timer, the other from closing the advert.
  EXPECT_EQ(p.Sim().CountCalls("RewardVideoAd.Initialise"), 2) << "the next video is loading";
}

TEST(KiraliSdkTest, AVideoThatFailsToPlayAnswersFalseAndTheNextLoads) {
  SimulatedKirali::Script s;
  // Loading still works under this script; the failure comes when the loaded video is asked to
  // play.
  s.playFails = true;
  PhoneGame p(s);
  p.At(3.2);
  Results r;
  Platform::CreateRewardVideo(r.Callback(), "", "");
  p.G().Wait(0.5);
  EXPECT_EQ(r.got, std::vector<bool>{false});
  // A failed play uses up the video just as a watched one does, so a second load follows the
  // first.
  EXPECT_EQ(p.Sim().CountCalls("RewardVideoAd.Initialise"), 2);
  EXPECT_EQ(p.Sdk().reWardViewAd->Show(), true) << "loading again";
}

TEST(KiraliSdkTest, ANotLoadedVideoShowsItsToastAndReloads) {
  SimulatedKirali::Script s;
  // The load started at 2 seconds fails and nothing retries it by itself. The request at 3.2 is
  // what finds no video and starts load number two.
  s.rewardLoadFailures = 1;
  PhoneGame p(s);
  ASSERT_TRUE(p.G().ToMap());
  p.At(3.2);
  Results r;
  LogCapture log;
  Platform::CreateRewardVideo(r.Callback(), "", "");
  p.G().Frames(1);
  EXPECT_TRUE(PhoneGame::HasToast("广告未加载,请等待重试"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "------------激励视频没有加载成功, 重新加载--------------"));
  EXPECT_EQ(p.Sim().CountCalls("RewardVideoAd.Initialise"), 2);
  // The stored callback is the one the next shown video answers.
  p.G().Wait(1.2);
  Platform::CreateRewardVideo(r.Callback(), "", "");
  p.Sim().CloseAdvert();
  p.G().Frames(2);
  // Two requests but a single answer: the one that found no video was not answered with false.
  EXPECT_EQ(r.got, std::vector<bool>{true});
}

TEST(KiraliSdkTest, TheResultTextIsReadAsABoolean) {
  struct Case {
    const char* text;
    bool result;
    bool odd;  // logged as neither
  };
  // Case and surrounding white space do not matter, so " TRUE\n" reads as true. Text that is
  // neither word, the empty one included, counts as false and leaves a log line.
  const Case cases[] = {{"true", true, false},    {" TRUE\n", true, false}, {"False", false, false},
                        {"false ", false, false}, {"yes", false, true},     {"", false, true}};
  PhoneGame p;
  for (const auto& c : cases) {
    Results r;
    // Filling the slot directly tests the reading of the text without playing a video. It is
    // filled anew for each case because answering empties it.
    p.Sdk().rewardVideoCallBack = r.Callback();
    LogCapture log;
    Platform::OnCreateRewardVideoCb(c.text);
    EXPECT_EQ(r.got, std::vector<bool>{c.result}) << '"' << c.text << '"';
    EXPECT_TRUE(log.Has(LogLevel::Info, "----视频播放结束----------"));
    EXPECT_EQ(log.Contains("neither true nor false"), c.odd) << '"' << c.text << '"';
  }
}

// The slot has to be emptied before the callback runs. If it were cleared afterwards, the request
// made inside the callback would be wiped out with the old one.
TEST(KiraliSdkTest, ARequestMadeInsideTheCallbackIsKept) {
  PhoneGame p;
  p.At(3.2);
  Results later;
  bool first = false;
  Platform::CreateRewardVideo(
      [&](bool) {
        first = true;
        // At this point the next video has only begun to load, so this request is stored but plays
        // nothing.
        Platform::CreateRewardVideo(later.Callback(), "", "");
      },
      "", "");
  p.Sim().CloseAdvert();
  p.G().Frames(2);
  ASSERT_TRUE(first);
  EXPECT_TRUE(p.Sdk().rewardVideoCallBack) << "the new request waits for its video";
  p.G().Wait(1.2);
  // Asking again plays the video that has loaded meanwhile. It replaces the waiting callback with
  // one for the same list, hence a single true and not two.
  Platform::CreateRewardVideo(later.Callback(), "", "");
  p.Sim().CloseAdvert();
  p.G().Frames(2);
  EXPECT_EQ(later.got, std::vector<bool>{true});
}

TEST(KiraliSdkTest, TheShownAdvertCountsDownAndItsCloseButtonRewards) {
  PhoneGame p;
  ASSERT_TRUE(p.G().ToMap());
  p.At(6);
  Results r;
  Platform::CreateRewardVideo(r.Callback(), "", "");
  p.G().Frames(3);
  // The advert is a node below the view manager's own node, so the test can search it and tap it
  // like the game's other screens.
  Node* ad = ViewManager::instance->GetNode()->Find("SimulatedAdvert");
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->Find("Countdown/Label")->GetComponent<Text>()->text(), "5 秒后可领取奖励");
  EXPECT_FALSE(p.G().Tap("AdvertClose")) << "no way out before the countdown ends";
  // The result of the tap is ignored on purpose; what counts is that the level beneath does not
  // open.
  p.G().Tap("Pin_carriage");
  p.G().Frames(2);
  EXPECT_FALSE(p.G().IsOpen(ViewType::Level01)) << "the game beneath takes no touches";
  p.G().MaybeShot("sdk_advert");
  // Just over the five seconds that the countdown label starts from.
  p.G().Wait(5.1);
  EXPECT_EQ(ad->Find("Countdown/Label")->GetComponent<Text>()->text(), "奖励已到账");
  size_t opened = Application::OpenedURLs().size();
  ASSERT_TRUE(p.G().Tap("Action"));
  EXPECT_EQ(Application::OpenedURLs().size(), opened) << "the advert opens nothing by itself";
  ASSERT_TRUE(p.G().Tap("AdvertClose"));
  p.G().Frames(3);
  EXPECT_EQ(r.got, std::vector<bool>{true});
  // Looked up afresh, because the node held in ad belongs to the advert that was just closed.
  EXPECT_EQ(ViewManager::instance->GetNode()->Find("SimulatedAdvert"), nullptr);
  EXPECT_TRUE(p.G().IsOpen(ViewType::MainView));
}

TEST(KiraliSdkTest, TheFullScreenVideoLoadsTheNextByItselfAfterItIsClosed) {
  PhoneGame p;
  // The full-screen loader is made at 15 seconds, and the extra 1.2 let its first video load.
  p.At(16.2);
  Platform::CreateFullScreenVideoAd();
  EXPECT_TRUE(p.Sim().IsAdvertPlaying());
  p.Sim().CloseAdvert();
  p.G().Wait(1.2);
  Platform::CreateFullScreenVideoAd();
  EXPECT_TRUE(p.Sim().IsAdvertPlaying()) << "a second one was ready";
  // Initialise stays at one call across two videos. The reward loader differs: there each further
  // video shows up as another Initialise.
  EXPECT_EQ(p.Sim().CountCalls("FullScreenVideoAd.Initialise"), 1);
}

TEST(KiraliSdkTest, ANotificationClickShowsItsWholeTextThenBringsTheGameForward) {
  PhoneGame p;
  ASSERT_TRUE(p.G().ToMap());
  // The message id is 2^53 + 1, which a double would round to an even neighbour. Finding it digit
  // for digit in the text shows that it stays an integer all the way.
  KiraliApi::PushMessage m{3,
                           "周五",
                           "<color=red>准时</color>下班",
                           "https://img.example.com/a.png",
                           "https://www.example.com/open",
                           9007199254740993};
  size_t opened = Application::OpenedURLs().size();
  // Remembering the size here leaves the start-up calls out of the exact comparison below, which
  // also fixes the order: log first, then the activity.
  size_t calls = p.Sim().Calls().size();
  p.Sim().ClickNotification(m);
  p.G().Frames(1);
  const std::string text =
      "KR_Push-onNotificationClick : from = 3--title = 周五--text = <color=red>准时</color>下班--imgUrl = "
      "https://img.example.com/a.png--uri = https://www.example.com/open --msgId = 9007199254740993";
  EXPECT_EQ(p.CallsFrom(calls), (std::vector<std::string>{"DebugLog.Write(" + text + ")", "Push.StartLaunchActivity"}));
  ASSERT_EQ(PhoneGame::Toasts(), std::vector<std::string>{text});
  // The newest toast is the last child of the group.
  Node* toast =
      ToastManager::instance->toastLayoutGroup->GetChild(ToastManager::instance->toastLayoutGroup->ChildCount() - 1);
  // With rich text on, the colour tag would be applied and vanish from view. Off, the player sees
  // the message as it was sent.
  EXPECT_FALSE(toast->GetChild(0)->GetComponent<Text>()->supportRichText) << "shown as written";
  EXPECT_EQ(Application::OpenedURLs().size(), opened) << "its address is not opened by itself";
  p.G().MaybeShot("sdk_push_click");

  // Arrival: the same text but for the address's name; no activity brought forward.
  p.Sim().ArrivePush(m);
  p.G().Frames(1);
  // Still the one call from the click above, so the arrival added none.
  EXPECT_EQ(p.Sim().CountCalls("Push.StartLaunchActivity"), 1);
  EXPECT_TRUE(PhoneGame::HasToast(
      "KR_Push-PushMessageArriveCallback : from = 3--title = 周五--text = <color=red>准时</color>下班--imgUrl = "
      "https://img.example.com/a.png--openUrl = https://www.example.com/open--msgId = 9007199254740993"));
}

TEST(KiraliSdkTest, OutsideTextsAreCutAndFlattened) {
  PhoneGame p;
  ASSERT_TRUE(p.G().ToMap());
  // Two lines of three characters with a break between them make 7, and 400 x follow. The limit of
  // 100 counts characters, not UTF-8 bytes, so 93 x remain.
  const std::string message = "第一行\n第二行" + std::string(400, 'x');
  p.Sim().SendWebMessage(message);
  p.G().Frames(1);
  auto toasts = PhoneGame::Toasts();
  // The break becomes a space, and the fixed words in front of the message do not count towards
  // its 100 characters.
  ASSERT_EQ(toasts.size(), 1u);
  // 7 characters of lines, 93 of x, then the ellipsis.
  EXPECT_EQ(toasts[0], "收到H5消息第一行 第二行" + std::string(93, 'x') + "…");
  EXPECT_EQ(p.Sim().DebugLines().back(), "收到H5消息" + message) << "the SDK's log keeps it whole";

  // The limit applies to each field and not to the joined text. The title keeps 100 of its 300
  // letters, and the fields after it still appear.
  KiraliApi::PushMessage m{1, std::string(300, 't'), "<b>hi</b>", "", "", 1};
  p.Sim().ArrivePush(m);
  p.G().Frames(1);
  EXPECT_TRUE(PhoneGame::HasToast("KR_Push-PushMessageArriveCallback : from = 1--title = " + std::string(100, 't') +
                                  "…--text = <b>hi</b>--imgUrl = --openUrl = --msgId = 1"))
      << "a long title leaves the rest readable";
}

TEST(KiraliSdkTest, AbConfigurationIsLoggedWithItsFlag) {
  SimulatedKirali::Script s;
  s.abValues = {{"key", "B"}};
  PhoneGame p(s);
  const std::pair<bool, const char*> cases[] = {{true, "True"}, {false, "False"}};
  for (const auto& [changed, word] : cases) {
    LogCapture log;
    p.Sim().FinishAbTest(changed, "{\"key\":\"B\"}");
    p.G().Frames(1);
    const auto& d = p.Sim().DebugLines();
    ASSERT_GE(d.size(), 2u);
    // Each finished test writes two debug lines, so the last two belong to the current pass of the
    // loop.
    EXPECT_EQ(d[d.size() - 2], "abConfig --- {\"key\":\"B\"}");
    EXPECT_EQ(d.back(),
              std::string("AndroidAbTestFinishCallBack--- changed : ") + word + " \n abConfig : {\"key\":\"B\"}");
    EXPECT_TRUE(log.Has(LogLevel::Info, "AbConfig:B"));
  }
  // The value is fetched once per finish, whether or not the configuration changed.
  EXPECT_EQ(p.Sim().CountCalls("Analytics.GetAbValue(key,defaultValue)"), 2);
}

TEST(KiraliSdkTest, RealNameResultsAreToldToThePlayer) {
  PhoneGame p;
  ASSERT_TRUE(p.G().ToMap());
  LogCapture log;
  p.Sim().PassRealName(true);
  // Both results arrive before the same frame, and the toasts must keep the order in which they
  // came.
  p.Sim().FailRealName(4001, "身份信息不匹配");
  p.G().Frames(1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "RealNameVerified onSuc isAdult:True"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "RealNameVerified OnFail:4001,errMsg:身份信息不匹配"));
  EXPECT_EQ(PhoneGame::Toasts(), (std::vector<std::string>{"RealNameVerified onSuc isAdult:True",
                                                           "RealNameVerified OnFail:4001,errMsg:身份信息不匹配"}));
}

TEST(KiraliSdkTest, AnAntiAddictionDialogAlreadyShownQuitsWithTheRecordSaved) {
  PhoneGame p;
  ASSERT_TRUE(p.G().ToMap());
  p.G().Wait(0.3);  // the periodic save has caught up
  // Makes the record differ from the stored one, so an unwanted save-and-quit would have something
  // to write.
  PlayerPrefsManager::AddGold(7);
  p.Sim().TriggerAntiAddiction({.AutoPopup = false, .CanPlayTime = 45});
  LogCapture log;
  p.G().Frames(1);
  EXPECT_EQ(p.Sim().DebugLines().back(), "TriggerAntiAddiction 是否已经自动弹窗：False-- CanPlayTime : 45");
  EXPECT_FALSE(p.G().H().App().QuitRequested()) << "only the debug line";
  EXPECT_FALSE(log.Contains("防沉迷"));

  // By now the 7 gold are stored. The next 5 are added right before the trigger, so the stored
  // total is 7 + 5 = 12 only if the quit itself saves; otherwise it would read 7.
  p.G().Wait(0.3);
  PlayerPrefsManager::AddGold(5);
  p.Sim().TriggerAntiAddiction({.AutoPopup = true, .CanPlayTime = 0});
  // The SDK answers at the start of the next frame, before the periodic save could run.
  p.G().Frames(1);
  EXPECT_EQ(p.Sim().DebugLines().back(), "TriggerAntiAddiction 是否已经自动弹窗：True-- CanPlayTime : 0");
  EXPECT_TRUE(log.Has(LogLevel::Info, "防沉迷弹窗已自动弹出，游戏可关闭应用"));
  EXPECT_TRUE(p.G().H().App().QuitRequested());
  EXPECT_EQ(p.G().H().App().ExitCode(), 0);
  // Reads the stored text and parses it into a fresh record, since the one in memory would show 12
  // even without a save.
  auto stored = KeyValueStore::GetString(PlayerPrefsManager::userDataKey);
  ASSERT_TRUE(stored);
  UserData read;
  ASSERT_TRUE(UserData::FromJson(*stored, read).ok);
  EXPECT_EQ(read.gold, 12) << "the last gold is on disk before the game goes";
}

TEST(KiraliSdkTest, TheOptOutHoldsWhenTheSdkStartsBeforeTheSaveLoads) {
  SimulatedKirali::Script s;
  // With no start-up delay the SDK succeeds before the player's record has been read, so the first
  // choice it receives comes from default values.
  s.startupSeconds = 0;
  PhoneGame p(s, [] {
    UserData d;
    // The flag says whether personalised adverts are allowed, the reverse of the SDK's argument:
    // false here must end up as BlockPersonalisedAds(true).
    d.isExpressAD = false;
    KeyValueStore::SetString(PlayerPrefsManager::userDataKey, d.ToJson());
  });
  ASSERT_TRUE(p.G().ToMap());
  std::vector<std::string> blocks;
  for (const auto& c : p.Sim().Calls())
    if (c.rfind("AdMediation.", 0) == 0) blocks.push_back(c);
  // The assertions stop the test here because front() and back() need a list that is not empty.
  ASSERT_FALSE(blocks.empty());
  ASSERT_EQ(blocks.front(), "AdMediation.BlockPersonalisedAds(false)")
      << "the SDK started with a new player's record, before the save was in";
  EXPECT_EQ(blocks.back(), "AdMediation.BlockPersonalisedAds(true)") << "the player's opt-out, once the save is in";
}

TEST(KiraliSdkTest, TheSettingsScreenReachesTheSdk) {
  PhoneGame p;
  ASSERT_TRUE(p.G().ToMap());
  ASSERT_TRUE(p.G().Tap("SettingBtn"));
  p.G().Wait(0.6);
  // A new player starts with personalised adverts allowed, so the first tap blocks them and the
  // second allows them again.
  ASSERT_TRUE(p.G().Tap("Toggle"));
  EXPECT_EQ(p.Sim().Calls().back(), "AdMediation.BlockPersonalisedAds(true)");
  ASSERT_TRUE(p.G().Tap("Toggle"));
  EXPECT_EQ(p.Sim().Calls().back(), "AdMediation.BlockPersonalisedAds(false)");

  LogCapture log;
  ASSERT_TRUE(p.G().Tap("PhoneBtn"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "跳转手机设置"));
  EXPECT_EQ(p.Sim().Calls().back(), "Activity.OpenSetting");
  p.G().MaybeShot("sdk_setting_jump");

  // No activity (iOS, or a phone whose activity is gone): the player is told.
  AndroidBridge::SetCurrentActivity(nullptr);
  ASSERT_TRUE(p.G().Tap("PhoneBtn"));
  p.G().Frames(1);
  EXPECT_TRUE(PhoneGame::HasToast("SDK 错误"));
  // The count is still the one from the first tap, so without an activity no call is made.
  EXPECT_EQ(p.Sim().CountCalls("Activity.OpenSetting"), 1);

  // Off the phone the jump asks for nothing.
  AndroidBridge::SetCurrentActivity(p.Sim().Activity());
  Application::SetPlatformOverride(RuntimePlatform::Other);
  ASSERT_TRUE(p.G().Tap("PhoneBtn"));
  EXPECT_EQ(p.Sim().CountCalls("Activity.OpenSetting"), 1);
}

TEST(KiraliSdkTest, AfterAFailedStartTheLoadersAreLeftAlone) {
  SimulatedKirali::Script s;
  s.startupSucceeds = false;
  PhoneGame p(s);
  ASSERT_TRUE(p.G().ToMap());
  // Past both the two-second and the fifteen-second timers, so the zero counts below mean that the
  // loaders were held back and not merely late.
  p.At(16);
  // Index 0 is the version line written during Init, and the failure comes right after it.
  EXPECT_EQ(p.Sim().DebugLines()[1], "Init Fail errCode = 1001, errMessage = network unavailable");
  EXPECT_TRUE(p.Sdk().StartFailed());
  Results r;
  Platform::CreateRewardVideo(r.Callback(), "", "");
  Platform::CreateFullScreenVideoAd();
  p.G().Frames(2);
  EXPECT_EQ(p.Sim().CountCalls("RewardVideoAd"), 0);
  EXPECT_EQ(p.Sim().CountCalls("FullScreenVideoAd"), 0);
  EXPECT_EQ(p.Sim().CountCalls("AdMediation"), 1) << "only the choice applied after the save loaded";
  EXPECT_TRUE(PhoneGame::HasToast("广告未加载,请等待重试"));
  // A caller gets no answer here either, just as before the loaders exist.
  EXPECT_TRUE(r.got.empty());
  EXPECT_TRUE(p.G().IsOpen(ViewType::MainView)) << "the game goes on without the SDK";
}

}  // namespace
}  // namespace vz

namespace vz {
namespace {

TEST(SimulatedSdkPanelTest, TheDeveloperPanelRaisesTheEventsInTheWindow) {
  SimulatedKirali::Script s;
  s.showPanel = true;
  PhoneGame p(s);
  ASSERT_TRUE(p.G().ToMap());
  // By 3.5 seconds the first reward video has loaded, so the panel's reward button can play it at
  // once.
  p.At(3.5);
  ASSERT_TRUE(p.G().Tap("SdkBtn"));
  ASSERT_TRUE(p.G().Tap("SdkPush"));
  p.G().Frames(1);
  EXPECT_EQ(PhoneGame::Toasts().size(), 1u);
  // rfind from position 0 tests the beginning only, leaving the rest of the message free to
  // change.
  EXPECT_EQ(PhoneGame::Toasts().front().rfind("KR_Push-PushMessageArriveCallback : from = 1--title = 周五快乐", 0), 0u);
  EXPECT_FALSE(p.G().Tap("SdkReward")) << "the menu closed itself";
  // Choosing an entry closes the menu, so it has to be opened again for the next one.
  ASSERT_TRUE(p.G().Tap("SdkBtn"));
  ASSERT_TRUE(p.G().Tap("SdkReward"));
  p.G().Frames(3);
  ASSERT_TRUE(p.Sim().IsAdvertPlaying());
  p.G().Wait(5.1);
  ASSERT_TRUE(p.G().Tap("AdvertClose"));
  p.G().Frames(2);
  EXPECT_TRUE(PhoneGame::HasToast("激励视频看完了：金币 ×5"));
  EXPECT_TRUE(p.G().IsOpen(ViewType::MainView));
}

TEST(SimulatedSdkPanelTest, TheBackKeyClosesTheMenuAndTheAdvertOnlyOnceItMayClose) {
  SimulatedKirali::Script s;
  s.showPanel = true;
  PhoneGame p(s);
  ASSERT_TRUE(p.G().ToMap());
  p.At(3.5);
  ASSERT_TRUE(p.G().Tap("SdkBtn"));
  Vec2 at;
  // Finds whether the button can be reached without pressing it, so the menu stays open for the
  // back key.
  ASSERT_TRUE(p.G().Drive().FindTapPoint("SdkReward", at));
  p.G().Back();
  EXPECT_FALSE(p.G().Drive().FindTapPoint("SdkReward", at)) << "the menu closed";
  p.G().Wait(0.5);
  // The wait gives a quit dialog time to open, had the same key press also reached the map.
  EXPECT_FALSE(p.G().IsOpen(ViewType::QuitConfirmView)) << "and the map heard nothing";

  ASSERT_TRUE(p.G().Tap("SdkBtn"));
  ASSERT_TRUE(p.G().Tap("SdkReward"));
  p.G().Frames(3);
  ASSERT_TRUE(p.Sim().IsAdvertPlaying());
  // Pressed at the start of the countdown. The waits of 1 and 4.2 seconds add up to 5.2, so the
  // next press comes after the five seconds and is accepted.
  p.G().Back();
  p.G().Wait(1);
  EXPECT_TRUE(p.Sim().IsAdvertPlaying()) << "no way out before the countdown ends";
  EXPECT_FALSE(p.G().IsOpen(ViewType::QuitConfirmView));
  p.G().Wait(4.2);
  p.G().Back();
  p.G().Frames(2);
  EXPECT_FALSE(p.Sim().IsAdvertPlaying());
  EXPECT_TRUE(PhoneGame::HasToast("激励视频看完了：金币 ×5")) << "watched to the end: the reward";
  // The press that closed the advert is used up by it. A further press is needed before the map
  // asks about quitting.
  EXPECT_FALSE(p.G().IsOpen(ViewType::QuitConfirmView));
  p.G().Back();
  p.G().Wait(0.5);
  EXPECT_TRUE(p.G().IsOpen(ViewType::QuitConfirmView)) << "with the advert gone, the map";
}

}  // namespace
}  // namespace vz
