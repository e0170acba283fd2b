// The shell screens played through the real game: first start, the map, the level order,
// the result screens and the settings switch. The levels are stand-ins here.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "audio/AudioManager.h"
#include "engine/app/Application.h"
#include "engine/foundation/Time.h"
#include "engine/render/Graphic.h"
#include "engine/render/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Toggle.h"
#include "player/PlayerPrefsManager.h"
#include "support/ErrorLineGuard.h"
#include "support/GameTestSupport.h"
#include "ui/FailCallBack.h"
#include "ui/ToastManager.h"
#include "ui/ViewManager.h"
#include "ui/screens/MainView.h"

namespace vz {
namespace {

/// A stand-in level: counts how often it is shown (each show is a fresh start).
class StandInLevel : public BaseView {
  VZ_COMPONENT(StandInLevel)
 public:
  // Kept on the component, so it goes on counting while the view is hidden and shown again; the
  // retry tests hold a pointer to the level and compare this before and after.
  int starts = 0;

 protected:
  void OnEnable() override {
    BaseView::OnEnable();
    ++starts;
  }
};

// The first five stand in the order of the saved index, 1 to 5; Level04View is reached in these
// tests by its map pin. Loops over the list check that the wanted level opened and the others did
// not.
const ViewType kLevels[] = {ViewType::Level03View, ViewType::Level02View,  ViewType::Level05View,
                            ViewType::Level01,     ViewType::FindHoleView, ViewType::Level04View};

// A plain coloured panel filling its parent, enough to be opened and covered. It starts inactive,
// and the retry tests count on starts being 1 after the first opening. CanHide decides whether the
// level is hidden when the failure screen opens over it or stays shown beneath.
std::string StandInJson(const std::string& name, bool canHide = true) {
  return R"({"name": ")" + name + R"(", "active": false, "rect": {"fill": true},
    "components": [{"type": "Image", "color": "#334455"}, {"type": "StandInLevel", "viewLayer": 0, "CanHide": )" +
         (canHide ? "true" : "false") + "}]}";
}

test::GameHarness::Options WithStandIns(std::string dataDir = "", bool canHide = true) {
  test::GameHarness::Options o;
  o.dataDir = std::move(dataDir);
  o.beforeBoot = [] { ComponentRegistry::Register<StandInLevel>("StandInLevel").Base<BaseView>(); };
  (void)canHide;
  return o;
}

class ShellTest : public ::testing::Test {
 protected:
  void WriteStandIns(test::GameHarness& g, bool canHide = true) {
    for (ViewType t : kLevels) g.WriteView(t, StandInJson(std::string(EnumHelper::ToName(t)), canHide));
  }
  std::string Label(const std::string& path) {
    Node* n = ViewManager::instance->GetNode()->Find(path);
    auto* t = n ? n->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  /// The messages of the toasts on screen.
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    Node* group = ToastManager::instance ? ToastManager::instance->toastLayoutGroup : nullptr;
    for (int i = 0; group && i < group->ChildCount(); ++i) {
      Node* toast = group->GetChild(i);
      // Inactive toasts are not on screen and are left out; one without children has no message to
      // read, since the text sits on the first child.
      if (!toast->ActiveSelf() || toast->ChildCount() == 0) continue;
      if (auto* t = toast->GetChild(0)->GetComponent<Text>()) out.push_back(t->text());
    }
    return out;
  }
};

TEST_F(ShellTest, FirstStartShowsLoadingThenTheMapAndSavesTheRecord) {
  test::GameHarness g;
  EXPECT_TRUE(g.WaitUntil([&] { return g.IsOpen(ViewType::LoadingView); }, 2));
  g.Frames(3);  // the loading screen's first frame asks for the map, which loads in a later one
  EXPECT_TRUE(g.IsOpen(ViewType::MainView)) << "the map opens beneath the loading screen";
  ASSERT_TRUE(g.ToMap());
  EXPECT_EQ(Label("ContentLayer/MainView/TopBar/Coin/Value"), "0");
  EXPECT_EQ(Label("ContentLayer/MainView/TopBar/Power/Value"), "10");
  EXPECT_EQ(AudioManager::RequestedMusic().back(), "BGM1");
  // The record is written every 0.1 s, so 0.2 s leaves room for a save before the file is read.
  g.Wait(0.2);
  std::ifstream in(g.DataDir() + "/userDataKey");
  ASSERT_TRUE(in.good());
  nlohmann::json saved = nlohmann::json::parse(in);
  EXPECT_EQ(saved["IsNewPlayer"], false);
  EXPECT_EQ(saved["gold"], 0.0);
  EXPECT_EQ(saved["vitality"], 10);
  EXPECT_EQ(saved["curLevelIndex"], 1);
}

TEST_F(ShellTest, StartButtonAppearsAboutThreePointTwoSecondsIn) {
  test::GameHarness g;
  ASSERT_TRUE(g.WaitUntil([&] { return g.IsOpen(ViewType::LoadingView); }, 2));
  // Taken from the game's clock in the frame the screen is seen open, so the 3.2 s below are game
  // time. At 60 frames a second the tolerance of 0.1 s is six frames.
  double opened = Time::time;
  Node* begin = ViewManager::instance->GetNode()->Find("LoadingLayer/LoadingView/BeginGame");
  ASSERT_NE(begin, nullptr);
  ASSERT_TRUE(g.WaitUntil([&] { return begin->ActiveSelf(); }, 5));
  EXPECT_NEAR(Time::time - opened, 3.2, 0.1);
  g.Wait(0.2);
  EXPECT_NEAR(begin->LocalScale().x, 1.0f, 1e-3) << "bounced in and settled";
}

TEST_F(ShellTest, TheLogoFadesInAndBouncesUpFromSmall) {
  test::GameHarness g;
  ASSERT_TRUE(g.WaitUntil([&] { return g.IsOpen(ViewType::LoadingView); }, 2));
  Node* logo = ViewManager::instance->GetNode()->Find("LoadingLayer/LoadingView/Logo");
  ASSERT_NE(logo, nullptr);
  auto* picture = logo->GetComponent<Graphic>();
  // The first look comes as soon as the screen is open, before the logo has grown or become
  // visible.
  EXPECT_LT(logo->LocalScale().x, 0.5f) << "starts small";
  EXPECT_LT(picture->Alpha(), 0.1f);
  g.Wait(0.5);  // 0.3 s into the second-long bounce
  EXPECT_GT(logo->LocalScale().x, 0.5f) << "growing";
  EXPECT_LT(logo->LocalScale().x, 0.95f);
  // By now 1.5 s have passed: the bounce began about 0.2 s in and lasts a second, so it is over
  // and both the scale and the alpha must have settled at 1.
  g.Wait(1.0);
  EXPECT_NEAR(logo->LocalScale().x, 1.0f, 1e-3);
  EXPECT_NEAR(logo->LocalScale().y, 1.0f, 1e-3);
  EXPECT_NEAR(picture->Alpha(), 1.0f, 1e-3);
}

TEST_F(ShellTest, CurrentLevelButtonFollowsTheLevelOrder) {
  struct Case {
    int index;
    std::optional<ViewType> opens;
  } cases[] = {{1, ViewType::Level03View}, {2, ViewType::Level02View},  {3, ViewType::Level05View},
               {4, ViewType::Level01},     {5, ViewType::FindHoleView}, {7, std::nullopt}};
  for (const Case& c : cases) {
    // A new game for each index, so that a level opened in one case cannot be found open in the
    // next.
    test::GameHarness g(WithStandIns());
    WriteStandIns(g);
    ASSERT_TRUE(g.ToMap());
    PlayerPrefsManager::userData().curLevelIndex = c.index;
    ASSERT_TRUE(g.Tap("BlockBtn"));
    g.Wait(0.2);
    // An empty optional equals no view, so for index 7 this loop demands that all the levels stay
    // closed, and the check after it that the map is still up.
    for (ViewType t : kLevels)
      EXPECT_EQ(g.IsOpen(t), c.opens == t) << "index " << c.index << ", view " << EnumHelper::ToName(t);
    EXPECT_EQ(g.IsOpen(ViewType::MainView), !c.opens) << "a level replaces the map";
  }
}

TEST_F(ShellTest, MapPinsOpenTheirLevels) {
  // Each pin tapped as a player does, the map dragged until it is on screen: what opens is
  // what the pin's binding in the template says.
  const std::pair<const char*, ViewType> pins[] = {
      {"Pin_fruits", ViewType::Level03View},    {"Pin_peeping", ViewType::Level02View},
      {"Pin_overtime", ViewType::Level05View},  {"Pin_carriage", ViewType::Level01},
      {"Pin_groupchat", ViewType::Level04View}, {"Pin_clues", ViewType::FindHoleView},
  };
  test::GameHarness g(WithStandIns());
  WriteStandIns(g);
  ASSERT_TRUE(g.ToMap());
  for (const auto& [pin, level] : pins) {
    SCOPED_TRACE(pin);
    ASSERT_TRUE(g.IsOpen(ViewType::MainView));
    Vec2 p;
    // Brings the pin between 120 and 960 across, in at most four drags of up to 700 each. A pin at
    // 1500 is 960 from the middle; the drag is clamped to -700 and leaves it near 800, which ends
    // the loop. A pin that cannot be found ends it too, and the assertion below then fails.
    for (int i = 0; i < 4 && g.Drive().FindTapPoint(pin, p) && (p.x < 120 || p.x > 960); ++i) {
      ASSERT_TRUE(g.Press("MapImage"));
      ASSERT_TRUE(g.Drag({std::clamp(540 - p.x, -700.0f, 700.0f), 0}, 0.2));
      g.Release();
    }
    // Asked again because the last drag moved the pin since the point was taken.
    ASSERT_TRUE(g.Drive().FindTapPoint(pin, p));
    ASSERT_GT(p.x, 0);
    ASSERT_LT(p.x, 1080);
    ASSERT_TRUE(g.Tap(pin));
    g.Wait(0.2);
    for (ViewType t : kLevels) EXPECT_EQ(g.IsOpen(t), t == level) << EnumHelper::ToName(t);
    // Back to the starting state for the next pin: the level is closed first, then the map is
    // opened in its place.
    ViewManager::CloseView(level);
    ViewManager::OpenView(ViewType::MainView);
    g.Wait(0.2);
  }
}

TEST_F(ShellTest, SuccessNextAddsGoldAndOpensTheNextLevel) {
  test::GameHarness g(WithStandIns());
  WriteStandIns(g);
  ASSERT_TRUE(g.ToMap());
  // The index has to move before the success screen's button is tapped, because Next opens the
  // level the record names: 2 gives Level02View, not the level just won.
  PlayerPrefsManager::AddLevel();  // won level 1: the index moves to 2
  ViewManager::OpenView(ViewType::GameSuccessView);
  g.Wait(0.2);
  ASSERT_TRUE(g.IsOpen(ViewType::GameSuccessView));
  g.MaybeShot("success");
  EXPECT_EQ(AudioManager::RequestedSounds().back(), "Sound200413");
  ASSERT_TRUE(g.Tap("NextBtn"));
  g.Wait(0.2);
  // A new player starts with no gold, so the 100 is the win's reward alone. The second success
  // adds another 100 through the other button, which gives the 200 read on the map.
  EXPECT_FLOAT_EQ(PlayerPrefsManager::userData().gold, 100);
  EXPECT_TRUE(g.IsOpen(ViewType::Level02View));
  EXPECT_FALSE(g.IsOpen(ViewType::GameSuccessView));
  // And back to the map from a second success: another 100, shown on the map.
  ViewManager::OpenView(ViewType::GameSuccessView);
  g.Wait(0.2);
  ASSERT_TRUE(g.Tap("BackBtn"));
  g.Wait(0.2);
  EXPECT_TRUE(g.IsOpen(ViewType::MainView));
  EXPECT_EQ(Label("ContentLayer/MainView/TopBar/Coin/Value"), "200");
}

TEST_F(ShellTest, TheFailureScreensBackButtonLeadsToTheMap) {
  test::GameHarness g(WithStandIns());
  WriteStandIns(g);
  ASSERT_TRUE(g.ToMap());
  // Both the way in and the last check use this index: the main button opens Level05View for 3,
  // and leaving through the failure screen must keep it at 3.
  PlayerPrefsManager::userData().curLevelIndex = 3;
  ASSERT_TRUE(g.Tap("BlockBtn"));
  g.Wait(0.2);
  ASSERT_TRUE(g.IsOpen(ViewType::Level05View));
  ViewManager::OpenView(ViewType::GameFailView);
  g.Wait(0.2);
  ASSERT_TRUE(g.Tap("BackBtn"));
  g.Wait(0.5);
  EXPECT_TRUE(g.IsOpen(ViewType::MainView));
  EXPECT_FALSE(g.IsOpen(ViewType::Level05View));
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 3) << "leaving is no win";
}

TEST_F(ShellTest, RetryRestartsTheLevelAlsoWhenItStayedShownBeneath) {
  // The two passes differ in what lies under the failure screen: a level that was hidden, or one
  // still active. In the second, opening it again without closing it would not enable it anew, so
  // the count of starts tells whether the retry really restarts it.
  for (bool staysShown : {false, true}) {
    test::GameHarness g(WithStandIns());
    // The flag is turned round here: a level that stays shown is one that cannot be hidden.
    WriteStandIns(g, /*canHide=*/!staysShown);
    ASSERT_TRUE(g.ToMap());
    PlayerPrefsManager::userData().curLevelIndex = 3;
    ASSERT_TRUE(g.Tap("BlockBtn"));
    g.Wait(0.2);
    auto* level = static_cast<StandInLevel*>(ViewManager::GetView(ViewType::Level05View));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->starts, 1);
    ViewManager::OpenView(ViewType::GameFailView);
    g.Wait(0.2);
    EXPECT_EQ(AudioManager::RequestedSounds().back(), "Sound200414");
    g.MaybeShot("fail");
    // Confirms the set-up before the retry: the level is still open beneath in the one pass and
    // hidden in the other.
    EXPECT_EQ(g.IsOpen(ViewType::Level05View), staysShown);
    ASSERT_TRUE(g.Tap("RetryBtn"));
    g.Wait(0.5);
    EXPECT_FALSE(g.IsOpen(ViewType::GameFailView));
    EXPECT_TRUE(g.IsOpen(ViewType::Level05View));
    EXPECT_EQ(level->starts, 2) << (staysShown ? "shown beneath" : "hidden") << ": the retry starts the level again";
    EXPECT_EQ(PlayerPrefsManager::GetLevel(), 3);
  }
}

TEST_F(ShellTest, RetryOpensTheLevelJustLostNotTheSavedOne) {
  test::GameHarness g(WithStandIns());
  WriteStandIns(g);
  ASSERT_TRUE(g.ToMap());
  PlayerPrefsManager::userData().curLevelIndex = 4;  // the carriage is next, yet a pin opens the first level
  // Opened directly, with the index left at 4. A retry that went by the record would open Level01;
  // the checks below want Level03View started a second time and Level01 closed.
  ViewManager::OpenView(ViewType::Level03View);
  g.Wait(0.2);
  auto* level = static_cast<StandInLevel*>(ViewManager::GetView(ViewType::Level03View));
  ASSERT_NE(level, nullptr);
  ViewManager::OpenView(ViewType::GameFailView);
  g.Wait(0.2);
  ASSERT_TRUE(g.Tap("RetryBtn"));
  g.Wait(0.5);
  EXPECT_TRUE(g.IsOpen(ViewType::Level03View));
  EXPECT_EQ(level->starts, 2);
  EXPECT_FALSE(g.IsOpen(ViewType::Level01));
  EXPECT_FALSE(g.IsOpen(ViewType::GameFailView));
}

// Whatever a button opens: when its screen cannot be opened, the player stays on the screen
// the button was on and is told so; a win's gold comes once however often Next is tapped.
TEST_F(ShellTest, AScreenThatCannotOpenLeavesThePlayerWhereTheyWereWithAToast) {
  // Each row names a screen, the button tapped on it, how often, and the gold that must be there
  // afterwards. Next is tapped three times yet brings 100 and not 300.
  struct Case {
    const char* what;
    ViewType from;  // the screen the button is on
    const char* button;
    int taps;
    float gold;  // after the taps
  } cases[] = {
      {"retry after the lost level is gone", ViewType::GameFailView, "RetryBtn", 1, 0},
      {"next level after a win", ViewType::GameSuccessView, "NextBtn", 3, 100},
      {"the current level from the map", ViewType::MainView, "BlockBtn", 2, 0},
  };
  test::ExpectErrorLines();  // the broken template is reported
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::GameHarness g(WithStandIns());
    WriteStandIns(g);
    ASSERT_TRUE(g.ToMap());
    PlayerPrefsManager::userData().curLevelIndex = 3;
    // The level is opened properly once before it is broken, so the failure screen has a lost
    // level to retry.
    ASSERT_TRUE(g.Tap("BlockBtn"));
    g.Wait(0.2);
    ASSERT_TRUE(g.IsOpen(ViewType::Level05View));
    // The level is cleaned up and its template breaks: it cannot be opened again.
    ViewManager::CloseView(ViewType::Level05View, true);
    g.WriteView(ViewType::Level05View, "{ not a template");
    if (c.from == ViewType::GameSuccessView) PlayerPrefsManager::userData().curLevelIndex = 3;
    ViewManager::OpenView(c.from);
    g.Wait(0.3);
    // The screen with the button has to be up first; otherwise its being open after the taps would
    // prove nothing.
    ASSERT_TRUE(g.IsOpen(c.from));
    for (int i = 0; i < c.taps; ++i) {
      ASSERT_TRUE(g.Tap(c.button));
      g.Wait(0.2);
    }
    EXPECT_TRUE(g.IsOpen(c.from)) << "the player stays where they were";
    EXPECT_FALSE(g.IsOpen(ViewType::Level05View));
    // Read once after all the taps, so each tap's toast must still be showing. With three taps 0.2
    // s apart the first is about 0.6 s old by now.
    std::vector<std::string> toasts = Toasts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "界面打开失败，请稍后再试"), c.taps);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::userData().gold, c.gold);
  }
}

// A data folder that cannot be written: the player hears of it once, not on every poll,
// and again should it fail anew after a save went through.
TEST_F(ShellTest, ProgressThatCannotBeSavedIsToldOnce) {
  test::ExpectErrorLines();
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  // This has to be exactly the name the save gives its temporary file, process id included. A
  // folder of that name stops the file from being created while the rest of the data folder stays
  // writable. No slash is added, so DataDir() must already end with one here.
  const std::string blocker = g.H().App().DataDir() + ".userDataKey." + std::to_string(::getpid()) + ".tmp";
  const std::string message = "进度无法保存：存档文件夹写不进去";
  // Counts the toasts now on screen, not those ever shown, so the steps below must be over before
  // the first toast goes away.
  auto told = [&] {
    std::vector<std::string> t = Toasts();
    return std::count(t.begin(), t.end(), message);
  };
  EXPECT_EQ(told(), 0);
  std::filesystem::create_directory(blocker);  // the write's temporary file cannot be made
  PlayerPrefsManager::AddGold(5);
  // Half a second spans about five tries at saving, so a count of 1 shows that the repeated
  // failures stay quiet.
  g.Wait(0.5);
  EXPECT_EQ(told(), 1);
  PlayerPrefsManager::AddGold(5);
  g.Wait(0.5);
  EXPECT_EQ(told(), 1) << "once while it keeps failing";
  std::filesystem::remove(blocker);
  // With the folder gone the waiting change can be written. That successful save is what lets the
  // next failure be told again.
  g.Wait(0.3);
  std::filesystem::create_directory(blocker);
  PlayerPrefsManager::AddGold(5);
  g.Wait(0.3);
  // Two, because the first message is still up, about 1.6 s after the first failure began.
  EXPECT_EQ(told(), 2);
  std::filesystem::remove(blocker);
}

// Counters far beyond what play reaches still fit their pills.
TEST_F(ShellTest, LongNumbersAreShortenedInTheCounterPills) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  // Close to the largest value a float holds. Adding 1 below does not change it, since 1 is far
  // smaller than the gap between neighbouring floats of this size.
  PlayerPrefsManager::userData().gold = 3.4e38f;
  // A new player already has 10, so adding INT32_MAX goes past what an int32 can hold. The pill
  // must show the digits of INT32_MAX itself, cut and not rounded: 2147483647 begins 2147.48 and
  // is shown as 2147.4.
  PlayerPrefsManager::AddVitality(INT32_MAX, true);
  PlayerPrefsManager::AddGold(1);
  g.Frames(1);
  EXPECT_EQ(Label("ContentLayer/MainView/TopBar/Coin/Value"), "9999B+");
  EXPECT_EQ(Label("ContentLayer/MainView/TopBar/Power/Value"), "2147.4B");
  g.MaybeShot("long_counters");
}

TEST_F(ShellTest, TipsPanelsSlideInCloseThemselvesAndCallBack) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  struct Case {
    const char* name;
    ViewType type;
    bool success;        ///< end tips: which panel
    const char* panel;   ///< what slides in
    const char* hidden;  ///< the end tips' other panel
    const char* label;
    const char* text;
  } cases[] = {
      {"start tips", ViewType::StartTipsView, false, "Content", nullptr, "Content/Tips", "让乘客通过"},
      {"end tips, success", ViewType::EndTipsView, true, "Panels/Success", "Panels/Fail", "Panels/Success/Remark",
       "乘坐公共交通要文明礼让"},
      {"end tips, failure", ViewType::EndTipsView, false, "Panels/Fail", "Panels/Success", "Panels/Fail/Remark",
       "啊，我太困了。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int called = 0;
    double calledAt = 0;
    // The callback writes to this pass's locals by reference, so the panel has to call back before
    // the pass ends; the wait for called below sees to that.
    FailCallBack cb{[&] {
      ++called;
      calledAt = Time::time;
    }};
    // The two panels take different data in a fixed order: start tips a tip, a second text and the
    // callback, end tips a remark, the success flag and the callback.
    ViewData data = c.type == ViewType::StartTipsView ? ViewData{std::string(c.text), std::string("按住按钮叫醒咋"), cb}
                                                      : ViewData{std::string(c.text), c.success, cb};
    double opened = Time::time;
    ViewManager::OpenView(c.type, data);
    g.Frames(1);
    Node* view = ViewManager::GetView(c.type)->GetNode();
    Node* panel = view->Find(c.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    // Start tips have a single panel. End tips hold both outcomes in one view, so the one not
    // asked for must be switched off.
    if (c.hidden) {
      EXPECT_FALSE(view->Find(c.hidden)->ActiveSelf());
    }
    EXPECT_EQ(view->Find(c.label)->GetComponent<Text>()->text(), c.text);
    // In from the left over a second.
    EXPECT_LT(panel->LocalPosition().x, -600) << "starts off to the left";
    g.Wait(0.5);
    EXPECT_GT(panel->LocalPosition().x, -600);
    EXPECT_LT(panel->LocalPosition().x, -20) << "half way in";
    // 1.1 s after opening, just past the one-second slide, so the panel must be exactly at 0.
    g.Wait(0.6);
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, 0) << "in place";
    if (c.type == ViewType::StartTipsView) g.MaybeShot("start_tips");
    ASSERT_TRUE(g.WaitUntil([&] { return called > 0; }, 5));
    EXPECT_NEAR(calledAt - opened, 3.4, 0.1) << "closes at 3 s, hidden after its 0.4 s pop-out";
    // A further second in which a second call would show up.
    g.Wait(1);
    EXPECT_EQ(called, 1);
  }
}

TEST_F(ShellTest, StartTipsClosedEarlyByTheLevelCallBackAtOnce) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  int called = 0;
  ViewManager::OpenView(ViewType::StartTipsView, {std::string("a"), std::string("b"), FailCallBack{[&] { ++called; }}});
  // One second short of the panel's own closing at 3 s, so the call checked below can come from
  // CloseView alone. No frame runs between the two, which means the callback is made inside the
  // call.
  g.Wait(2);
  ViewManager::CloseView(ViewType::StartTipsView);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(g.IsOpen(ViewType::StartTipsView));
  // Carries the clock to 4 s, past the moment the panel would have closed itself.
  g.Wait(2);
  EXPECT_EQ(called, 1) << "the 3 s step finds the panel closed";
}

TEST_F(ShellTest, PersonalisedAdvertSwitchSurvivesARestart) {
  // Declared outside the inner scope, so the folder outlives the first game and the second reads
  // what it saved.
  test::TempDir data;
  {
    test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path()});
    ASSERT_TRUE(g.ToMap());
    ASSERT_TRUE(g.Tap("SettingBtn"));
    g.Wait(0.6);
    ASSERT_TRUE(g.IsOpen(ViewType::SettingInfoView));
    auto* toggle =
        ViewManager::GetView(ViewType::SettingInfoView)->GetNode()->Find("Panel/AdRow/Toggle")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    ASSERT_TRUE(g.Tap("Toggle"));
    // Checked with no wait after the tap: the switch and the record have both changed by the time
    // Tap returns. Three taps in all take it off, on and off again, so it ends off for the
    // restart.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(PlayerPrefsManager::userData().isExpressAD);
    // On and off again: the handler gets the switch's new state each time.
    ASSERT_TRUE(g.Tap("Toggle"));
    EXPECT_TRUE(PlayerPrefsManager::userData().isExpressAD);
    ASSERT_TRUE(g.Tap("Toggle"));
    EXPECT_FALSE(PlayerPrefsManager::userData().isExpressAD);
    // Longer than the 0.1 s between saves, so the last change is written while the game still
    // runs.
    g.Wait(0.2);
  }
  test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path()});
  ASSERT_TRUE(g.ToMap());
  ASSERT_TRUE(g.Tap("SettingBtn"));
  g.Wait(0.6);
  auto* toggle =
      ViewManager::GetView(ViewType::SettingInfoView)->GetNode()->Find("Panel/AdRow/Toggle")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(PlayerPrefsManager::userData().isExpressAD);
}

TEST_F(ShellTest, SoundAndMusicSwitchesActAtOnceAndSurviveARestart) {
  // Finds the switch again on each call, since each of the games below builds its own settings
  // screen. That screen must have been opened first.
  auto toggle = [](const char* path) {
    return ViewManager::GetView(ViewType::SettingInfoView)->GetNode()->Find(path)->GetComponent<Toggle>();
  };
  auto heardMusic = [] { return AudioManager::instance->MusicSource()->EffectiveVolume(); };
  // The two record fields run in opposite directions: music off saves isMusicOn as false, sound
  // off saves isMuteAudio as true. They also reach differently far: the music switch leaves sounds
  // audible, while the sound switch silences the music as well. The pointer to member lets one
  // loop check both.
  const struct {
    const char* node;
    const char* path;
    bool UserData::*field;
    bool savedWhenOff;
    bool musicHeardWhenOff, soundsHeardWhenOff;
  } cases[] = {
      {"MusicToggle", "Panel/MusicRow/MusicToggle", &UserData::isMusicOn, false, false, true},
      {"SoundToggle", "Panel/SoundRow/SoundToggle", &UserData::isMuteAudio, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    test::TempDir data;
    {
      test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path()});
      ASSERT_TRUE(g.ToMap());
      // The music must be playing before its volume is judged, or silence later on could simply
      // mean that it had not begun.
      ASSERT_TRUE(g.WaitUntil([&] { return AudioManager::instance->MusicSource()->IsPlaying(); }, 2));
      EXPECT_GT(heardMusic(), 0);
      ASSERT_TRUE(g.Tap("SettingBtn"));
      g.Wait(0.6);
      EXPECT_TRUE(toggle(c.path)->isOn());
      ASSERT_TRUE(g.Tap(c.node));
      EXPECT_FALSE(toggle(c.path)->isOn());
      EXPECT_EQ(PlayerPrefsManager::userData().*c.field, c.savedWhenOff);
      // At once, on the map's music already playing.
      EXPECT_EQ(heardMusic() > 0, c.musicHeardWhenOff);
      ASSERT_TRUE(g.Tap("CloseBtn"));
      g.Wait(0.6);
      // Played directly and not through a button, so curAudio is known to be this sound when its
      // volume is read a frame later.
      AudioManager::instance->PlaySound("ui");
      ASSERT_TRUE(AudioManager::instance->curAudio);
      g.Frames(1);
      EXPECT_EQ(AudioManager::instance->curAudio->EffectiveVolume() > 0, c.soundsHeardWhenOff);
      g.Wait(0.2);
    }
    {
      // The second game starts from the saved switch: the silence must be there without the
      // settings being opened, and the switch must show it once they are.
      test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path()});
      ASSERT_TRUE(g.ToMap());
      EXPECT_EQ(PlayerPrefsManager::userData().*c.field, c.savedWhenOff);
      g.Wait(0.5);
      EXPECT_EQ(heardMusic() > 0, c.musicHeardWhenOff) << "silent from the start";
      ASSERT_TRUE(g.Tap("SettingBtn"));
      g.Wait(0.6);
      EXPECT_FALSE(toggle(c.path)->isOn());
      // Back on: heard again at once, and so saved.
      ASSERT_TRUE(g.Tap(c.node));
      EXPECT_GT(heardMusic(), 0);
      EXPECT_EQ(PlayerPrefsManager::userData().*c.field, !c.savedWhenOff);
      g.Wait(0.2);
    }
    // A third start shows that switching back on was saved as well; the second game alone would
    // prove just the change in memory.
    test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path()});
    ASSERT_TRUE(g.ToMap());
    EXPECT_EQ(PlayerPrefsManager::userData().*c.field, !c.savedWhenOff);
  }
}

TEST_F(ShellTest, ButtonsAndTheSwitchClickWhenTappedOnly) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  // Counts the clicks requested so far, whatever else was played, so each tap is judged by the
  // difference it makes.
  auto clicks = [] {
    const auto& s = AudioManager::RequestedSounds();
    return static_cast<int>(std::count(s.begin(), s.end(), "ui"));
  };
  // Each tap one click, the switch's too; the panel setting the switch from the record is none.
  const struct {
    const char* node;
    double settle;
  } taps[] = {{"SettingBtn", 0.6}, {"Toggle", 0.1}, {"Toggle", 0.1}, {"CloseBtn", 0.6}, {"RoleBtn", 0.3}};
  for (const auto& t : taps) {
    int before = clicks();
    ASSERT_TRUE(g.Tap(t.node)) << t.node;
    EXPECT_EQ(clicks(), before + 1) << t.node;
    g.Wait(t.settle);
  }
  EXPECT_TRUE(PlayerPrefsManager::userData().isExpressAD) << "flipped twice";
}

TEST_F(ShellTest, AWindowOpenedLateInAFrameIsNotDrawnAtFullSizeFirst) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  ASSERT_TRUE(g.Tap("SettingBtn"));
  g.Wait(0.6);
  Node* settings = ViewManager::GetView(ViewType::SettingInfoView)->GetNode();
  ViewManager::CloseView(ViewType::SettingInfoView);  // shut at once, at full size
  g.Frames(1);
  // The premise of the test: the closed window keeps its full scale. Were that not reset on
  // opening, the next frame would draw it at full size.
  ASSERT_FLOAT_EQ(settings->LocalScale().x, 1);
  // Opened after the frame's tween pass, as a skeleton listener or a late step would.
  bool opened = false;
  // The hook may run in more than one frame; exchange returns the old flag, so the window is
  // opened the first time alone. The hook captures a local by reference and is removed right after
  // the frame.
  int hook = g.H().App().AddFrameHook(FramePhase::Late, [&] {
    if (!std::exchange(opened, true)) ViewManager::OpenView(ViewType::SettingInfoView);
  });
  g.Frames(1);
  g.H().App().RemoveFrameHook(hook);
  ASSERT_TRUE(g.IsOpen(ViewType::SettingInfoView));
  EXPECT_FLOAT_EQ(settings->LocalScale().x, 0) << "the pop-in starts from nothing in the frame drawn";
  g.Wait(0.5);
  EXPECT_FLOAT_EQ(settings->LocalScale().x, 1);
}

TEST_F(ShellTest, GoldGainedWhileTheMapIsHiddenShowsWhenItReturns) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  ASSERT_TRUE(g.Tap("RoleBtn"));
  g.Wait(0.2);
  ASSERT_TRUE(g.IsOpen(ViewType::RoleMapView));
  EXPECT_FALSE(g.IsOpen(ViewType::MainView));
  EXPECT_FLOAT_EQ(AudioManager::instance->MusicVolume(), 0) << "music silent while the map is hidden";
  // Added while the map is hidden, so the counter must catch up when the map is shown again.
  PlayerPrefsManager::AddGold(250);
  ASSERT_TRUE(g.Tap("BackBtn"));
  g.Wait(0.2);
  EXPECT_TRUE(g.IsOpen(ViewType::MainView));
  EXPECT_EQ(Label("ContentLayer/MainView/TopBar/Coin/Value"), "250");
  EXPECT_GE(AudioManager::instance->MusicVolume(), 1) << "full again (volumes above 1 play at full)";
}

TEST_F(ShellTest, MapFillsTheScreenHeightAndDragsSidewaysOnly) {
  test::GameHarness g(test::GameHarness::Options{.width = 1080, .height = 2340});
  ASSERT_TRUE(g.ToMap());
  auto* main = static_cast<MainView*>(ViewManager::GetView(ViewType::MainView));
  // The map picture is 1560 units tall and the canvas here 2340, so filling the height takes a
  // scale of 2340 / 1560 = 1.5.
  EXPECT_NEAR(main->MapNode->LocalScale().x, 1.5f, 1e-4);
  float x0 = main->MapNode->LocalPosition().x;
  g.Drive().Press({540, 1000});
  // Both moves go down as well as sideways, so the height staying at 0 shows that the vertical
  // part is dropped.
  g.Drive().Move({700, 1200});
  g.Drive().Move({900, 1400});
  g.Drive().Release();
  EXPECT_GT(main->MapNode->LocalPosition().x, x0 + 100);
  EXPECT_EQ(main->MapNode->LocalPosition().y, 0);
  g.Drive().Press({540, 1000});
  // The finger ends at 540 + 300 * 9 = 3240, far beyond what the map can follow, so it must stop
  // at its limit: half the scaled width less half the screen, 1.5 * 2160 / 2 - 540 = 1080.
  for (int i = 0; i < 10; ++i) g.Drive().Move({540.0f + 300 * i, 1000});
  g.Drive().Release();
  EXPECT_NEAR(main->MapNode->LocalPosition().x, 1.5f * 2160 / 2 - 540, 1)
      << "stops where the map's edge meets the screen's";
  // The window made shorter: the map fits the new height and stays within its bounds.
  // Wider than 18:31, so the canvas matches the height: 1920 units tall, the map 1920/1560.
  g.H().App().SetScreenSize({1080, 1560});
  g.Frames(3);
  const float a = 1920.0f / 1560.0f;
  EXPECT_NEAR(main->MapNode->LocalScale().x, a, 1e-3);
  const float canvasW = 1080 * 1920.0f / 1560.0f;
  // In numbers, a is about 1.231 and the canvas about 1329 wide, so the limit is 1329 - 665 = 665,
  // rounded. The map stood at 1080 before the resize and must have been brought back; the extra 1
  // is tolerance.
  EXPECT_LE(main->MapNode->LocalPosition().x, a * 2160 / 2 - canvasW / 2 + 1);
}

TEST_F(ShellTest, AgreementAndPrivacyPagesOpenTheirAddresses) {
  test::GameHarness g;
  ASSERT_TRUE(g.WaitUntil([&] { return g.IsOpen(ViewType::LoadingView); }, 2));
  // The list may already hold entries from before, so the pages are found by their place after
  // this count.
  size_t before = Application::OpenedURLs().size();
  ASSERT_TRUE(g.Tap("AgreementBtn"));
  ASSERT_TRUE(g.Tap("PrivacyBtn"));
  ASSERT_EQ(Application::OpenedURLs().size(), before + 2);
  EXPECT_NE(Application::OpenedURLs()[before].find("agreement"), std::string::npos);
  EXPECT_NE(Application::OpenedURLs()[before + 1].find("privacy.html"), std::string::npos);
  // The same button is tapped again after the change of platform and must lead to a different
  // page, so the address is chosen at the tap.
  Application::SetPlatformOverride(RuntimePlatform::Android);
  ASSERT_TRUE(g.Tap("PrivacyBtn"));
  EXPECT_NE(Application::OpenedURLs().back().find("privacy-android"), std::string::npos);
}

}  // namespace
}  // namespace vz
