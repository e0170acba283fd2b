// The peeping level, played through the real game from the map: leans pressed and dragged
// on the peeping area, timed on game time, Xiaozi's looks read off her skeleton.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/foundation/Time.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "levels/peeping/Level02View.h"
#include "levels/peeping/LongPressBtn.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
using test::EndTipsRemark;
using test::SoundCount;

// Plays the peeping level from the map with a simulated finger and checks what a lean leads to:
// banked seconds, her look, the catch, the question and the two endings. SetUp opens the level,
// caches its view and peeping button, and waits for the start tips to close, so a test body begins
// with input possible. PressAndDrag and StartLean leave the finger down until Release. StartLean
// also stamps leanStart_, from which WaitUntilLeanTime measures. Tests that close and reopen the
// level keep using the cached pointers, so they rely on the same view coming back.
class Level02Test : public ::testing::Test {
 protected:
  explicit Level02Test(test::GameHarness::Options o = {}) : g_(std::move(o)) {}

  void SetUp() override {
    ASSERT_TRUE(g_.ToMap());
    // The block button opens the level this index names, so the index has to be set before the
    // tap.
    PlayerPrefsManager::userData().curLevelIndex = 2;
    ASSERT_TRUE(g_.Tap("BlockBtn"));
    g_.Wait(0.2);
    Bind();
    ToPlaying();
  }
  // A fatal assertion in a helper ends only that helper, so after a failure here SetUp still goes
  // on to ToPlaying. The button search passes true to take in inactive nodes as well.
  void Bind() {
    level_ = static_cast<Level02View*>(ViewManager::GetView(ViewType::Level02View));
    ASSERT_NE(level_, nullptr);
    peep_ = level_->GetNode()->GetComponentInChildren<LongPressBtn>(true);
    ASSERT_NE(peep_, nullptr);
  }
  // The start tips cover the screen for their first seconds.
  void ToPlaying() {
    ASSERT_TRUE(g_.WaitUntil([] { return !ViewManager::IsViewOpened(ViewType::StartTipsView); }, 6));
  }

  Vec2 Area() {
    Vec2 p;
    EXPECT_TRUE(g_.Drive().FindTapPoint("PeepArea", p));
    return p;
  }
  /// Presses on the peeping area and drags `dx` canvas units along x (negative: left).
  void PressAndDrag(float dx) {
    Vec2 p = Area();
    g_.Drive().Press(p);
    // The press gets a frame of its own before the move, so the level sees a finger go down and
    // then travel, not one that lands already displaced.
    g_.Frames(1);
    g_.Drive().Move({p.x + dx, p.y});
    g_.Frames(1);
  }
  /// Leans over and holds for `seconds` of game time from the frame the lean began.
  void StartLean() {
    PressAndDrag(-200);
    ASSERT_TRUE(peep_->IsPeeping());
    leanStart_ = Time::time;
  }
  void Release() {
    g_.Drive().Release();
    g_.Frames(1);
  }
  void Lean(double seconds) {
    StartLean();
    // Release runs one more frame, so the wait is a sixtieth of a second short: Lean(2.2) waits
    // about 2.18 s and the finger is up at 2.2 s. That matters because only a narrow margin
    // separates 2.2 s from her judgement at about 2.5 s.
    g_.Wait(seconds - 1.0 / 60);
    Release();
  }
  /// Waits until `t` seconds after the lean began.
  void WaitUntilLeanTime(double t) { g_.Wait(std::max(0.0, t - (Time::time - leanStart_))); }
  /// After a safe lean: until she has turned back and a fresh lean starts a fresh cycle.
  void WaitForHerToTurnBack() {
    ASSERT_TRUE(g_.WaitUntil([&] { return Look() == "map2faxian3"; }, 3));
  }

  // The animation on track 0 stands for what she is doing. An empty string means there is no
  // animation state or nothing is playing, so a comparison fails instead of crashing.
  std::string Look() const {
    SkeletonAnimationState* s = level_->xiaohongSpine->AnimationState();
    auto e = s ? s->GetCurrent(0) : nullptr;
    return e ? e->AnimationName() : "";
  }
  std::string Label(const char* path) const {
    Node* n = level_->GetNode()->Find(path);
    return n ? n->GetComponent<Text>()->text() : "<none>";
  }
  std::string Tips() const { return Label("Progress/Text"); }
  std::string IconTips() const { return Label("Part1/IconTips/Value"); }
  bool Shown(const char* path) const {
    Node* n = level_->GetNode()->Find(path);
    return n && n->ActiveInHierarchy();
  }
  /// Plays the first part through: three safe leans of 2.2 s bank 2 + 2 + 1.
  void ToSecondPart() {
    for (int i = 0; i < 3; ++i) {
      Lean(2.2);
      // The third lean fills the bank, so the wait for her to turn back is needed only between
      // leans.
      if (i < 2) WaitForHerToTurnBack();
    }
    ASSERT_TRUE(g_.WaitUntil([&] { return Shown("Part2"); }, 3));
    g_.Frames(2);
  }
  // The state every new run must begin in. Tests that reopen the level call this before ToPlaying,
  // so it has to hold while the start tips may still be up.
  void ExpectFreshRun() {
    EXPECT_EQ(Tips(), "偷看成功，0/5");
    EXPECT_EQ(IconTips(), "0/5");
    EXPECT_TRUE(Shown("Part1"));
    EXPECT_FALSE(Shown("Part2"));
    EXPECT_FALSE(Shown("ImageTalk"));
    EXPECT_TRUE(Shown("Part1/Hand")) << "the hint is back";
    EXPECT_TRUE(Shown("Part1/Za/Sit"));
    EXPECT_TRUE(Shown("Part1/Za/Face"));
    EXPECT_FALSE(Shown("Part1/Za/Lean"));
    EXPECT_FALSE(Shown("Part1/Za/LeanSpine"));
    EXPECT_FALSE(peep_->IsPeeping());
    EXPECT_FALSE(peep_->IsFail());
    EXPECT_FLOAT_EQ(peep_->Progress(), 0);
    EXPECT_EQ(level_->targetImage->LocalPosition(), level_->originPos);
    EXPECT_EQ(level_->imageFace->LocalPosition(), level_->originFacePos);
    EXPECT_FLOAT_EQ(level_->imageFace->LocalScale().x, 1);
    EXPECT_EQ(Look(), "map2start");
  }

  test::GameHarness g_;
  Level02View* level_ = nullptr;
  LongPressBtn* peep_ = nullptr;
  double leanStart_ = 0;
};

TEST_F(Level02Test, StartsWithTheGoalAndAFreshFirstPart) {
  ExpectFreshRun();
  EXPECT_EQ(level_->targetImage->LocalPosition().x, 0) << "the lean thresholds count from x = 0";
}

TEST_F(Level02Test, AShortLeanIsSeenButNotCaughtAndBanksOneSecond) {
  StartLean();
  EXPECT_TRUE(Shown("Part1/Za/Lean"));
  EXPECT_TRUE(Shown("Part1/Za/LeanSpine"));
  EXPECT_TRUE(Shown("Part1/PeepingTips"));
  EXPECT_TRUE(Shown("Part1/PeepingEye"));
  EXPECT_FALSE(Shown("Part1/Za/Sit"));
  EXPECT_FALSE(Shown("Part1/Za/Face"));
  EXPECT_FALSE(Shown("Part1/Hand")) << "the hint hides while the finger is down";
  WaitUntilLeanTime(0.45);
  EXPECT_NE(Look(), "map2faxian1");
  WaitUntilLeanTime(0.55);
  EXPECT_EQ(Look(), "map2faxian1") << "she turns to look half a second into the lean";
  EXPECT_EQ(SoundCount("Sound200203"), 1);
  WaitUntilLeanTime(1.2);
  Release();
  EXPECT_EQ(Tips(), "偷看成功，1/5");
  EXPECT_EQ(IconTips(), "1/5") << "the tally shows the bank at once";
  EXPECT_TRUE(Shown("Part1/Za/Sit"));
  EXPECT_TRUE(Shown("Part1/Hand"));
  WaitUntilLeanTime(1.55);
  EXPECT_EQ(Look(), "map2faxian2") << "she holds the look";
  WaitUntilLeanTime(2.55);
  EXPECT_EQ(Look(), "map2faxian3") << "nothing to see: she turns back";
  EXPECT_EQ(SoundCount("Sound200204"), 0);
  EXPECT_FALSE(peep_->IsFail());
}

TEST_F(Level02Test, LeansThatBankNothing) {
  struct Case {
    const char* what;
    float dx;
    // 1.5 s would be enough to bank a second if the drag counted as a lean, so a tally of 0 shows
    // that it did not.
    double hold;
    bool leans;
  } cases[] = {
      {"a drag short of the lean", -60, 1.5, false},
      {"a drag to the right", 200, 1.5, false},
      {"a lean let go within half a second", -200, 0.3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PressAndDrag(c.dx);
    EXPECT_EQ(peep_->IsPeeping(), c.leans);
    g_.Wait(c.hold);
    if (!c.leans) {
      float x = level_->targetImage->LocalPosition().x;
      // A drag of -60 lies within the limits and is matched exactly, while 200 is cut to 70.
      EXPECT_FLOAT_EQ(x, std::clamp(c.dx, -70.0f, 70.0f)) << "the image follows the finger, no further right than 70";
      EXPECT_LT(level_->imageFace->LocalScale().x, 1) << "the face shrinks either way";
    }
    Release();
    EXPECT_EQ(Tips(), "偷看成功，0/5");
    // For the 0.3 s lean this passes the half-second mark at which she would have turned, so it
    // shows that letting go early calls the look off.
    g_.Wait(0.5);
    EXPECT_EQ(Look(), "map2start") << "she never looked";
  }
}

TEST_F(Level02Test, ALeanHeldThroughHerLookIsCaughtForGood) {
  StartLean();
  // 2.45 s and 2.55 s bracket the judgement: still free at the first, caught at the second.
  WaitUntilLeanTime(2.45);
  EXPECT_FALSE(peep_->IsFail());
  WaitUntilLeanTime(2.55);
  EXPECT_EQ(Look(), "map2end");
  EXPECT_EQ(SoundCount("Sound200204"), 1);
  EXPECT_TRUE(peep_->IsFail());
  EXPECT_FALSE(Shown("Part1/Za/LeanSpine"));
  EXPECT_TRUE(Shown("Part1/Za/Lean")) << "he stays caught in the act";
  Release();
  EXPECT_EQ(Tips(), "偷看成功，0/5") << "releasing after being caught banks nothing";
  // Nor does a later lean.
  PressAndDrag(-200);
  EXPECT_FALSE(peep_->IsPeeping());
  // The finger stays down long enough for a full cycle, so a second lean that was wrongly accepted
  // would have had time to bank seconds. The failure remark also appears within this wait.
  g_.Wait(2.5);
  Release();
  EXPECT_EQ(Tips(), "偷看成功，0/5");
  EXPECT_FALSE(Shown("Part2"));
  EXPECT_FALSE(Shown("ImageTalk"));
  EXPECT_EQ(EndTipsRemark(), "我根本什么都没看到！");
  EXPECT_EQ(SoundCount("Sound200412"), 1);
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 5));
  EXPECT_FALSE(g_.IsOpen(ViewType::Level02View));
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 2);
}

TEST_F(Level02Test, TheFailureTipsComeHalfASecondAfterTheCatch) {
  StartLean();
  WaitUntilLeanTime(2.55);
  ASSERT_EQ(Look(), "map2end");
  // The waits end about 3.95 s and 4.15 s after the lean began. With the catch at about 2.5 s, the
  // remark is therefore expected roughly 1.5 s after it, once her glare has had time to play.
  g_.Wait(1.4);
  EXPECT_EQ(EndTipsRemark(), "");
  g_.Wait(0.2);
  EXPECT_EQ(EndTipsRemark(), "我根本什么都没看到！");
}

// Her look begins at 0.5 s and is not called off by the release at 0.7 s. What counts is whether
// he is leaning when she judges, not how long that lean has lasted.
TEST_F(Level02Test, ANewLeanDuringHerLookIsJudgedByThatLook) {
  StartLean();
  WaitUntilLeanTime(0.7);
  Release();
  WaitUntilLeanTime(2.2);
  PressAndDrag(-200);  // 0.3 s before her judgement, well inside the half second
  ASSERT_TRUE(peep_->IsPeeping());
  g_.Wait(0.4);
  EXPECT_TRUE(peep_->IsFail());
  EXPECT_EQ(Look(), "map2end");
  Release();
}

TEST_F(Level02Test, ThreeLeansOfTwoSecondsOpenTheQuestion) {
  std::vector<std::string> tallies;
  for (int i = 0; i < 3; ++i) {
    Lean(2.2);
    tallies.push_back(Tips());
    if (i < 2) WaitForHerToTurnBack();
  }
  // Each 2.2 s lean is worth two whole seconds, so the third would make 4 + 2 = 6 without the cap.
  EXPECT_EQ(tallies, (std::vector<std::string>{"偷看成功，2/5", "偷看成功，4/5", "偷看成功，5/5"}))
      << "the bank stops at 5";
  EXPECT_EQ(IconTips(), "5/5");
  EXPECT_TRUE(Shown("ImageTalk")) << "what he read";
  EXPECT_TRUE(peep_->IsSecondPart());
  // Stamped when the bank fills. The question must open two seconds later, and the extra press in
  // between must not change that.
  double done = Time::time;
  PressAndDrag(-200);
  EXPECT_FALSE(peep_->IsPeeping()) << "no more leaning";
  Release();
  ASSERT_TRUE(g_.WaitUntil([&] { return Shown("Part2"); }, 3));
  EXPECT_NEAR(Time::time - done, 2, 0.05);
  EXPECT_FALSE(Shown("Part1"));
  EXPECT_TRUE(Shown("ImageTalk")) << "the chat stays up beside her question";
  EXPECT_TRUE(Shown("Xiaozi"));
}

TEST_F(Level02Test, TheCleverAnswerWinsOnce) {
  ToSecondPart();
  // Three taps before a frame has passed: the end tips cannot be covering the answers yet.
  ASSERT_TRUE(g_.Tap("AnswerA"));
  ASSERT_TRUE(g_.Tap("AnswerA"));
  ASSERT_TRUE(g_.Tap("AnswerB"));
  g_.Frames(3);
  EXPECT_EQ(SoundCount("Sound200411"), 1);
  EXPECT_NE(Look(), "map2end") << "the trap answer after the clever one counts for nothing";
  EXPECT_EQ(EndTipsRemark(), "嘿嘿，想套路我");
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameSuccessView); }, 5));
  // Leaves time for a second ending to arrive, which would push the saved level past 3.
  g_.Wait(2);
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 3) << "the level moved on once";
  EXPECT_FALSE(g_.IsOpen(ViewType::Level02View));
  EXPECT_EQ(SoundCount("Sound200412"), 0);
}

TEST_F(Level02Test, TheTrapAnswerGetsHerGlareAndLoses) {
  ToSecondPart();
  ASSERT_TRUE(g_.Tap("AnswerB"));
  ASSERT_TRUE(g_.Tap("AnswerB"));
  ASSERT_TRUE(g_.Tap("AnswerA"));
  g_.Frames(1);
  EXPECT_EQ(Look(), "map2end") << "at once";
  EXPECT_EQ(SoundCount("Sound200411"), 0);
  // Together with the frame above, the remark must come between about 1.3 s and 1.6 s after the
  // tap, although the glare itself is immediate.
  g_.Wait(1.3);
  EXPECT_EQ(EndTipsRemark(), "");
  g_.Wait(0.3);
  EXPECT_EQ(EndTipsRemark(), "啊，大意了！");
  EXPECT_EQ(SoundCount("Sound200412"), 1);
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 5));
  g_.Wait(2);
  EXPECT_EQ(SoundCount("Sound200412"), 1) << "one ending";
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 2);
}

// Closes the level with something still pending: her judgement in the first case, the failure tips
// in the second. Each case then reopens the same level, so leftovers of the first would also
// disturb the second.
TEST_F(Level02Test, ClosingDuringALookLeavesNothingBehind) {
  struct Case {
    const char* what;
    double hold;  // how long the lean is held before letting go and closing
  } cases[] = {{"while she looks", 0.7}, {"after she caught him", 2.7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartLean();
    WaitUntilLeanTime(c.hold);
    Release();
    ASSERT_TRUE(g_.Tap("CloseBtn"));
    g_.Frames(2);
    EXPECT_TRUE(g_.IsOpen(ViewType::MainView));
    EXPECT_FALSE(g_.IsOpen(ViewType::Level02View));
    int failSounds = SoundCount("Sound200412");
    // Five seconds outlast both the judgement at about 2.5 s and the failure remark at about 4 s.
    g_.Wait(5);
    EXPECT_FALSE(g_.IsOpen(ViewType::EndTipsView)) << "nothing opens over the map";
    EXPECT_FALSE(g_.IsOpen(ViewType::GameFailView));
    EXPECT_FALSE(g_.IsOpen(ViewType::Level02View));
    EXPECT_EQ(SoundCount("Sound200412"), failSounds);
    ASSERT_TRUE(g_.Tap("Pin_peeping"));
    g_.Wait(0.2);
    ASSERT_TRUE(g_.IsOpen(ViewType::Level02View));
    ExpectFreshRun();
    ToPlaying();
    // No stale judgement from the last run catches a lean of this one.
    Lean(0.4);
    // A 0.4 s lean ends before she would turn, so any catch within these three seconds could only
    // come from an earlier run.
    g_.Wait(3);
    EXPECT_FALSE(peep_->IsFail());
  }
}

TEST_F(Level02Test, AHideMidDragDoesNotShiftTheNextRun) {
  PressAndDrag(-50);
  // Makes sure the image really was displaced when the level was hidden; without that the last
  // check would prove nothing.
  ASSERT_LT(level_->targetImage->LocalPosition().x, -40);
  // The level goes away under the finger (here: the map is opened over it).
  ViewManager::OpenView(ViewType::MainView);
  g_.Frames(1);
  ASSERT_FALSE(g_.IsOpen(ViewType::Level02View));
  Release();
  ASSERT_TRUE(g_.Tap("Pin_peeping"));
  g_.Wait(0.2);
  ExpectFreshRun();
  ToPlaying();
  PressAndDrag(-60);
  // If the next run had taken the displaced position as its origin, the same 60-unit drag would
  // not end at -60.
  EXPECT_FLOAT_EQ(level_->targetImage->LocalPosition().x, -60) << "drags from the scene position";
  Release();
}

TEST_F(Level02Test, AHideMidLeanBanksNothingIntoTheNextRun) {
  Lean(2.2);
  WaitForHerToTurnBack();
  Lean(2.2);
  WaitForHerToTurnBack();
  ASSERT_EQ(Tips(), "偷看成功，4/5");
  StartLean();
  WaitUntilLeanTime(1.2);
  ViewManager::OpenView(ViewType::MainView);  // the level goes away under the finger
  g_.Frames(1);
  Release();  // would have made the fifth second
  ASSERT_TRUE(g_.Tap("Pin_peeping"));
  g_.Wait(0.2);
  ExpectFreshRun();
  // Longer than the two seconds between a full bank and the question, so a question left over from
  // the old run would have opened by now.
  g_.Wait(3);
  EXPECT_FALSE(Shown("Part2")) << "no question opens in the new run";
  EXPECT_FALSE(Shown("ImageTalk"));
  EXPECT_EQ(Tips(), "偷看成功，0/5");
}

TEST_F(Level02Test, RetryFromTheFailureScreenStartsAFreshRun) {
  StartLean();
  WaitUntilLeanTime(2.6);
  Release();
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 6));
  ASSERT_TRUE(g_.Tap("RetryBtn"));
  g_.Wait(0.3);
  ASSERT_TRUE(g_.IsOpen(ViewType::Level02View));
  ExpectFreshRun();
  ToPlaying();
  Lean(1.2);
  EXPECT_EQ(Tips(), "偷看成功，1/5");
}

TEST_F(Level02Test, AGoldChangeShowsAtOnce) {
  // The label is compared with the exact sum, which counts on the new player having no gold.
  PlayerPrefsManager::AddGold(250, "");
  g_.Frames(1);
  EXPECT_EQ(Label("TopBar/Coin/Value"), "250");
}

// The lean is a distance on the canvas, so it takes the same drag in every window.
class Level02WindowTest : public Level02Test, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // Runs while the arguments for the Level02Test base are made, before the parameter base is
  // constructed. That works because both this function and GetParam are static.
  static test::GameHarness::Options Size() {
    test::GameHarness::Options o;
    o.width = GetParam().first;
    o.height = GetParam().second;
    return o;
  }
  Level02WindowTest() : Level02Test(Size()) {}
};

TEST_P(Level02WindowTest, TheLeanBeginsSeventyCanvasUnitsLeft) {
  PressAndDrag(-66);
  EXPECT_FALSE(peep_->IsPeeping());
  // Progress is the drag over 140 units, so 66 gives about 0.47 and the lean at 70 falls on one
  // half. The tolerance of 0.02 equals 2.8 units.
  EXPECT_NEAR(peep_->Progress(), 66.0f / 140, 0.02);
  // Moves to 74 units left of the press point, not 74 further, so it crosses the 70-unit threshold
  // by only 4.
  g_.Drive().Move({Area().x - 74, Area().y});
  g_.Frames(1);
  EXPECT_TRUE(peep_->IsPeeping());
  Release();
}

// The shapes run from narrow to nearly square, so a threshold measured in window pixels would fail
// in at least one of them.
INSTANTIATE_TEST_SUITE_P(Windows, Level02WindowTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}, std::pair{800, 1000}));

}  // namespace
}  // namespace vz
