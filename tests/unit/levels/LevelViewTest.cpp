// LevelView: a hidden level leaves nothing behind. Its subtree's pending steps and tweens
// end, callbacks handed out through Guard do nothing after the showing, and the next
// showing starts with none of the old run's work.

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "levels/LevelView.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Counts its delayed calls, so that a test can tell a cancelled Invoke from one that ran.
class Stepper : public Component {
  VZ_COMPONENT(Stepper)
 public:
  int ran = 0;
  void Step() { ++ran; }
};

class LevelViewTest : public ::testing::Test {
 protected:
  // The stepper sits on a child and not on the level's own node, so the tests show that hiding
  // reaches down the subtree.
  LevelViewTest() {
    root_ = Node::Create("Level");
    level_ = root_->AddComponent<LevelView>();
    child_ = Node::Create("Child", root_);
    stepper_ = child_->AddComponent<Stepper>();
  }
  test::Harness h_;
  Node* root_ = nullptr;
  Node* child_ = nullptr;
  LevelView* level_ = nullptr;
  Stepper* stepper_ = nullptr;
};

TEST_F(LevelViewTest, HidingEndsTheSubtreesStepsAndTweens) {
  stepper_->Invoke(&Stepper::Step, 0.5f);
  Tween::LocalMove(child_, Vec3{500, 0, 0}, 2);
  ASSERT_TRUE(TweenManager::IsTweening(child_));
  // No frame has run yet, so x is still 0. The later wait of 3 s outlasts both the 0.5 s step and
  // the 2 s move, so either one would show if it had survived.
  root_->SetActive(false);
  EXPECT_FALSE(stepper_->IsInvoking());
  EXPECT_FALSE(TweenManager::IsTweening(child_));
  root_->SetActive(true);
  h_.Wait(3);
  EXPECT_EQ(stepper_->ran, 0) << "a step of the old run never reaches the new one";
  EXPECT_FLOAT_EQ(child_->LocalPosition().x, 0);
}

TEST_F(LevelViewTest, GuardedCallbacksRunOnlyDuringTheirShowing) {
  int calls = 0;
  Action first = level_->Guard([&] { ++calls; });
  first();
  EXPECT_EQ(calls, 1);
  root_->SetActive(false);
  first();
  EXPECT_EQ(calls, 1) << "hidden";
  root_->SetActive(true);
  first();
  EXPECT_EQ(calls, 1) << "a later showing";
  // Made during the second showing, so it runs at first. After the destruction the call must do
  // nothing, even though the level it came from is gone.
  FailCallBack second = level_->GuardCallBack([&] { ++calls; });
  second.callBack();
  EXPECT_EQ(calls, 2);
  Node::Destroy(root_);
  h_.Frames(1);
  second.callBack();
  EXPECT_EQ(calls, 2) << "destroyed";
}

TEST_F(LevelViewTest, StepsOfOtherNodesAreLeftAlone) {
  Node* other = Node::Create("Other");
  auto* s = other->AddComponent<Stepper>();
  s->Invoke(&Stepper::Step, 0.2f);
  // The other node is not under root_, so its 0.2 s step must still run within the 0.5 s wait.
  root_->SetActive(false);
  h_.Wait(0.5);
  EXPECT_EQ(s->ran, 1);
}

}  // namespace
}  // namespace vz
