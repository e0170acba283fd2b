// The back key (Esc, the phone's back button) through the real game: from every screen it
// closes what is on top, leaves a level as its close button does, and on the map asks
// before the game ends.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "levels/carriage/Level01.h"
#include "levels/clues/FindHoleView.h"
#include "levels/fruits/FruitsGameView.h"
#include "levels/fruits/Level03View.h"
#include "levels/overtime/Level05View.h"
#include "player/PlayerPrefsManager.h"
#include "support/ChatTestSupport.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
using test::EndTipsRemark;
using test::SoundCount;

class BackKeyTest : public ::testing::Test {
 protected:
  BackKeyTest() { EXPECT_TRUE(g_.ToMap()); }

  bool Open(ViewType t) const { return g_.IsOpen(t); }
  /// Only the map is up: no level, window or tips left over.
  bool OnlyTheMap() const {
    for (const auto& [name, type] : EnumNames<ViewType>::entries)
      if (type != ViewType::MainView && g_.IsOpen(type)) return false;
    return g_.IsOpen(ViewType::MainView);
  }
  bool Shown(ViewType t, const std::string& path) const {
    BaseView* v = ViewManager::GetView(t);
    Node* n = v ? v->GetNode()->Find(path) : nullptr;
    return n && n->ActiveInHierarchy();
  }
  nlohmann::json SavedRecord() const {
    std::ifstream in(g_.DataDir() + "/userDataKey");
    return nlohmann::json::parse(in, nullptr, false);
  }

  test::GameHarness g_;
};

TEST_F(BackKeyTest, OnTheMapItAsksBeforeTheGameEnds) {
  g_.Back();
  g_.Wait(0.5);
  ASSERT_TRUE(Open(ViewType::QuitConfirmView));
  g_.MaybeShot("back_quit_confirm");
  Node* card = ViewManager::GetView(ViewType::QuitConfirmView)->GetNode();
  EXPECT_EQ(card->Find("Panel/Title")->GetComponent<Text>()->text(), "退出游戏？");
  EXPECT_EQ(card->Find("Panel/QuitBtn/Label")->GetComponent<Text>()->text(), "退出");
  EXPECT_EQ(card->Find("Panel/StayBtn/Label")->GetComponent<Text>()->text(), "再玩一会");

  // Back again, or the stay button: the question goes and the map stays.
  int clicks = SoundCount("ui");
  g_.Back();
  g_.Wait(0.5);
  EXPECT_TRUE(OnlyTheMap());
  EXPECT_EQ(SoundCount("ui"), clicks + 1) << "the stay button's click";
  g_.Back();
  g_.Wait(0.5);
  ASSERT_TRUE(g_.Tap("StayBtn"));
  g_.Wait(0.5);
  EXPECT_TRUE(OnlyTheMap());
  EXPECT_FALSE(g_.H().App().QuitRequested());

  // Leaving keeps what was played, even gold won a moment before.
  g_.Back();
  g_.Wait(0.5);
  Vec2 quit;
  ASSERT_TRUE(g_.Drive().FindTapPoint("QuitBtn", quit));
  g_.Drive().Press(quit);
  PlayerPrefsManager::AddGold(7, "");
  g_.Drive().Release();
  EXPECT_TRUE(g_.H().App().QuitRequested());
  EXPECT_EQ(g_.H().App().ExitCode(), 0);
  EXPECT_EQ(SavedRecord().value("gold", -1.0), 7);
}

TEST_F(BackKeyTest, ClosesTheSettingsAndTheRoleScreen) {
  const std::pair<const char*, ViewType> screens[] = {{"SettingBtn", ViewType::SettingInfoView},
                                                      {"RoleBtn", ViewType::RoleMapView}};
  for (const auto& [button, view] : screens) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(g_.Tap(button));
    g_.Wait(0.6);
    ASSERT_TRUE(Open(view));
    int clicks = SoundCount("ui");
    g_.Back();
    g_.Wait(0.6);
    EXPECT_TRUE(OnlyTheMap());
    EXPECT_EQ(SoundCount("ui"), clicks + 1) << "as the screen's own close button sounds";
  }
  // A second press while the settings pop out is for the map beneath.
  ASSERT_TRUE(g_.Tap("SettingBtn"));
  g_.Wait(0.6);
  g_.Back();
  g_.Wait(0.1);
  g_.Back();
  g_.Wait(0.6);
  EXPECT_FALSE(Open(ViewType::SettingInfoView));
  EXPECT_TRUE(Open(ViewType::QuitConfirmView));
}

// Each level, a few seconds in: back leaves it for the map as its close button does, nothing
// of it turns up later, and it can be played again.
TEST_F(BackKeyTest, LeavesEveryLevelAsItsCloseButtonDoes) {
  struct Case {
    const char* open;
    ViewType level;
  } cases[] = {
      {"Pin_carriage", ViewType::Level01},     {"Pin_peeping", ViewType::Level02View},
      {"Pin_overtime", ViewType::Level05View}, {"Pin_groupchat", ViewType::Level04View},
      {"Pin_clues", ViewType::FindHoleView},   {"FruitBtn", ViewType::FruitsGameView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    ASSERT_TRUE(g_.Tap(c.open));
    g_.Wait(3.5);
    ASSERT_TRUE(Open(c.level));
    ASSERT_FALSE(Open(ViewType::StartTipsView));
    int clicks = SoundCount("ui");
    g_.Back();
    g_.Wait(0.6);
    EXPECT_TRUE(OnlyTheMap());
    EXPECT_EQ(AudioManager::RequestedMusic().back(), "BGM1");
    EXPECT_EQ(SoundCount("ui"), clicks + 1) << "the close button's click";
    g_.Wait(6);
    EXPECT_TRUE(OnlyTheMap()) << "nothing of the level comes back over the map";
    ASSERT_TRUE(g_.Tap(c.open));
    g_.Wait(0.5);
    EXPECT_TRUE(Open(c.level)) << "and it opens again";
    // Back out again, through the start tips and whatever covers the close button meanwhile.
    for (int i = 0; i < 4 && !OnlyTheMap(); ++i) {
      g_.Back();
      g_.Wait(1);
    }
    ASSERT_TRUE(OnlyTheMap());
  }
}

// The fruit game's intro has no close button: back leaves it, even while it fades into the
// game, and the next visit plays it again through to the game.
TEST_F(BackKeyTest, LeavesTheFruitIntroAndItPlaysAgainNextTime) {
  ASSERT_TRUE(g_.Tap("Pin_fruits"));
  auto* intro = static_cast<Level03View*>(nullptr);
  ASSERT_TRUE(g_.WaitUntil(
      [&] {
        intro = static_cast<Level03View*>(ViewManager::GetView(ViewType::Level03View));
        return intro && intro->FruitsGameRequested();
      },
      6));
  g_.Back();
  g_.Wait(0.6);
  EXPECT_TRUE(OnlyTheMap());
  g_.Wait(6);
  EXPECT_TRUE(OnlyTheMap()) << "the fruit game does not follow";
  ASSERT_TRUE(g_.Tap("Pin_fruits"));
  EXPECT_TRUE(g_.WaitUntil([&] { return Open(ViewType::FruitsGameView); }, 8)) << "the intro plays through";
}

TEST_F(BackKeyTest, ClosesTheStartTipsEarlyAndTheLevelBegins) {
  ASSERT_TRUE(g_.Tap("Pin_overtime"));
  g_.Wait(0.5);
  auto* level = static_cast<Level05View*>(ViewManager::GetView(ViewType::Level05View));
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(Open(ViewType::StartTipsView));
  g_.Back();
  EXPECT_TRUE(g_.WaitUntil([&] { return level->isStartClosed; }, 0.6)) << "well before the tips' own 3 s";
  EXPECT_FALSE(Open(ViewType::StartTipsView));
  EXPECT_TRUE(Open(ViewType::Level05View));
}

// The overtime level lost and won: back on the closing remark brings the result at once
// (the win counted), and on the result screen goes to the map as its back button does.
TEST_F(BackKeyTest, TheClosingRemarkAndTheResultScreens) {
  struct Case {
    const char* name;
    std::vector<const char*> replies;
    ViewType result;
    int levelAfter, goldAfter;
  } cases[] = {
      {"lost", {"ReplyB"}, ViewType::GameFailView, 3, 0},
      {"won", {"ReplyA", "ReplyA", "ReplyA", "ReplyA"}, ViewType::GameSuccessView, 4, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefsManager::userData().curLevelIndex = 3;
    PlayerPrefsManager::userData().gold = 0;
    test::ChatPlayer chat{g_, ViewType::Level05View};
    ASSERT_TRUE(chat.OpenFromMap("Pin_overtime"));
    for (size_t turn = 0; turn < c.replies.size(); ++turn) {
      if (turn == 3) {
        ASSERT_TRUE(chat.Sticker("Sticker0"));
      }
      ASSERT_TRUE(chat.Reply(c.replies[turn]));
    }
    ASSERT_TRUE(chat.WaitUntil([] { return !EndTipsRemark().empty(); }, 10));
    g_.Wait(0.5);
    g_.Back();
    ASSERT_TRUE(g_.WaitUntil([&] { return Open(c.result); }, 1)) << "not at the remark's own 3 s";
    EXPECT_EQ(PlayerPrefsManager::GetLevel(), c.levelAfter);
    g_.Wait(0.5);
    g_.Back();
    g_.Wait(0.6);
    EXPECT_TRUE(OnlyTheMap());
    EXPECT_EQ(PlayerPrefsManager::userData().gold, c.goldAfter) << "the success screen's back button pays out";
  }
}

// A panel of the level's own that waits for an answer takes the key before the close button
// beneath it: the fruit game's checkout, the clue level's verdicts.
TEST_F(BackKeyTest, APanelThatAsksForAnAnswerTakesItsOwnButton) {
  ASSERT_TRUE(g_.Tap("FruitBtn"));
  auto* fruits = static_cast<FruitsGameView*>(nullptr);
  ASSERT_TRUE(g_.WaitUntil(
      [&] {
        fruits = static_cast<FruitsGameView*>(ViewManager::GetView(ViewType::FruitsGameView));
        return fruits && fruits->IsOpenEnd;
      },
      6));
  g_.Wait(1);
  ASSERT_TRUE(g_.Tap("CheckoutBtn"));
  g_.Frames(2);
  ASSERT_TRUE(fruits->ResultShown());
  g_.Wait(0.5);
  g_.Back();
  ASSERT_TRUE(g_.WaitUntil([&] { return Open(ViewType::GameFailView); }, 1)) << "the result's button, not the map";
  g_.Back();
  g_.Wait(0.6);
  ASSERT_TRUE(OnlyTheMap());

  ASSERT_TRUE(g_.Tap("Pin_clues"));
  auto* clues = static_cast<FindHoleView*>(nullptr);
  ASSERT_TRUE(g_.WaitUntil(
      [&] {
        clues = static_cast<FindHoleView*>(ViewManager::GetView(ViewType::FindHoleView));
        return clues && clues->textTips->ActiveSelf();
      },
      5));
  ASSERT_TRUE(g_.Tap("Clue3"));
  ASSERT_TRUE(g_.Tap("CheckBtn"));
  g_.Frames(1);
  ASSERT_TRUE(Shown(ViewType::FindHoleView, "WrongPanel"));
  g_.Back();
  EXPECT_FALSE(Shown(ViewType::FindHoleView, "WrongPanel")) << "retry";
  ASSERT_TRUE(g_.Tap("Clue0"));
  ASSERT_TRUE(g_.Tap("CheckBtn"));
  g_.Frames(1);
  ASSERT_TRUE(Shown(ViewType::FindHoleView, "RightPanel"));
  g_.Back();
  EXPECT_FALSE(Shown(ViewType::FindHoleView, "RightPanel")) << "continue";
  EXPECT_EQ(clues->showTipsIndex, 1) << "on to the next prompt";
  EXPECT_TRUE(Open(ViewType::FindHoleView));
}

// A key held down repeats; only the press counts. Held on the map it asks once, and the
// question stays up rather than being answered by the repeats.
TEST_F(BackKeyTest, AHeldKeyActsOnce) {
  Input::QueueKey(Key::Back, KeyAction::Down);
  g_.Frames(1);
  for (int i = 0; i < 40; ++i) {
    Input::QueueKey(Key::Back, KeyAction::Repeat);
    g_.Frames(1);
  }
  Input::QueueKey(Key::Back, KeyAction::Up);
  g_.Wait(0.5);
  EXPECT_TRUE(Open(ViewType::QuitConfirmView));
  EXPECT_FALSE(g_.H().App().QuitRequested());
}

TEST_F(BackKeyTest, WhileAScreenIsOpening) {
  // A window still popping in closes once it has popped in; the press is not lost, and
  // does not reach the map beneath meanwhile.
  ASSERT_TRUE(g_.Tap("SettingBtn"));
  ASSERT_TRUE(g_.WaitUntil([&] { return Open(ViewType::SettingInfoView); }, 1));
  g_.Frames(3);
  ASSERT_TRUE(ViewManager::GetView(ViewType::SettingInfoView)->IsAnimating());
  g_.Back();
  g_.Wait(0.2);
  EXPECT_TRUE(Open(ViewType::SettingInfoView)) << "still popping in";
  EXPECT_FALSE(Open(ViewType::QuitConfirmView));
  g_.Wait(0.8);
  EXPECT_TRUE(OnlyTheMap());

  // Pressed in the frame of the tap that opens a level, while the level's tips are still on
  // their way: the key does nothing rather than leave a level whose tips would then turn
  // up over the map.
  ASSERT_TRUE(g_.Press("Pin_carriage"));
  Input::QueueKey(Key::Back, KeyAction::Down);
  Input::QueueKey(Key::Back, KeyAction::Up);
  g_.Release();
  EXPECT_TRUE(Open(ViewType::Level01));
  g_.Wait(0.5);
  EXPECT_TRUE(Open(ViewType::Level01));
  EXPECT_TRUE(Open(ViewType::StartTipsView));
}

TEST(BackKeyLoading, DoesNothingBeforeTheMap) {
  test::GameHarness g;
  ASSERT_TRUE(g.WaitUntil([] { return ViewManager::IsViewOpened(ViewType::LoadingView); }, 2));
  for (int i = 0; i < 4; ++i) {
    g.Back();
    g.Wait(0.5);
    EXPECT_TRUE(g.IsOpen(ViewType::LoadingView)) << "press " << i;
    EXPECT_FALSE(g.IsOpen(ViewType::QuitConfirmView)) << "press " << i;
  }
  EXPECT_FALSE(g.H().App().QuitRequested());
  ASSERT_TRUE(g.ToMap());
  EXPECT_FALSE(g.IsOpen(ViewType::QuitConfirmView));
}

}  // namespace
}  // namespace vz
