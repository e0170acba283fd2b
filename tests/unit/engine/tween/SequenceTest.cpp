// Sequences: the pop-in and pop-out timings the views rely on, step order with joins, waits,
// callbacks, inserts and prepends, loops, kills, and a sequence dying with any of its targets.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Runs a callback once from its Update: a view building its animation mid-frame.
class Maker : public Component {
  VZ_COMPONENT(Maker)
 public:
  // Empty means there is nothing to run.
  std::function<void()> inUpdate;

 protected:
  // The callback is taken out and the member cleared before it runs. This makes it run once, and
  // lets it store a new callback for the next frame without that one being wiped. The explicit
  // null is needed because a moved-from std::function isn't guaranteed to be empty.
  void Update() override {
    if (!inUpdate) return;
    auto run = std::move(inUpdate);
    inUpdate = nullptr;
    run();
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  SequenceTest() : harness_(test::Harness::Options{.installGame = false}) {}
  void Frames(int n) { harness_.Frames(n); }
  /// Frames since `start` (the frame count when the sequence was made, or before the first frame).
  long long Since(long long start) const { return Time::frameCount - start; }
  /// Logs `what` with the frame it happened in, counted from `origin_`.
  Action Note(std::string what) {
    // The frame is read when the action runs, not when Note is called, and so is `origin_`. The
    // text is copied into the action, but the fixture is captured by pointer, so the action must
    // not outlive the test.
    return [this, what] { events_.push_back(what + "@" + std::to_string(Time::frameCount - origin_)); };
  }
  test::Harness harness_;
  std::vector<std::string> events_;
  // Tests set this to the current count plus one, which numbers the first frame to run as 0. A
  // sequence made between frames stands at time 0 in that frame, so "@6" means 6/60 = 0.1 s, and
  // reaching it takes Frames(7).
  long long origin_ = 0;
};

TEST_F(SequenceTest, PopInMadeDuringAFrameShowsZeroThenPeaksAtEighteenFramesAndSettlesAtTwentyFour) {
  Node* view = Node::Create("view");
  auto* maker = view->AddComponent<Maker>();
  // Declared outside the callback because the completion, many frames later, still uses it through
  // a reference.
  Sequence seq;
  long long made = -1, ended = -1;
  maker->inUpdate = [&] {
    made = Time::frameCount;
    view->SetLocalScale({0.7f, 0.7f, 0.7f});  // whatever it was left at
    seq = Sequence::Create();
    // The step of length 0 takes effect in the frame the sequence is made, so the view is never
    // shown at its leftover 0.7.
    seq.Append(Tween::Scale(view, 0.0f, 0))
        .Append(Tween::Scale(view, 1.2f, 0.3f))
        .Append(Tween::Scale(view, 1.0f, 0.1f))
        .OnComplete([&] {
          // Killing a sequence from its own completion has to be harmless; the handle is then
          // emptied, which the check for a false `seq` at the end relies on.
          seq.Kill();  // the view stops and clears its sequence from the completion
          seq = {};
          ended = Time::frameCount;
        });
  };
  Frames(1);
  ASSERT_EQ(made, Time::frameCount);
  EXPECT_EQ(view->LocalScale(), Vec3(0, 0, 0)) << "scale 0 at the end of the frame it was made in";
  Frames(17);
  EXPECT_LT(view->LocalScale().x, 1.2f - 1e-3f) << "frame N+17 is still rising";
  // 18 frames at 1/60 s are the 0.3 s of the rising step.
  Frames(1);
  EXPECT_NEAR(view->LocalScale().x, 1.2f, 1e-4f) << "peak at N+18";
  EXPECT_NEAR(view->LocalScale().z, 1.2f, 1e-4f);
  // N+21 is half-way through the 0.1 s settling step, so the scale lies strictly between 1.0 and
  // 1.2.
  Frames(3);
  EXPECT_GT(view->LocalScale().x, 1.0f);
  EXPECT_LT(view->LocalScale().x, 1.2f);
  Frames(2);
  EXPECT_EQ(ended, -1) << "not over at N+23";
  // 0.3 + 0.1 s make 24 frames counted from the frame it was made in.
  Frames(1);
  EXPECT_EQ(ended, made + 24);
  EXPECT_FLOAT_EQ(view->LocalScale().x, 1.0f);
  EXPECT_FALSE(seq);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(SequenceTest, PopOutThenAPopInStartedFromItsCompletion) {
  Node* view = Node::Create("view");
  origin_ = Time::frameCount + 1;
  Sequence out = Sequence::Create();
  // Lives outside the completion so that the test can still look at the sequence started there.
  Sequence in;
  out.Append(Tween::Scale(view, 1.2f, 0.1f)).Append(Tween::Scale(view, 0.0f, 0.3f)).OnComplete([&] {
    events_.push_back("out@" + std::to_string(Since(origin_)));
    in = Sequence::Create();
    in.Append(Tween::Scale(view, 0.0f, 0))
        .Append(Tween::Scale(view, 1.2f, 0.3f))
        .Append(Tween::Scale(view, 1.0f, 0.1f));
    in.OnComplete(Note("in"));
  });
  Frames(7);
  EXPECT_NEAR(view->LocalScale().x, 1.2f, 1e-4f) << "peak after 0.1 s";
  // 25 frames in all, the last of them numbered 24: 0.1 + 0.3 s.
  Frames(18);
  EXPECT_EQ(events_, std::vector<std::string>{"out@24"});
  EXPECT_EQ(view->LocalScale().x, 0) << "the new pop-in's first step applies in the same frame";
  EXPECT_TRUE(in.IsActive());
  // Another 0.4 s is 24 frames, and the end falls on 48 with no frame lost between the two
  // sequences.
  Frames(24);
  EXPECT_EQ(events_.back(), "in@48");
  EXPECT_FLOAT_EQ(view->LocalScale().x, 1.0f);
}

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksRunInTimelineOrder) {
  Node* a = Node::Create("a");
  origin_ = Time::frameCount + 1;
  Sequence seq = Sequence::Create();
  // The timeline: A from 0 to 0.1 with B joined at 0, a wait until 0.2, the callback at 0.2, then
  // C and the Y scale together until 0.3. B is shorter than A and InsertCallback lands inside A,
  // so neither makes the sequence longer.
  seq.Append(Tween::LocalMoveX(a, 60, 0.1f).SetEase(Ease::Linear).OnComplete(Note("A")))
      .Join(Tween::ScaleX(a, 2, 0.05f).OnComplete(Note("B")))
      .AppendInterval(0.1f)
      .AppendCallback([&] {
        Note("cb")();
        // Moves the node in the middle of the sequence. C then has to run from 100 to 30, which
        // shows that a step reads its start value when it begins and not when it is added.
        a->SetLocalPosition({60, 100, 0});  // the step after the callback starts from here
      })
      .Append(Tween::LocalMoveY(a, 30, 0.1f).SetEase(Ease::Linear).OnComplete(Note("C")))
      .Join(Tween::ScaleY(a, 3, 0.1f).SetEase(Ease::Linear))
      .InsertCallback(0.05f, Note("ins"))
      .OnComplete(Note("seq"));
  EXPECT_NEAR(seq.Duration(), 0.3f, 1e-6f);
  // Frame 3 is 0.05 s, half of A, hence x = 30. B and the inserted callback fall on the same time,
  // and B is reported first.
  Frames(4);
  EXPECT_EQ(events_, (std::vector<std::string>{"B@3", "ins@3"}));
  EXPECT_NEAR(a->LocalPosition().x, 30, 1e-3f) << "the joined steps ran together";
  Frames(3);
  EXPECT_EQ(events_.back(), "A@6");
  Frames(6);
  EXPECT_EQ(events_.back(), "cb@12");
  EXPECT_FLOAT_EQ(a->LocalPosition().y, 100);
  // Frame 15 is half-way through the last pair: y is 100 + (30 - 100) * 0.5 = 65 and the scale
  // goes from 1 towards 3, giving 2.
  Frames(3);
  EXPECT_NEAR(a->LocalPosition().y, 65, 1e-3f);
  EXPECT_NEAR(a->LocalScale().y, 2, 1e-3f);
  Frames(3);
  EXPECT_EQ(events_, (std::vector<std::string>{"B@3", "ins@3", "A@6", "cb@12", "C@18", "seq@18"}));
  EXPECT_FLOAT_EQ(a->LocalPosition().y, 30);
  EXPECT_FLOAT_EQ(a->LocalScale().y, 3);
  EXPECT_FLOAT_EQ(a->LocalScale().x, 2);
}

TEST_F(SequenceTest, PrependAndInsertPlaceStepsOnTheTimeline) {
  Node* n = Node::Create("n");
  origin_ = Time::frameCount + 1;
  Sequence seq = Sequence::Create();
  // Each prepend pushes what is already there back. Y first moves X to 0.1, then the wait moves Y
  // to 0.05-0.15 and X to 0.15-0.25, which gives frames 9 and 15. The insert comes after the
  // prepends, so it stays at 0.
  seq.Append(Tween::LocalMoveX(n, 10, 0.1f).OnComplete(Note("X")))
      .Prepend(Tween::ScaleX(n, 2, 0.1f).OnComplete(Note("Y")))
      .PrependInterval(0.05f)
      .Insert(0, Tween::ScaleY(n, 5, 0).OnComplete(Note("Z")))
      .OnComplete(Note("seq"));
  EXPECT_NEAR(seq.Duration(), 0.25f, 1e-6f);
  Frames(16);
  EXPECT_EQ(events_, (std::vector<std::string>{"Z@0", "Y@9", "X@15", "seq@15"}));
}

TEST_F(SequenceTest, NestedSequenceAndDelay) {
  Node* n = Node::Create("n");
  origin_ = Time::frameCount + 1;
  Sequence inner = Sequence::Create();
  inner.Append(Tween::LocalMoveX(n, 10, 0.1f)).Append(Tween::LocalMoveY(n, 10, 0.1f)).OnComplete(Note("inner"));
  Sequence outer = Sequence::Create();
  // The inner sequence takes part as a single step of 0.2 s. With the delay of 0.1 it ends at 0.3
  // s (frame 18), and the Z move ends at 0.4 s (frame 24). The delay counts towards Duration().
  outer.Append(inner)
      .Append(Tween::LocalMoveZ(n, 10, 0.1f).OnComplete(Note("Z")))
      .SetDelay(0.1f)
      .OnComplete(Note("outer"));
  EXPECT_NEAR(outer.Duration(), 0.4f, 1e-6f);
  EXPECT_TRUE(inner.IsActive()) << "a step follows its sequence";
  Frames(25);
  EXPECT_EQ(events_, (std::vector<std::string>{"inner@18", "Z@24", "outer@24"}));
  EXPECT_EQ(n->LocalPosition(), Vec3(10, 10, 10));
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, Loops) {
  // Restart: the steps go back to their start values and the callbacks run again.
  Node* n = Node::Create("n");
  origin_ = Time::frameCount + 1;
  Sequence restart = Sequence::Create();
  restart.Append(Tween::LocalMoveX(n, 60, 0.1f).SetEase(Ease::Linear))
      .AppendCallback(Note("cb"))
      .SetLoops(2)
      .OnStepComplete(Note("loop"))
      .OnComplete(Note("done"));
  Frames(4);
  EXPECT_NEAR(n->LocalPosition().x, 30, 1e-3f);
  // Frame 6 is both the end of the first loop and the start of the second, so x is already back at
  // 0 and never seen resting at 60.
  Frames(3);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 0) << "the second loop starts in the frame the first ends";
  Frames(6);
  EXPECT_EQ(events_, (std::vector<std::string>{"cb@6", "loop@6", "cb@12", "loop@12", "done@12"}));
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 60);

  // Yoyo: every other loop plays backwards, without running the callbacks.
  test::ResetProcessState();
  // The second half starts with an empty log and a new origin, so its frame numbers count from its
  // own first frame.
  events_.clear();
  Node* m = Node::Create("m");
  origin_ = Time::frameCount + 1;
  Sequence yoyo = Sequence::Create();
  yoyo.Append(Tween::LocalMoveX(m, 60, 0.1f).SetEase(Ease::Linear))
      .AppendCallback(Note("cb"))
      .Append(Tween::LocalMoveY(m, 30, 0.1f).SetEase(Ease::Linear))
      .SetLoops(3, LoopType::Yoyo)
      .OnComplete(Note("done"));
  // One loop is 0.2 s, 12 frames, so frame 12 shows the end of the first loop.
  Frames(13);
  EXPECT_EQ(m->LocalPosition(), Vec3(60, 30, 0));
  // Three frames into the backward loop the last step is undone first: y is half-way down to 15
  // while x still stands at 60.
  Frames(3);
  EXPECT_NEAR(m->LocalPosition().y, 15, 1e-3f);
  EXPECT_FLOAT_EQ(m->LocalPosition().x, 60);
  // Frame 21 is 0.15 s into the backward loop: y is finished and x is half-way back.
  Frames(6);
  EXPECT_NEAR(m->LocalPosition().x, 30, 1e-3f);
  EXPECT_FLOAT_EQ(m->LocalPosition().y, 0);
  Frames(3);
  EXPECT_EQ(m->LocalPosition(), Vec3(0, 0, 0)) << "back at the start after the second loop";
  // The third loop runs forwards again from frame 24, which puts its callback at 24 + 6 = 30 and
  // its end at 36. The callback passed at frame 18 on the way back isn't run.
  Frames(12);
  EXPECT_EQ(m->LocalPosition(), Vec3(60, 30, 0));
  EXPECT_EQ(events_, (std::vector<std::string>{"cb@6", "cb@30", "done@36"}));
}

TEST_F(SequenceTest, KillWithAndWithoutComplete) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "kill(true)" : "kill()");
    test::ResetProcessState();
    events_.clear();
    Node* n = Node::Create("n");
    origin_ = Time::frameCount + 1;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::LocalMoveX(n, 60, 0.1f).OnComplete(Note("A")))
        .AppendCallback(Note("cb"))
        .Append(Tween::LocalMoveY(n, 30, 0.1f).OnComplete(Note("B")))
        .OnComplete(Note("seq"));
    // Frame 3 is half-way through the first step, so the callback and the second step are still to
    // come.
    Frames(4);
    // With true, the rest is played out inside this call: the remaining callbacks run in timeline
    // order, all in frame 3, and the targets take their end values. With false, everything stays
    // where it is and no callback runs.
    seq.Kill(complete);
    EXPECT_FALSE(seq.IsActive());
    // More than the 12 frames the sequence lasts, so a sequence that was still alive would show up
    // in the log.
    Frames(20);
    if (complete) {
      EXPECT_EQ(events_, (std::vector<std::string>{"A@3", "cb@3", "B@3", "seq@3"}));
      EXPECT_EQ(n->LocalPosition(), Vec3(60, 30, 0));
    } else {
      EXPECT_TRUE(events_.empty());
      EXPECT_LT(n->LocalPosition().x, 60);
      EXPECT_EQ(n->LocalPosition().y, 0);
    }
  }
}

TEST_F(SequenceTest, DiesWithAnyOfItsTargets) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  Sequence seq = Sequence::Create();
  seq.Append(Tween::LocalMoveX(a, 60, 0.1f)).Append(Tween::LocalMoveX(b, 60, 0.1f)).OnComplete(Note("seq"));
  Frames(3);
  Node::Destroy(b);  // b's step has not even started
  Frames(1);
  EXPECT_FALSE(seq.IsActive());
  // The position is taken after the sequence has died; 20 further frames must not move `a`,
  // although its own node still exists.
  float x = a->LocalPosition().x;
  Frames(20);
  EXPECT_EQ(a->LocalPosition().x, x);
  EXPECT_TRUE(events_.empty());

  // KillAll on a target finds the sequence through its step.
  Node* c = Node::Create("c");
  Sequence other = Sequence::Create();
  // The step on `c` would begin only after 0.5 s and no frame is run, yet the sequence already
  // counts as tweening `c`.
  other.AppendInterval(0.5f).Append(Tween::Scale(c, 2.0f, 0.1f));
  EXPECT_TRUE(TweenManager::IsTweening(c));
  EXPECT_EQ(TweenManager::KillAll(c), 1);
  EXPECT_FALSE(other.IsActive());
}

TEST_F(SequenceTest, AWaitOnlySequenceEndsAfterItsTime) {
  Node* toast = Node::Create("toast");
  origin_ = Time::frameCount + 1;
  Sequence seq = Sequence::Create();
  seq.AppendInterval(2).OnComplete([&] {
    Node::Destroy(toast);
    seq.Kill();
    Note("gone")();
  });
  // These end on frame 119, one short of 2 s.
  Frames(120);
  EXPECT_TRUE(events_.empty());
  Frames(1);
  EXPECT_EQ(events_, std::vector<std::string>{"gone@120"});

  // Made after frame 120, so its first frame is 121.
  Sequence empty = Sequence::Create().OnComplete(Note("empty"));
  Frames(1);
  EXPECT_EQ(events_.back(), "empty@121") << "an empty sequence ends in its first frame";
}

TEST_F(SequenceTest, MisuseIsReportedAndIgnored) {
  test::ExpectErrorLines();
  Node* n = Node::Create("n");
  LogCapture log;
  Sequence seq = Sequence::Create();
  Tween step = Tween::LocalMoveX(n, 10, 0.1f);
  seq.Append(step);
  Sequence second = Sequence::Create();
  // A step belongs to one sequence: the second append is refused with an error, and `seq` keeps
  // the step.
  second.Append(step);
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "sequence step added that already runs, ended or belongs to a sequence; ignored"));
  step.Kill();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "a step of a sequence cannot be killed on its own; kill the sequence"));
  EXPECT_TRUE(seq.IsActive());
  // The endless loop count is dropped, so the step adds 1 s once: 0.1 + 1 = 1.1. Otherwise the
  // sequence could never end.
  seq.Append(Tween::LocalMoveY(n, 10, 1).SetLoops(-1));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "an endless loop inside a sequence plays once"));
  EXPECT_NEAR(seq.Duration(), 1.1f, 1e-6f);
  // One frame starts the sequence, and from then on its timeline is fixed. The refused wait leaves
  // the duration at 1.1.
  Frames(1);
  seq.AppendInterval(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "sequence wait added after the sequence started; ignored"));
  EXPECT_NEAR(seq.Duration(), 1.1f, 1e-6f);
  // A sequence can be held through a plain Tween handle, and the rule against late settings
  // applies through that handle too.
  Tween lateSetting = seq;
  lateSetting.SetDelay(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "tween delay set after the tween started or joined a sequence; ignored"));
}

}  // namespace
}  // namespace vz
