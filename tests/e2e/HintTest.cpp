// Every level's hint button, played through the real game: the hint opens over the level,
// says that level's own hint, closes by its button or a tap beside it, and the level goes on.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/EnumHelper.h"
#include "core/TransformExtensions.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "levels/carriage/Level01.h"
#include "levels/carriage/ZerivTrigger.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/HintButton.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

struct Route {
  const char* name;
  int savedLevel;     ///< opened by the main button at this saved level, or
  const char* start;  ///< by tapping this node on the map
  ViewType level;     ///< the screen that carries the hint button
};

const Route kRoutes[] = {
    {"fruit game with its intro", 1, "BlockBtn", ViewType::FruitsGameView},
    {"fruit game straight", 1, "FruitBtn", ViewType::FruitsGameView},
    {"peeping", 2, "BlockBtn", ViewType::Level02View},
    {"overtime", 3, "BlockBtn", ViewType::Level05View},
    {"carriage", 4, "BlockBtn", ViewType::Level01},
    {"group chat", 1, "Pin_groupchat", ViewType::Level04View},
};

// Beside the hint's card and its button, where only the window mask lies.
constexpr Vec2 kBesideTheCard{540, 1780};

std::string HintText() {
  BaseView* v = ViewManager::GetView(ViewType::HintView);
  Node* n = v ? v->GetNode()->Find("Card/Hint") : nullptr;
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text() : "";
}

std::string TemplateHint(ViewType level) {
  BaseView* v = ViewManager::GetView(level);
  Node* btn = v ? TransformExtensions::GetChildByName(v->GetNode(), "HintBtn", true, true) : nullptr;
  HintButton* h = btn ? btn->GetComponent<HintButton>() : nullptr;
  return h ? h->hint : "";
}

bool HintUp() { return ViewManager::IsViewOpened(ViewType::HintView); }

// Opens the route's level from the map and waits until its start tips have gone and the
// hint button can be tapped.
::testing::AssertionResult Open(test::GameHarness& g, const Route& r) {
  if (!g.ToMap()) return ::testing::AssertionFailure() << "no map";
  PlayerPrefsManager::userData().curLevelIndex = r.savedLevel;
  if (!g.Tap(r.start)) return ::testing::AssertionFailure() << "no " << r.start;
  if (!g.WaitUntil([&] { return g.IsOpen(r.level); }, 6))
    return ::testing::AssertionFailure() << EnumHelper::ToName(r.level) << " did not open";
  if (!g.WaitUntil([&] { return g.IsOpen(ViewType::StartTipsView); }, 4))
    return ::testing::AssertionFailure() << "no start tips";
  if (!g.WaitUntil([&] { return !g.IsOpen(ViewType::StartTipsView); }, 6))
    return ::testing::AssertionFailure() << "the start tips stay";
  g.Wait(1.5);  // what a level slides away after its tips (the overtime's lock screen) is gone
  if (!g.WaitFor("HintBtn", 1)) return ::testing::AssertionFailure() << "no hint button to tap";
  return ::testing::AssertionSuccess();
}

bool OpenHint(test::GameHarness& g) {
  return g.Tap("HintBtn") && g.WaitUntil([] { return HintUp(); }, 1);
}

TEST(HintTest, EveryLevelHasItsOwnHint) {
  std::set<std::string> seen;
  for (const Route& r : kRoutes) {
    SCOPED_TRACE(r.name);
    test::GameHarness g;
    ASSERT_TRUE(Open(g, r));
    std::string hint = TemplateHint(r.level);
    EXPECT_FALSE(hint.empty());
    seen.insert(hint);
  }
  EXPECT_EQ(seen.size(), 5u) << "five levels (two routes to the fruit game), five hints";
}

TEST(HintTest, EachLevelsHintOpensClosesAndPlayGoesOn) {
  for (const Route& r : kRoutes) {
    for (const char* closer : {"its button", "a tap beside it", "the back key"}) {
      SCOPED_TRACE(std::string(r.name) + ", closed by " + closer);
      test::GameHarness g;
      ASSERT_TRUE(Open(g, r));
      ASSERT_TRUE(OpenHint(g));
      g.Wait(0.5);  // popped in
      EXPECT_EQ(HintText(), TemplateHint(r.level));
      EXPECT_TRUE(g.IsOpen(r.level)) << "the level stays beneath";
      const std::string how = closer;
      if (how == "its button") {
        ASSERT_TRUE(g.Tap("OkBtn"));
      } else if (how == "the back key") {
        g.Back();
      } else {
        g.Drive().Press(kBesideTheCard);
        g.Drive().Release();
      }
      ASSERT_TRUE(g.WaitUntil([] { return !HintUp(); }, 1));
      EXPECT_TRUE(g.IsOpen(r.level));
      // Nothing of the hint is left over the level: its button takes taps again.
      ASSERT_TRUE(g.WaitFor("HintBtn", 1));
      EXPECT_TRUE(OpenHint(g)) << "and opens the hint again";
    }
  }
}

TEST(HintTest, TheCarriageStandsStillWhileTheHintIsRead) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  PlayerPrefsManager::userData().curLevelIndex = 4;
  ASSERT_TRUE(g.Tap("BlockBtn"));
  auto* level = static_cast<Level01*>(ViewManager::GetView(ViewType::Level01));
  // The clock runs and the first passenger sets off as the start tips go.
  ASSERT_TRUE(g.WaitUntil([&] { return level->isOpen; }, 3));
  g.Wait(0.2);
  Node* walker = level->Zeriv01->GetNode();
  ASSERT_TRUE(level->Zeriv01->isMove) << "walking towards the sleeper";
  ASSERT_TRUE(OpenHint(g));
  const float clock = level->curTime, x = walker->LocalPosition().x;
  g.Wait(5);
  EXPECT_EQ(level->curTime, clock) << "the countdown waits";
  EXPECT_EQ(walker->LocalPosition().x, x) << "and so does the passenger";
  EXPECT_FALSE(level->isCloseView) << "nobody tripped meanwhile";
  ASSERT_TRUE(g.Tap("OkBtn"));
  ASSERT_TRUE(g.WaitUntil([&] { return !HintUp(); }, 1));
  g.Wait(0.5);
  EXPECT_NEAR(level->curTime, clock + 0.5f, 0.1f) << "the countdown goes on from where it stood";
  EXPECT_NE(walker->LocalPosition().x, x) << "the passenger walks on";
}

TEST(HintTest, AHintEndsWithItsLevel) {
  test::GameHarness g;
  ASSERT_TRUE(Open(g, kRoutes[2]));
  ASSERT_TRUE(OpenHint(g));
  // The level is closed while its hint is up: the map shows, bare.
  ViewManager::CloseView(ViewType::Level02View, false, true);
  ViewManager::OpenView(ViewType::MainView, {});
  g.Wait(0.5);
  EXPECT_FALSE(HintUp());
  EXPECT_TRUE(g.IsOpen(ViewType::MainView));
  EXPECT_TRUE(g.WaitFor("BlockBtn", 1)) << "nothing covers the map";
}

}  // namespace
}  // namespace vz
