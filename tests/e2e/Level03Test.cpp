// The fruit game and its intro, played through the real game from the map.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/AudioManager.h"
#include "engine/assets/Assets.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Slider.h"
#include "levels/SpineHelper.h"
#include "levels/fruits/FruitsGameLogic.h"
#include "levels/fruits/FruitsGameView.h"
#include "levels/fruits/Level03View.h"
#include "player/PlayerPrefsManager.h"
#include "support/ErrorLineGuard.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

using Type = FruitsGameLogic::FruitsType;

// Plays the fruit game from the map with a simulated finger and checks dropping, scoring, the
// result window and leaving. ToPlaying opens the game and waits until it takes input and a fruit
// hangs; DropAt, DropAndNext and StackUntil then play on from there. Label, Shown, Fruits and
// HangingX read the live view without null checks, so they need the game on screen. Pointers a
// test takes from View or Logic end with that screen, since closing it destroys the view.
class Level03Test : public ::testing::Test {
 protected:
  // The seed is set before the map opens, so a test gets the same fruits on every run. The check
  // is an EXPECT because fatal assertions return from the function and cannot be used in a
  // constructor.
  Level03Test() {
    Random::Seed(20261224);
    EXPECT_TRUE(g_.ToMap());
  }

  FruitsGameView* View() const { return static_cast<FruitsGameView*>(ViewManager::GetView(ViewType::FruitsGameView)); }
  // Null while the game is not open, which lets Hanging and the waits be polled before the view
  // exists.
  FruitsGameLogic* Logic() const {
    FruitsGameView* v = View();
    return v ? v->GetNode()->GetComponentInChildren<FruitsGameLogic>() : nullptr;
  }
  // Straight to the game from the map's fruit button, until it takes input.
  void ToPlaying() {
    ASSERT_TRUE(g_.Tap("FruitBtn"));
    // IsOpenEnd turns true only after the start tips are gone; a press before that would be
    // ignored.
    ASSERT_TRUE(g_.WaitUntil([&] { return View() && View()->IsOpenEnd; }, 6));
    ASSERT_TRUE(WaitForHangingFruit());
  }
  // A hanging fruit has a static body, and dropping makes it dynamic. So this is false from the
  // drop until the next fruit has been loaded and put in place.
  bool Hanging() const {
    FruitsGameLogic* l = Logic();
    return l && l->curFriuts && l->curFriutsRigidBody && l->curFriutsRigidBody->BodyType() == RigidbodyType2D::Static &&
           !l->IsLoading();
  }
  bool WaitForHangingFruit(double seconds = 8) {
    bool ok = g_.WaitUntil([&] { return Hanging(); }, seconds);
    g_.Wait(0.35);  // the fruit pops in
    return ok;
  }
  // World (centre origin, y up) to the driver's canvas units (top-left origin, y down).
  Vec2 ToDriver(Vec2 world) const {
    // On a canvas of 1000 by 2000, world (0, 300) becomes (500, 700): x moves by half the width,
    // and y is flipped and moved by half the height.
    Vec2 size = ViewManager::GetCanvasSize();
    return {world.x + size.x / 2, size.y / 2 - world.y};
  }
  float HangingX() const { return Logic()->curFriuts->Position().x; }
  // Drags the hanging fruit to world x and lets go high up, as a player does.
  void DropAt(float x) {
    Vec2 start = ToDriver({0, 300});
    g_.Drive().Press(start);
    g_.Frames(2);
    // The fruit travels 0.9 units for each unit of the finger, so the drag is lengthened to match:
    // to move the fruit by 90 the finger goes 100. A target outside the field ends at its edge.
    float dx = (x - HangingX()) / 0.9f;
    // Six moves with a frame after each make a real drag, not one jump.
    for (int i = 1; i <= 6; ++i) {
      g_.Drive().Move({start.x + dx * i / 6.0f, start.y});
      g_.Frames(1);
    }
    g_.Drive().Release();
    g_.Frames(2);
  }
  // Drops and waits until the next fruit hangs.
  bool DropAndNext(float x) {
    DropAt(x);
    return WaitForHangingFruit();
  }
  std::vector<Node*> Fruits() const {
    // Holds the hanging fruit as well as the dropped ones, in child order, so front() is the
    // oldest. Nodes already marked as destroyed may still be in the child list and are left out.
    std::vector<Node*> out;
    Node* root = Logic()->fruitsRoot;
    for (int i = 0; i < root->ChildCount(); ++i)
      if (!root->GetChild(i)->IsDestroyed()) out.push_back(root->GetChild(i));
    return out;
  }
  std::string Label(const char* path) const { return View()->GetNode()->Find(path)->GetComponent<Text>()->text(); }
  bool Shown(const char* path) const { return View()->GetNode()->Find(path)->ActiveInHierarchy(); }
  // Walks the whole scene, not just the view manager's records, so it also finds a duplicate
  // screen the manager no longer knows about. The visitor returns false to let the walk go on past
  // a match.
  int CountNodesNamed(const std::string& name) const {
    int n = 0;
    for (auto& root : Scene::Get().Roots())
      root->VisitDepthFirst([&](const Node& node) {
        if (node.Name() == name && !node.IsDestroyed()) ++n;
        return false;
      });
    return n;
  }
  // Holds the button while the dropped fruit lands, and lets go in the frame after the next
  // fruit was asked for: the click comes before the template arrives.
  void ReleaseOnWhileLoading(const char* button) {
    Vec2 p;
    ASSERT_TRUE(g_.Drive().FindTapPoint(button, p));
    g_.Drive().Press(p);
    g_.Frames(1);
    // Loading starts once the dropped fruit has been dealt with, so the caller must have dropped
    // one just before. The button is held meanwhile, and only the release makes the click.
    ASSERT_TRUE(g_.WaitUntil([&] { return Logic()->IsLoading(); }, 6)) << "the next fruit is on its way";
    // The dropped fruit has already been counted, so a restart has a score to clear.
    ASSERT_GT(Logic()->curScore, 0);
    g_.Drive().Release();
    g_.Frames(1);
  }
  // Stacks fruits near the plate's middle until the total reaches `score` (or gives up).
  bool StackUntil(int score, int maxDrops = 30) {
    float centre = Logic()->spawnPosition->Position().x;
    // Goes round five places about the middle: centre, 120 left, 120 right, 60 left, 60 right.
    // This builds a broad pile that is less likely to topple than a single column.
    float offsets[] = {0, -120, 120, -60, 60};
    for (int i = 0; i < maxDrops && Logic()->curScore < score && !Logic()->gameEnd; ++i) {
      DropAt(centre + offsets[i % 5]);
      // Reaching the top score ends the game and no further fruit comes, so waiting for a hanging
      // fruit alone would run into the timeout.
      if (!g_.WaitUntil([&] { return Hanging() || Logic()->gameEnd; }, 8)) return false;
      if (!Logic()->gameEnd) g_.Wait(0.35);
    }
    // A recount after a fall-out counts the fruit still in the air; it lands before this ends.
    g_.WaitUntil([&] { return Hanging() || Logic()->gameEnd; }, 8);
    // The score is read again here, since a fruit may have fallen out after the loop ended.
    return Logic()->curScore >= score;
  }

  test::GameHarness g_;
};

TEST_F(Level03Test, ContinueOpensTheIntroThenTheGameThroughAWhiteFlash) {
  ASSERT_EQ(PlayerPrefsManager::GetLevel(), 1) << "a new player starts at the fruit game";
  ASSERT_TRUE(g_.Tap("BlockBtn"));
  ASSERT_TRUE(g_.WaitUntil([] { return ViewManager::IsViewOpened(ViewType::Level03View); }, 1));
  auto* intro = static_cast<Level03View*>(ViewManager::GetView(ViewType::Level03View));
  Image* flash = intro->GetNode()->Find("Image")->GetComponent<Image>();
  // At one second the intro is still playing and the flash is clear. The checks after it follow
  // the order of the hand-over: request, fade to white, game view, intro gone.
  g_.Wait(1);
  EXPECT_FALSE(intro->FruitsGameRequested()) << "the intro animation plays first";
  EXPECT_LT(flash->Alpha(), 0.01f);
  ASSERT_TRUE(g_.WaitUntil([&] { return intro->FruitsGameRequested(); }, 4));
  g_.Wait(0.15);
  EXPECT_GT(flash->Alpha(), 0.5f) << "fading to white";
  ASSERT_TRUE(g_.WaitUntil([&] { return View() != nullptr; }, 1));
  g_.Frames(2);
  EXPECT_EQ(ViewManager::GetView(ViewType::Level03View), nullptr) << "the play field closed the intro for good";
  EXPECT_EQ(CountNodesNamed("Level03View"), 0);
  // The game starts under a white mask of its own, so the change of screens happens behind white
  // on both sides.
  Image* mask = View()->GetNode()->Find("PlayField/Mask")->GetComponent<Image>();
  g_.Wait(0.2);
  EXPECT_LT(mask->Alpha(), 0.01f) << "the game's own white mask fades out";
  EXPECT_TRUE(g_.IsOpen(ViewType::StartTipsView));
  EXPECT_FALSE(View()->IsOpenEnd) << "no input while the tips show";
  ASSERT_TRUE(g_.WaitUntil([&] { return View()->IsOpenEnd; }, 5));
  EXPECT_FALSE(g_.IsOpen(ViewType::StartTipsView));
}

TEST(Level03BrokenIntro, AnIntroWhoseAnimationCannotPlayStillLeadsToTheGame) {
  test::GameHarness g;
  std::string json;
  ASSERT_TRUE(
      Assets::ReadFile(std::string(VZ_TEST_ASSET_DIR) + "/Views/Level03View/Prefabs/Level03View.prefab.json", json));
  const std::string from = "Spine/fruits_intro.skel.json";
  // Replacing at npos would throw, so a renamed skeleton must stop the test here with a clear
  // failure.
  ASSERT_NE(json.find(from), std::string::npos);
  json.replace(json.find(from), from.size(), "Spine/no_such_intro.skel.json");
  // The altered view goes into this harness's own assets before the map opens, so the game loads
  // it in place of the real one.
  g.WriteView(ViewType::Level03View, json);
  test::ExpectErrorLines();  // the missing skeleton is reported
  ASSERT_TRUE(g.ToMap());
  ASSERT_TRUE(g.Tap("BlockBtn"));
  // Less than the time allowed for the normal intro and its fade: with no animation to wait for,
  // the game should come soon.
  EXPECT_TRUE(g.WaitUntil([] { return ViewManager::GetView(ViewType::FruitsGameView) != nullptr; }, 3));
  g.Frames(2);
  EXPECT_EQ(ViewManager::GetView(ViewType::Level03View), nullptr);
}

TEST_F(Level03Test, TheFruitButtonOpensTheGameWithoutTheIntro) {
  ToPlaying();
  EXPECT_FALSE(g_.IsOpen(ViewType::Level03View));
  EXPECT_EQ(Label("PlayField/Hud/PricePanel/Price"), "水果价格 <color=red>0</color><color=#00ff00>/11</color> 元");
  EXPECT_EQ(View()->bossSpine->CurStateName(), "animation01");
  EXPECT_EQ(Fruits().size(), 1u) << "one fruit hangs";
}

// The second press comes a frame after the first, at the same point, whatever is on screen there
// by then. The point is looked up only once for that reason.
TEST_F(Level03Test, DoubleTapsOnTheMapMakeOneIntroAndOneGame) {
  Vec2 p;
  ASSERT_TRUE(g_.Drive().FindTapPoint("BlockBtn", p));
  g_.Drive().Press(p);
  g_.Drive().Release();
  g_.Frames(1);
  g_.Drive().Press(p);
  g_.Drive().Release();
  g_.Frames(3);
  EXPECT_EQ(CountNodesNamed("Level03View"), 1);
  // Twelve seconds cover the intro, the flash and the start tips.
  ASSERT_TRUE(g_.WaitUntil([&] { return View() && View()->IsOpenEnd; }, 12));
  EXPECT_EQ(CountNodesNamed("Level03View"), 0) << "no second intro left on screen";
  EXPECT_EQ(CountNodesNamed("FruitsGameView"), 1);
}

TEST_F(Level03Test, TwoOpensWhileTheTemplateLoadsMakeOneScreen) {
  // What a double tap on a slow device amounts to: the second open comes before the load.
  ViewManager::OpenView(ViewType::Level03View, {});
  ViewManager::OpenView(ViewType::Level03View, {});
  g_.Frames(3);
  EXPECT_EQ(CountNodesNamed("Level03View"), 1);
  ASSERT_TRUE(g_.WaitUntil([&] { return View() && View()->IsOpenEnd; }, 12));
  EXPECT_EQ(CountNodesNamed("Level03View"), 0) << "no second intro left on screen";
}

TEST_F(Level03Test, TheFirstFruitsFollowTheOpeningThenNoTypeRepeats) {
  ToPlaying();
  float x = Logic()->spawnPosition->Position().x;
  for (int i = 0; i < 10; ++i) {
    DropAt(x - 600);  // off the plate: each falls out and the next one comes
    ASSERT_TRUE(WaitForHangingFruit()) << "fruit " << i;
  }
  const std::vector<Type>& h = Logic()->SpawnHistory();
  // Guards the indexing of the first three entries below.
  ASSERT_GE(h.size(), 10u);
  EXPECT_EQ((std::vector<Type>{h[0], h[1], h[2]}), (std::vector<Type>{Type::WATERMELON, Type::ORANGE, Type::APPLE}));
  // Starts at 3, so the first free pick is also compared with the last fruit of the fixed opening.
  for (size_t i = 3; i < h.size(); ++i) EXPECT_NE(h[i], h[i - 1]) << "spawn " << i;
  EXPECT_EQ(Logic()->curScore, 0) << "nothing stayed on the plate";
}

TEST_F(Level03Test, DraggingPastEitherEdgeHoldsTheFruitAtTheEdge) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  Vec2 start = ToDriver({0, 300});
  g_.Drive().Press(start);
  g_.Frames(2);
  float y = l->curFriuts->Position().y;
  for (int i = 1; i <= 10; ++i) {
    // The finger also sinks 40 units per step, so a fruit that followed it vertically would be
    // found out by the height check.
    g_.Drive().Move({start.x - 300.0f * i, start.y + 40.0f * i});
    g_.Frames(1);
  }
  EXPECT_FLOAT_EQ(HangingX(), l->FieldLeft());
  EXPECT_FLOAT_EQ(l->curFriuts->Position().y, y) << "the fruit never moves up or down";
  for (int i = 1; i <= 20; ++i) {
    g_.Drive().Move({start.x - 3000.0f + 400.0f * i, start.y});
    g_.Frames(1);
  }
  EXPECT_FLOAT_EQ(HangingX(), l->FieldRight());
  // The release is made low down, where it does not drop the fruit, so the test ends without
  // starting another spawn.
  g_.Drive().Move(ToDriver({0, -900}));
  g_.Frames(1);
  g_.Drive().Release();
  g_.Frames(2);
}

TEST_F(Level03Test, AReleaseLowDownLeavesTheFruitHangingAndOneHigherDropsIt) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  Vec2 size = ViewManager::GetCanvasSize();
  Vec2 low{size.x / 2, size.y * 0.92f};  // within the bottom 15 %
  g_.Drive().Press(low);
  g_.Frames(2);
  g_.Drive().Release();
  g_.Frames(2);
  EXPECT_EQ(l->curFriutsRigidBody->BodyType(), RigidbodyType2D::Static);
  EXPECT_TRUE(l->isSpawn);
  // The limit lies at 85 % of the canvas height: 0.92 is below it and leaves the fruit alone, 0.80
  // is above it and drops.
  Vec2 high{size.x / 2, size.y * 0.80f};
  g_.Drive().Press(high);
  g_.Frames(2);
  g_.Drive().Release();
  g_.Frames(2);
  EXPECT_EQ(l->curFriutsRigidBody->BodyType(), RigidbodyType2D::Dynamic);
  EXPECT_FALSE(l->isSpawn);
  EXPECT_FALSE(l->line->ActiveSelf()) << "the guide line goes with the drop";
}

TEST_F(Level03Test, APressThatStartsOnAButtonNeitherDragsNorDrops) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  float x = HangingX();
  Vec2 p;
  ASSERT_TRUE(g_.Drive().FindTapPoint("RetryBtn", p));
  g_.Drive().Press(p);
  g_.Frames(2);
  // The finger leaves the button and lets go over the open field, where the same release would
  // drop a fruit if the press had begun there.
  g_.Drive().Move({p.x - 400, p.y + 500});
  g_.Frames(2);
  g_.Drive().Release();
  g_.Frames(2);
  EXPECT_FLOAT_EQ(HangingX(), x);
  EXPECT_EQ(l->curFriutsRigidBody->BodyType(), RigidbodyType2D::Static);
}

TEST_F(Level03Test, APressHeldWhileTheNextFruitLoadsDoesNotMakeItJump) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  // Dropped 60 units off the middle, so the next fruit appearing at the spawn position can be told
  // from one that kept the old x.
  DropAt(l->spawnPosition->Position().x - 60);
  // Pressed at once, far to the left, and held until the next fruit hangs.
  Vec2 held = ToDriver({-400, 300});
  g_.Drive().Press(held);
  ASSERT_TRUE(WaitForHangingFruit());
  float x = HangingX();
  EXPECT_FLOAT_EQ(x, l->spawnPosition->Position().x) << "it hangs where it appeared";
  g_.Drive().Move({held.x + 100, held.y});
  g_.Frames(1);
  // The finger moved 100 and the fruit moves 0.9 of that, so 90. Had the drag been measured from
  // where the press began relative to the fruit, it would have leapt left.
  EXPECT_NEAR(HangingX(), x + 90, 0.5f) << "then follows the finger from where it is";
  g_.Drive().Release();
}

TEST_F(Level03Test, TheGuideLineReachesThePileTopOrTheFieldBottom) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  float centre = l->spawnPosition->Position().x;
  ASSERT_TRUE(DropAndNext(centre));  // the watermelon lies on the plate
  // The first child is the fruit just dropped; the one now hanging was added after it.
  Node* melon = Fruits().front();
  g_.Frames(2);
  float top = melon->Position().y + 60;  // well above the plate, on the melon
  EXPECT_GT(l->colliderHight, top) << "the line stops on the melon, not on the plate";
  EXPECT_LT(l->colliderHight, l->line->Position().y);
  float lineH = l->line->SizeDelta().y;
  // The line hangs from its own position down to the height found below it, so its length is the
  // difference of the two.
  EXPECT_NEAR(lineH, l->line->Position().y - l->colliderHight, 1.0f);
  // Off the plate there is nothing below: the line reaches the field's bottom.
  Vec2 start = ToDriver({0, 300});
  g_.Drive().Press(start);
  g_.Frames(2);
  // Far more than the field is wide on that side, so the fruit is held at the left edge, clear of
  // the plate and the melon.
  g_.Drive().Move({start.x - 2000, start.y});
  g_.Frames(2);
  EXPECT_FLOAT_EQ(l->colliderHight, l->FieldBottom());
  g_.Drive().Move(ToDriver({0, -900}));
  g_.Frames(1);
  g_.Drive().Release();
}

TEST_F(Level03Test, ThePileComesToRestWithoutJitter) {
  ToPlaying();
  ASSERT_TRUE(StackUntil(Logic()->passScore));
  g_.Wait(3);  // the last fruit lands and the pile settles
  std::vector<Node*> pile = Fruits();
  // The hanging fruit is taken out, because a static body would pass the checks without proving
  // anything.
  pile.erase(std::remove(pile.begin(), pile.end(), Logic()->curFriuts), pile.end());
  ASSERT_GE(pile.size(), 4u);
  std::vector<Vec3> before;
  for (Node* f : pile) before.push_back(f->Position());
  g_.Wait(2);
  for (size_t i = 0; i < pile.size(); ++i) {
    // Position and speed catch different faults: a slow slide shows as distance over the two
    // seconds, while shaking on the spot shows only as speed.
    EXPECT_LT(Vec3::Distance(pile[i]->Position(), before[i]), 1.0f) << pile[i]->Name() << " creeps";
    EXPECT_LT(pile[i]->GetComponent<Rigidbody2D>()->Velocity().Length(), 2.0f) << pile[i]->Name() << " jitters";
  }
}

TEST_F(Level03Test, ReachingTheTopScoreShowsTheFlourishThenAWonResult) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  l->maxScore = 12;  // a short game; the pile is the real one
  ASSERT_TRUE(StackUntil(12));
  ASSERT_TRUE(l->gameEnd);
  EXPECT_TRUE(Shown("PlayField/Boss/Flourish")) << "at once";
  EXPECT_EQ(View()->bossSpine->CurStateName(), "animation03");
  int spawns = l->SpawnCount();
  // This wait and the next end 1.8 s and 2.1 s after the win, on either side of the two-second
  // delay.
  g_.Wait(1.8);
  EXPECT_FALSE(View()->ResultShown()) << "the result comes 2 s later";
  g_.Wait(0.3);
  ASSERT_TRUE(View()->ResultShown());
  EXPECT_EQ(l->SpawnCount(), spawns) << "no further fruit";
  EXPECT_EQ(Label("PlayField/ResultWindow/Panel/Info"), "建筑学大师就是我");
  EXPECT_EQ(Label("PlayField/ResultWindow/Panel/ResultBtn/Label"), "好 耶");
  EXPECT_EQ(Label("PlayField/ResultWindow/Panel/Price"), std::to_string(l->curScore));
  EXPECT_TRUE(Shown("PlayField/ResultWindow/Panel/WinIcon"));
  EXPECT_FALSE(Shown("PlayField/ResultWindow/Panel/LostIcon"));
  // Two taps reaching the button before the screen is gone.
  FruitsGameView* v = View();
  // Called directly, because a second tap through the driver could find the button already gone.
  // The first call must advance the level and the second must not.
  v->ToNextLevel();
  v->ToNextLevel();
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameSuccessView); }, 2));
  g_.Frames(3);
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 2) << "advanced once";
  // The view is destroyed by now, so v and l must not be used from here on.
  EXPECT_EQ(View(), nullptr) << "the screen closed with clean-up";
}

TEST_F(Level03Test, AFruitFallingOutAfterTheWinDoesNotUndoIt) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  // Lowers the top score to the pass score, so the shortest winning pile ends the game.
  l->maxScore = l->passScore;
  ASSERT_TRUE(StackUntil(l->maxScore));
  ASSERT_TRUE(l->gameEnd);
  int score = l->curScore, spawns = l->SpawnCount();
  Node* f = Fruits().front();
  // Puts the fruit 100 units below the height at which fruits count as fallen out, without waiting
  // for physics to carry it there. The wait after it outlasts the two-second delay of the result.
  f->SetPosition({f->Position().x, l->FallOutY() - 100, 0});
  g_.Wait(2.5);
  ASSERT_TRUE(View()->ResultShown());
  EXPECT_TRUE(View()->isWin);
  EXPECT_EQ(l->curScore, score) << "the total is frozen at the end";
  EXPECT_EQ(l->SpawnCount(), spawns);
}

TEST_F(Level03Test, CheckingOutBelowThePassScoreLoses) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  ASSERT_TRUE(DropAndNext(l->spawnPosition->Position().x));
  int score = l->curScore;
  ASSERT_GT(score, 0);
  // One watermelon must be worth something but less than a pass, or checking out here would not be
  // a loss.
  ASSERT_LT(score, l->passScore);
  ASSERT_TRUE(g_.Tap("CheckoutBtn"));
  // Checking out shows the result within two frames, without the two-second flourish that follows
  // the top score.
  g_.Frames(2);
  ASSERT_TRUE(View()->ResultShown());
  EXPECT_EQ(Label("PlayField/ResultWindow/Panel/Info"), "都是亏本卖给你的呀!");
  EXPECT_EQ(Label("PlayField/ResultWindow/Panel/ResultBtn/Label"), "亏大了");
  EXPECT_TRUE(Shown("PlayField/ResultWindow/Panel/LostIcon"));
  EXPECT_FALSE(Shown("PlayField/ResultWindow/Panel/WinIcon"));
  EXPECT_EQ(View()->bossSpine->CurStateName(), "animation01");
  ASSERT_TRUE(g_.Tap("ResultBtn"));
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 2));
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 1);
}

TEST_F(Level03Test, CheckingOutBetweenPassAndTopScoreWins) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  ASSERT_TRUE(StackUntil(l->passScore));
  // The test needs a total from the pass score up to, but not including, the top score. At the top
  // the game would already have ended by itself.
  ASSERT_LT(l->curScore, l->maxScore);
  EXPECT_EQ(View()->bossSpine->CurStateName(), "animation02");
  EXPECT_EQ(Label("PlayField/Hud/PricePanel/Price"),
            "水果价格 <color=#00ff00>" + std::to_string(l->curScore) + "</color><color=#00ff00>/11</color> 元");
  ASSERT_TRUE(g_.Tap("CheckoutBtn"));
  g_.Frames(2);
  EXPECT_TRUE(View()->isWin);
  EXPECT_FALSE(Shown("PlayField/Boss/Flourish")) << "the flourish is for the top score";
}

TEST_F(Level03Test, AFruitPushedOffThePileLowersTheTotalAndTheMood) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  ASSERT_TRUE(StackUntil(l->passScore));
  ASSERT_EQ(View()->bossSpine->CurStateName(), "animation02");
  int before = l->curScore;
  // The heaviest, most valuable fruit is knocked off the side and falls out.
  Node* melon = nullptr;
  for (Node* f : Fruits())
    if (f->Name().find("watermelon") != std::string::npos) melon = f;
  ASSERT_NE(melon, nullptr);
  auto* rb = melon->GetComponent<Rigidbody2D>();
  // Throws the melon to the right and slightly up, so it clears its neighbours instead of pushing
  // against them.
  rb->SetVelocity({2500, 600});
  ASSERT_TRUE(g_.WaitUntil([&] { return l->curScore < before; }, 4));
  EXPECT_EQ(l->curScore, l->CountScore());
  // The total may still be a pass after the loss, depending on what the pile was worth and what
  // else fell, so the lower mood and red price are checked only when it is not.
  if (l->curScore < l->passScore) {
    EXPECT_EQ(View()->bossSpine->CurStateName(), "animation01");
    EXPECT_EQ(Label("PlayField/Hud/PricePanel/Price").find("水果价格 <color=red>"), 0u);
  }
}

TEST_F(Level03Test, RetryWhileAFruitLoadsLeavesExactlyOneHangingFruit) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  DropAt(l->spawnPosition->Position().x);
  ReleaseOnWhileLoading("RetryBtn");
  ASSERT_TRUE(WaitForHangingFruit());
  // Gives the template requested before the retry time to arrive; if it were still accepted, a
  // second fruit would hang by now.
  g_.Wait(1);
  std::vector<Node*> fruits = Fruits();
  ASSERT_EQ(fruits.size(), 1u);
  EXPECT_EQ(fruits[0], l->curFriuts);
  EXPECT_EQ(l->curScore, 0);
  EXPECT_EQ(Label("PlayField/Hud/PricePanel/Price"), "水果价格 <color=red>0</color><color=#00ff00>/11</color> 元");
}

TEST_F(Level03Test, RetryAfterTheEndDoesNothing) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  ASSERT_TRUE(DropAndNext(l->spawnPosition->Position().x));
  ASSERT_TRUE(g_.Tap("CheckoutBtn"));
  g_.Frames(2);
  size_t fruits = Fruits().size();
  int spawns = l->SpawnCount();
  // Calls the handler directly, so its own check of the ended game is tested, whether or not the
  // button can still be reached.
  l->ReTry(nullptr);
  g_.Frames(3);
  EXPECT_EQ(Fruits().size(), fruits);
  EXPECT_EQ(l->SpawnCount(), spawns);
}

TEST_F(Level03Test, BackToTheMapWhileAFruitLoadsLeavesNothingBehind) {
  ToPlaying();
  FruitsGameLogic* l = Logic();
  DropAt(l->spawnPosition->Position().x);
  ReleaseOnWhileLoading("BackBtn");
  // The load that was under way when the screen closed has time to finish, and must neither bring
  // the view back nor touch the destroyed one.
  g_.Wait(1);
  EXPECT_TRUE(g_.IsOpen(ViewType::MainView));
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(CountNodesNamed("FruitsGameView"), 0);
  // The static pointer has to be cleared on closing, or the next visit would start with a pointer
  // to a destroyed view.
  EXPECT_EQ(FruitsGameView::instance, nullptr);
  // And a new visit starts from scratch.
  ToPlaying();
  EXPECT_EQ(Logic()->curScore, 0);
  EXPECT_EQ(Fruits().size(), 1u);
}

TEST(Level03MissingFruit, AMissingFruitTemplateIsLoggedAndAnotherFruitHangs) {
  // The game's folder with every fruit but the watermelon, which the opening asks for first.
  Random::Seed(5);
  test::GameHarness g;
  namespace fs = std::filesystem;
  fs::path real = fs::path(VZ_TEST_ASSET_DIR) / "Views/FruitsGameView";
  fs::path mine = fs::path(g.AssetsDir()) / "Views/FruitsGameView";
  // Removes the single entry at this path; if it is a link, its target stays. A real folder is
  // then built in its place, so leaving out one fruit does not affect the shared assets.
  fs::remove(mine);
  fs::create_directories(mine / "Prefabs/Fruits");
  fs::copy_file(real / "Prefabs/FruitsGameView.prefab.json", mine / "Prefabs/FruitsGameView.prefab.json");
  for (auto& e : fs::directory_iterator(real / "Prefabs/Fruits"))
    if (e.path().filename() != "gk3_watermelon.prefab.json")
      fs::copy_file(e.path(), mine / "Prefabs/Fruits" / e.path().filename());
  test::ExpectErrorLinesStartingWith("水果预设不存在");
  // Starts before the map opens, so the error is captured however early the template is asked for.
  LogCapture log;
  ASSERT_TRUE(g.ToMap());
  ASSERT_TRUE(g.Tap("FruitBtn"));
  auto logic = [] {
    BaseView* v = ViewManager::GetView(ViewType::FruitsGameView);
    return v ? v->GetNode()->GetComponentInChildren<FruitsGameLogic>() : nullptr;
  };
  ASSERT_TRUE(g.WaitUntil([&] { return logic() && logic()->curFriuts; }, 3)) << "the game goes on with another fruit";
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "水果预设不存在: Views/FruitsGameView/Prefabs/Fruits/gk3_watermelon.prefab.json"));
  // The history keeps the type that was asked for even though its template failed to load, while
  // curType names the fruit that really hangs.
  EXPECT_EQ(logic()->SpawnHistory().front(), Type::WATERMELON);
  EXPECT_NE(logic()->curType, Type::WATERMELON);
  EXPECT_EQ(logic()->fruitsRoot->ChildCount(), 1);
}

TEST_F(Level03Test, ThePriceTextAndTheBossMood) {
  ToPlaying();
  FruitsGameView* v = View();
  v->SetCurFruitsPrice(7, 10);
  EXPECT_EQ(Label("PlayField/Hud/PricePanel/Price"), "水果价格 <color=red>7</color><color=#00ff00>/10</color> 元");
  // The target is the plain ratio, 7 / 10. For 12 / 10 it would be 1.2, and the slider holds at 1.
  EXPECT_FLOAT_EQ(v->targetValue, 0.7f);
  v->SetCurFruitsPrice(12, 10);
  EXPECT_EQ(Label("PlayField/Hud/PricePanel/Price"), "水果价格 <color=#00ff00>12</color><color=#00ff00>/10</color> 元");
  g_.Wait(1);
  EXPECT_FLOAT_EQ(v->slider->value(), 1.0f) << "the slider stops at its end";
  // Dividing zero by zero would give NaN, which would then spread into the slider.
  v->SetCurFruitsPrice(0, 0);
  EXPECT_TRUE(std::isfinite(v->targetValue));
  v->SetBossAnimation(2);
  // The track entry identifies one start of an animation, so an unchanged entry after half a
  // second means the second call left it running.
  auto entry = v->bossSpine->TrackEntry();
  g_.Wait(0.5);
  v->SetBossAnimation(2);
  EXPECT_EQ(v->bossSpine->TrackEntry(), entry) << "not restarted";
}

// The wall and the guide line's dashes drift at their speed, in whole screen pixels, on
// every screen: a frame between two steps leaves them as they were.
struct DriftCase {
  int width, height;
};

// Has its own harness and does not build on Level03Test, whose harness is made with default
// options and could not take the screen size.
class Level03DriftTest : public ::testing::TestWithParam<DriftCase> {
 protected:
  Level03DriftTest() : g_(test::GameHarness::Options{.width = GetParam().width, .height = GetParam().height}) {}
  test::GameHarness g_;
};

TEST_P(Level03DriftTest, TheWallAndTheDashesDriftInWholePixelsAtTheirSpeed) {
  ASSERT_TRUE(g_.ToMap());
  ASSERT_TRUE(g_.Tap("FruitBtn"));
  auto view = [] { return static_cast<FruitsGameView*>(ViewManager::GetView(ViewType::FruitsGameView)); };
  ASSERT_TRUE(g_.WaitUntil([&] { return view() && view()->IsOpenEnd; }, 6));
  FruitsGameLogic* l = view()->GetNode()->GetComponentInChildren<FruitsGameLogic>();
  ASSERT_TRUE(g_.WaitUntil([&] { return l->curFriuts && !l->IsLoading(); }, 8));
  ASSERT_TRUE(l->background && l->lineRawImage);
  g_.Frames(1);
  ASSERT_TRUE(l->line->ActiveSelf());
  // Screen pixels one texture repeat is tall: the wall fills the screen once; the dashes
  // repeat every kLineRepeat canvas units.
  const float perUnit = static_cast<float>(GetParam().height) / ViewManager::GetCanvasSize().y;
  const float wallTall = static_cast<float>(GetParam().height);
  const float dashTall = FruitsGameLogic::kLineRepeat * std::fabs(l->line->LossyScale().y) * perUnit;
  struct Track {
    const char* what;
    RawImage* image;
    float tall, speed;
    float last = 0, travelled = 0;
    int moves = 0;
  };
  Track tracks[] = {{"wall", l->background, wallTall, FruitsGameLogic::kBackgroundSpeed},
                    {"dashes", l->lineRawImage, dashTall, FruitsGameLogic::kLineSpeed}};
  // The images have already drifted by now, so travel is measured from here and not from zero.
  for (Track& t : tracks) t.last = t.image->uvRect().y;
  const int frames = 240;
  double seconds = 0;
  for (int i = 0; i < frames; ++i) {
    g_.Frames(1);
    // Adds up the time each frame really took, so the expected distance does not depend on an
    // assumed frame rate.
    seconds += Time::deltaTime;
    for (Track& t : tracks) {
      float y = t.image->uvRect().y;
      // The uv offset is a fraction of one repeat: on a wall 960 pixels tall, an offset of 0.25 is
      // 240 pixels, a whole number as required.
      float pixels = y * t.tall;
      EXPECT_NEAR(pixels, std::round(pixels), 0.01f) << t.what << " between pixels at frame " << i;
      float step = y - t.last;
      // For example, from 0.99 to 0.01 the difference is -0.98, which becomes a step of 0.02. A
      // drift in the wrong direction would turn into a step of nearly a whole repeat and fail the
      // next check.
      if (step < 0) step += 1;  // past one whole repeat
      EXPECT_LE(step * t.tall, 1.01f) << t.what << " jumps at frame " << i;
      t.moves += step > 0;
      t.travelled += step;
      t.last = y;
    }
  }
  for (Track& t : tracks) {
    // Rounding to whole pixels can leave the picture up to a pixel away from the exact distance,
    // so the tolerance is one pixel expressed as a fraction of the repeat.
    EXPECT_NEAR(t.travelled, t.speed * seconds, 1.01f / t.tall) << t.what << " drifts at its speed";
    // A small screen steps every few frames; the frames between leave the picture alone.
    EXPECT_LT(t.moves, frames) << t.what << " changes every frame";
    // Without this a picture that never moved would satisfy the pixel and jump checks.
    EXPECT_GT(t.moves, 0) << t.what << " stands still";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Level03DriftTest,
                         ::testing::Values(DriftCase{540, 960}, DriftCase{1080, 1920}, DriftCase{1080, 2340}),
                         [](const auto& param) {
                           // Names each case by its size, such as 540x960, so a failure tells
                           // which screen it was. Test names may hold only letters, digits and
                           // underscores, hence the letter x.
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace vz
