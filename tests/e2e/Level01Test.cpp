// The carriage level, played through the real game from the map.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/TransformExtensions.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "levels/carriage/Level01.h"
#include "levels/carriage/PressBtn.h"
#include "levels/carriage/ZerivTrigger.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
using test::EndTipsRemark;
using test::SoundCount;

// Plays the level to its ends by success, time-out, trip and leaving, and reads the level's own
// fields beside its labels, the sounds played and the views open. The constructor leaves the level
// open under its start tips, ToRunning waits until the clock runs, and PressWake and ReleaseWake
// then hold and let go the button. Waits and frame steps on the shared harness move the game on
// between checks. level_ is fetched once and kept through a retry or a comeback.
class Level01Test : public ::testing::Test {
 protected:
  Level01Test() {
    // EXPECT, because googletest's ASSERT macros cannot be used in a constructor. The body runs on
    // after a failure, so ToRunning checks level_ for null.
    EXPECT_TRUE(g_.ToMap());
    // The main button opens the level that is saved, so 4 must be set before the tap.
    PlayerPrefsManager::userData().curLevelIndex = 4;
    EXPECT_TRUE(g_.Tap("BlockBtn"));
    g_.Wait(0.2);
    level_ = static_cast<Level01*>(ViewManager::GetView(ViewType::Level01));
  }
  // The countdown starts when the start tips close, 2 s after the level opened.
  void ToRunning() {
    ASSERT_NE(level_, nullptr);
    ASSERT_TRUE(g_.WaitUntil([&] { return level_->isOpen; }, 3));
  }
  void PressWake() {
    Vec2 p;
    ASSERT_TRUE(g_.Drive().FindTapPoint("WakeBtn", p));
    g_.Drive().Press(p);
  }
  void ReleaseWake() { g_.Drive().Release(); }
  std::string Count() const { return level_->ScuessCount->text(); }

  test::GameHarness g_;
  Level01* level_ = nullptr;
};

TEST_F(Level01Test, HoldingTheButtonLetsEveryoneThrough) {
  ToRunning();
  EXPECT_EQ(Count(), "<color=red>0</color><color=green>/3</color>");
  PressWake();
  std::vector<std::string> counts{Count()};
  ASSERT_TRUE(g_.WaitUntil(
      [&] {
        // Keeps the label's text only when it differs from the last one kept. A jump from 1
        // straight to 3 would leave three entries instead of four and fail the comparison.
        if (counts.back() != Count()) counts.push_back(Count());
        return level_->isCloseView;
      },
      50));
  EXPECT_EQ(counts, (std::vector<std::string>{
                        "<color=red>0</color><color=green>/3</color>", "<color=red>1</color><color=green>/3</color>",
                        "<color=red>2</color><color=green>/3</color>", "<color=red>3</color><color=green>/3</color>"}));
  EXPECT_LT(level_->curTime, 40) << "a careful player wins well inside the limit";
  EXPECT_EQ(SoundCount("Sound200409"), 3) << "one arrival sound per passenger";
  EXPECT_EQ(SoundCount("Sound200403"), 1) << "the first passenger's steps";
  EXPECT_EQ(SoundCount("Sound200405"), 2) << "the second's and the third's steps";
  EXPECT_EQ(SoundCount("Sound200411"), 1);
  g_.Frames(3);
  EXPECT_EQ(EndTipsRemark(), "乘坐公共交通要文明礼让");
  ReleaseWake();
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameSuccessView); }, 5));
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 5) << "the level index moved on";
}

TEST_F(Level01Test, StartTipsSayTheGoalAndTheGoldLabelFollowsTheGold) {
  // Read without ToRunning, since the tips view closes as the countdown starts.
  Node* tips = ViewManager::GetView(ViewType::StartTipsView)->GetNode();
  EXPECT_EQ(tips->Find("Content/Tips")->GetComponent<Text>()->text(), "目标：让所有人顺利通过车厢");
  EXPECT_EQ(tips->Find("Content/Desc")->GetComponent<Text>()->text(),
            "关卡说明：za在车厢里睡着了，睡姿优美且挡住了车厢通道，需要在适当的时候提醒他礼让行人。");
  PlayerPrefsManager::AddGold(250);
  EXPECT_EQ(level_->textCoin->text(), "250");
}

TEST_F(Level01Test, NeverTouchingTheButtonRunsOutOfTime) {
  ToRunning();
  g_.Frames(1);
  EXPECT_EQ(level_->txtScrollbar->text(), "01:00");
  ASSERT_TRUE(g_.WaitUntil([&] { return level_->Zeriv01->isStop; }, 20)) << "the first passenger stops before Vazurur";
  EXPECT_FALSE(level_->Zeriv01->isMove);
  // The half marker lights at half time, the end marker at 99 %.
  auto lit = [&](int i) {
    return TransformExtensions::GetChildByName(level_->scrollbarPoint[i], "can", true, true)->ActiveSelf();
  };
  ASSERT_EQ(level_->scrollbarPoint.size(), 3u);
  EXPECT_TRUE(lit(0));
  // The clock runs up to 60, so half time is 30: the marker must be dark on the first frame at
  // 29.9 or later and lit by 30.05. For the end marker 99 % of 60 is 59.4, bracketed in the same
  // way by 59.35 and 59.45.
  ASSERT_TRUE(g_.WaitUntil([&] { return level_->curTime >= 29.9f; }, 40));
  EXPECT_FALSE(lit(1));
  ASSERT_TRUE(g_.WaitUntil([&] { return level_->curTime >= 30.05f; }, 1));
  EXPECT_TRUE(lit(1));
  ASSERT_TRUE(g_.WaitUntil([&] { return level_->curTime >= 59.35f; }, 40));
  EXPECT_FALSE(lit(2));
  ASSERT_TRUE(g_.WaitUntil([&] { return level_->curTime >= 59.45f; }, 1));
  EXPECT_TRUE(lit(2));
  // The frame after the clock reaches the limit ends the run.
  ASSERT_TRUE(g_.WaitUntil([&] { return level_->curTime >= level_->totalTime; }, 2));
  // The wait ends on the frame in which curTime reaches totalTime; the level is still open then
  // and closes one frame later.
  EXPECT_FALSE(level_->isCloseView);
  g_.Frames(1);
  EXPECT_TRUE(level_->isCloseView);
  EXPECT_EQ(level_->txtScrollbar->text(), "00:00");
  EXPECT_EQ(SoundCount("Sound200410"), 1) << "the ten-second warning sounds once";
  EXPECT_EQ(SoundCount("Sound200412"), 1);
  g_.Frames(3);
  EXPECT_EQ(EndTipsRemark(), "啊，我太困了。");
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 5));
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 4);
}

TEST_F(Level01Test, ReleasingWhileAPassengerIsPassingTripsIt) {
  ToRunning();
  // Held from the start, so the passenger does not stop short of Vazurur and reaches the area
  // while walking; x falls from 500 as it goes.
  PressWake();
  ZerivTrigger* z = level_->Zeriv01;
  // Into Vazurur's area (it lies across x 20), then let go.
  ASSERT_TRUE(g_.WaitUntil([&] { return z->GetNode()->LocalPosition().x < 40; }, 20));
  ReleaseWake();
  g_.Frames(2);
  EXPECT_FALSE(z->isMove);
  EXPECT_EQ(SoundCount("Sound200404"), 1) << "the first passenger's trip sound";
  EXPECT_EQ(SoundCount("Sound200412"), 1);
  EXPECT_TRUE(level_->isCloseView) << "the trip ends the run";
  g_.Frames(2);
  EXPECT_EQ(EndTipsRemark(), "啊，我太困了。");
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 5));
  // Longer than what was left of the 60 seconds, so a clock still running after the trip would
  // reach its limit here and sound the failure a second time.
  g_.Wait(60);
  EXPECT_EQ(SoundCount("Sound200412"), 1) << "no time-out failure follows the trip";
}

TEST_F(Level01Test, RetryFromTheFailureScreenStartsAFreshRun) {
  ToRunning();
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 70));
  ASSERT_TRUE(g_.Tap("RetryBtn"));
  g_.Wait(0.3);
  ASSERT_TRUE(g_.IsOpen(ViewType::Level01));
  // These checks go through the pointer taken in the constructor, so values left in the level by
  // the last run would show up here.
  EXPECT_FALSE(level_->isOpen) << "the start tips again";
  EXPECT_FLOAT_EQ(level_->curTime, 0);
  EXPECT_EQ(level_->txtScrollbar->text(), "01:00") << "not the last run's 00:00";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(TransformExtensions::GetChildByName(level_->scrollbarPoint[i], "can", true, true)->ActiveSelf(), i == 0)
        << "marker " << i << " starts over";
  EXPECT_EQ(Count(), "<color=red>0</color><color=green>/3</color>");
  ToRunning();
  g_.Frames(2);
  // Two frames into the new run the passenger has left 500 but not gone far, so x must lie between
  // 480 and 500.
  EXPECT_EQ(level_->Zeriv01->GetNode()->LocalPosition().x < 500, true);
  EXPECT_GT(level_->Zeriv01->GetNode()->LocalPosition().x, 480) << "the first passenger starts again at 500";
  EXPECT_FALSE(level_->isplaySound) << "the ten-second warning is armed again";
}

TEST_F(Level01Test, ThePassengerWaitsAndWalksOnWhenVazururWakes) {
  ToRunning();
  ZerivTrigger* z = level_->Zeriv01;
  ASSERT_TRUE(g_.WaitUntil([&] { return z->isStop; }, 20));
  float stoppedAt = z->GetNode()->LocalPosition().x;
  g_.Wait(1);
  EXPECT_FLOAT_EQ(z->GetNode()->LocalPosition().x, stoppedAt) << "waits";
  PressWake();
  EXPECT_TRUE(PressBtn::isPress);
  g_.Wait(1);
  EXPECT_LT(z->GetNode()->LocalPosition().x, stoppedAt - 100) << "walks on";
  ASSERT_TRUE(g_.WaitUntil([&] { return z->isSucceed; }, 10));
  // Let go only after the passenger is through, as a release while it is passing would trip it.
  ReleaseWake();
  EXPECT_FALSE(PressBtn::isPress);
  EXPECT_EQ(SoundCount("Sound200402"), 1) << "the wake-up sound";
}

TEST_F(Level01Test, TheCloseButtonLeavesForTheMapAndAComebackStartsOver) {
  ToRunning();
  // Lets the clock run on first, so that a comeback which kept the old time would fail the checks
  // for 0 and 01:00.
  g_.Wait(3);
  ASSERT_TRUE(g_.Tap("CloseBtn"));
  g_.Wait(0.2);
  EXPECT_FALSE(g_.IsOpen(ViewType::Level01));
  EXPECT_TRUE(g_.IsOpen(ViewType::MainView));
  EXPECT_EQ(AudioManager::RequestedMusic().back(), "BGM1");
  ASSERT_TRUE(g_.Tap("Pin_carriage"));
  g_.Wait(0.2);
  ASSERT_TRUE(g_.IsOpen(ViewType::Level01));
  EXPECT_FALSE(level_->isOpen) << "the start tips again";
  EXPECT_FLOAT_EQ(level_->curTime, 0);
  EXPECT_EQ(level_->txtScrollbar->text(), "01:00") << "not the last run's 00:56";
}

TEST(Level01Away, SwitchingAwayStopsTheCountdownAndComingBackContinuesIt) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  ASSERT_TRUE(g.Tap("Pin_carriage"));
  g.Wait(0.2);
  auto* level = static_cast<Level01*>(ViewManager::GetView(ViewType::Level01));
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(g.WaitUntil([&] { return level->isOpen; }, 3));
  g.Wait(2);
  PlayerPrefsManager::AddGold(7);  // a change the next save poll has not written yet
  // RunLine gives back an empty text for a command it accepts; the unknown word at the end of this
  // test must give some text.
  ASSERT_TRUE(g.Drive().RunLine("focus lost").empty());
  EXPECT_FALSE(PlayerPrefsManager::NeedSave()) << "written on going away";
  float stopped = level->curTime;
  g.Wait(5);
  EXPECT_FLOAT_EQ(level->curTime, stopped) << "nothing counts down while away";
  ASSERT_TRUE(g.Drive().RunLine("focus gained").empty());
  g.Wait(1);
  // With the clock stopped at 2, say, it must now read about 3; counting the 5 seconds away would
  // give 8.
  EXPECT_NEAR(level->curTime, stopped + 1, 0.05f);
  EXPECT_FALSE(g.Drive().RunLine("focus elsewhere").empty());
}

}  // namespace
}  // namespace vz
