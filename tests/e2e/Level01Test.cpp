// The carriage level, played through the real game from the map.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"
#include "engine/render/Text.h"
#include "engine/foundation/Time.h"
#include "levels/carriage/Level01.h"
#include "levels/carriage/PressBtn.h"
#include "levels/carriage/ZerivTrigger.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

class Level01Test : public ::testing::Test {
 protected:
  Level01Test() {
    EXPECT_TRUE(g_.ToMap());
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
  int SoundCount(const std::string& name) const {
    const auto& s = AudioManager::RequestedSounds();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  std::string EndTipsRemark() const {
    BaseView* v = ViewManager::GetView(ViewType::EndTipsView);
    if (!v || !v->GetNode()->ActiveSelf()) return "";
    for (const char* path : {"Panels/Success/Remark", "Panels/Fail/Remark"}) {
      Node* n = v->GetNode()->Find(path);
      if (n && n->Parent()->ActiveSelf()) return n->GetComponent<Text>()->text();
    }
    return "";
  }

  test::GameHarness g_;
  Level01* level_ = nullptr;
};

TEST_F(Level01Test, HoldingTheButtonLetsEveryoneThrough) {
  ToRunning();
  EXPECT_EQ(Count(), "<color=red>0</color><color=green>/3</color>");
  PressWake();
  std::vector<std::string> counts{Count()};
  ASSERT_TRUE(g_.WaitUntil([&] {
    if (counts.back() != Count()) counts.push_back(Count());
    return level_->isCloseView;
  }, 50));
  EXPECT_EQ(counts, (std::vector<std::string>{"<color=red>0</color><color=green>/3</color>",
                                              "<color=red>1</color><color=green>/3</color>",
                                              "<color=red>2</color><color=green>/3</color>",
                                              "<color=red>3</color><color=green>/3</color>"}));
  EXPECT_LT(level_->curTime, 40) << "a careful player wins well inside the limit";
  EXPECT_EQ(SoundCount("Sound200409"), 3) << "one arrival sound per passenger";
  EXPECT_EQ(SoundCount("Sound200411"), 1);
  g_.Frames(3);
  EXPECT_EQ(EndTipsRemark(), "乘坐公共交通要文明礼让");
  ReleaseWake();
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameSuccessView); }, 5));
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 5) << "the level index moved on";
}

TEST_F(Level01Test, NeverTouchingTheButtonRunsOutOfTime) {
  ToRunning();
  g_.Frames(1);
  EXPECT_EQ(level_->txtScrollbar->text(), "01:00");
  ASSERT_TRUE(g_.WaitUntil([&] { return level_->Zeriv01->isStop; }, 20)) << "the first passenger stops before Vazurur";
  EXPECT_FALSE(level_->Zeriv01->isMove);
  ASSERT_TRUE(g_.WaitUntil([&] { return level_->isCloseView; }, 60));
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
  g_.Wait(60);
  EXPECT_EQ(SoundCount("Sound200412"), 1) << "no time-out failure follows the trip";
}

TEST_F(Level01Test, RetryFromTheFailureScreenStartsAFreshRun) {
  ToRunning();
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameFailView); }, 70));
  ASSERT_TRUE(g_.Tap("RetryBtn"));
  g_.Wait(0.3);
  ASSERT_TRUE(g_.IsOpen(ViewType::Level01));
  EXPECT_FALSE(level_->isOpen) << "the start tips again";
  EXPECT_FLOAT_EQ(level_->curTime, 0);
  EXPECT_EQ(level_->txtScrollbar->text(), "01:00") << "not the last run's 00:00";
  EXPECT_EQ(Count(), "<color=red>0</color><color=green>/3</color>");
  ToRunning();
  g_.Frames(2);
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
  ReleaseWake();
  EXPECT_FALSE(PressBtn::isPress);
  EXPECT_EQ(SoundCount("Sound200402"), 1) << "the wake-up sound";
}

TEST_F(Level01Test, TheCloseButtonLeavesForTheMapAndAComebackStartsOver) {
  ToRunning();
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

}  // namespace
}  // namespace vz
