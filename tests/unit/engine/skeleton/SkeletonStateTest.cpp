// The animation state: passes and their completions, events, key curves, attachments,
// blending, the empty animation, queued animations, track times, and a graphic rebuilt
// while its old state is still notifying.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// One arm on a root. "spin" turns it a quarter in 1 s and marks its start and middle;
// "step" holds its first key; "ease" eases out; "swap" changes and hides the picture;
// "tilt" holds the arm at -30.
constexpr const char* kArm = R"({
  "skeleton": {"name": "arm"},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 5}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "a"}],
  "attachments": {"arm": {"a": {"picture": "a.svg"}, "b": {"picture": "b.svg"}}},
  "events": {"start": {}, "ping": {"string": "default"}},
  "animations": {
    "spin": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
             "events": [{"time": 0.5, "name": "ping", "string": "half"}, {"time": 0, "name": "start"}]},
    "step": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 90}]}}},
    "ease": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "outQuad"}, {"time": 1, "angle": 90}]}}},
    "swap": {"duration": 1, "slots": {"arm": {"attachment": [{"time": 0.5, "name": "b"}, {"time": 0.75, "name": null}]}}},
    "tilt": {"duration": 0.5, "bones": {"arm": {"rotate": [{"time": 0, "angle": -30}]}}}
  }})";

// Parses kArm into fresh data on each call, so one test's changes to it can't reach another. The
// second argument is the name that shows up in log lines; the unknown-animation test matches it as
// "skeleton arm.skel.json". The blend time is overwritten after parsing because kArm sets none. A
// failed parse records a test failure and returns null.
std::shared_ptr<SkeletonData> ArmData(float defaultMix = 0) {
  std::string error;
  auto d = SkeletonData::FromJson(kArm, "arm.skel.json", &error);
  EXPECT_NE(d, nullptr) << error;
  if (d) d->defaultMix = defaultMix;
  return d;
}

/// A state with its skeleton, and a log of what it reported.
struct Rig {
  // Members are built in declaration order, so `data` has to stay declared before `skeleton` and
  // `state`, which are made from it. Both listeners capture `this`, so a Rig must not be copied or
  // moved. They are added here, ahead of any listener a test adds, and the disposal test relies on
  // that order.
  explicit Rig(float defaultMix = 0) : data(ArmData(defaultMix)), skeleton(data), state(data) {
    state.complete.Add([this](SkeletonTrackEntry& e) { notes.push_back("complete " + e.AnimationName()); });
    // The note is the event name, a space and its string. "start" carries no string and is
    // therefore logged as "start " with a trailing space, while "ping" is logged as "ping half"
    // because the key's own string replaces the default one.
    state.event.Add(
        [this](SkeletonTrackEntry&, const SkeletonEvent& e) { notes.push_back(e.name + " " + e.stringValue); });
  }
  // One frame by hand: advance time, write the result into the local poses, then derive the world
  // transforms from them. The order matters, as each call works on what the one before it left.
  void Step(float dt) {
    state.Update(dt);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
  }
  // Index 1 is "arm": bones keep the order of the JSON list, where "root" comes first. This is the
  // local rotation, so the setup angle of 5 is part of it.
  float ArmRotation() const { return skeleton.BonePoses()[1].rotation; }
  // Counts exact matches; each comparison adds 1 or 0.
  int Count(const std::string& note) const {
    int n = 0;
    for (const auto& s : notes) n += s == note;
    return n;
  }
  std::shared_ptr<SkeletonData> data;
  Skeleton skeleton;
  SkeletonAnimationState state;
  std::vector<std::string> notes;
};

// Bones placed again, one field at a time, land where a skeleton posed so from scratch puts
// them, to the bit, their children with them.
TEST(SkeletonState, EveryChangedPlacementMovesItsBoneAndItsChildren) {
  std::string error;
  auto data = SkeletonData::FromJson(R"({
    "skeleton": {"name": "chain"},
    "bones": [{"name": "root", "rotation": 3}, {"name": "arm", "parent": "root", "x": 10, "rotation": 5},
              {"name": "hand", "parent": "arm", "x": 40, "y": -2, "scaleX": 1.5}],
    "slots": [], "animations": {}})",
                                     "chain.skel.json", &error);
  ASSERT_NE(data, nullptr) << error;
  // The field is a pointer to member, so one loop can change a different float of the pose in each
  // case.
  struct Case {
    const char* name;
    int bone;
    float SkeletonBonePose::*field;
    float value;
  };
  // The cases build on each other, since `moving` lives through the whole loop: when the hand is
  // turned, the root is already at 17 and the arm already moved, turned and scaled. Each value
  // differs from the one it replaces, so every case is a real change.
  const Case cases[] = {
      {"root turned", 0, &SkeletonBonePose::rotation, 17},    {"arm moved along", 1, &SkeletonBonePose::x, 12.5f},
      {"arm moved up", 1, &SkeletonBonePose::y, -3},          {"arm turned", 1, &SkeletonBonePose::rotation, -40},
      {"arm stretched", 1, &SkeletonBonePose::scaleX, 2},     {"arm squashed", 1, &SkeletonBonePose::scaleY, 0.25f},
      {"hand at minus zero", 2, &SkeletonBonePose::y, -0.0f}, {"hand turned", 2, &SkeletonBonePose::rotation, 90},
  };
  Skeleton moving(data);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the world transforms up to date first, so that the next update has exactly one
    // changed field to notice. Without it the first case would only test a first-time computation.
    moving.UpdateWorldTransform();  // once as it was
    moving.BonePoses()[c.bone].*c.field = c.value;
    moving.UpdateWorldTransform();
    Skeleton fromScratch(data);
    // Copies the local poses only; the world transforms of this skeleton are then computed with no
    // earlier result to reuse.
    fromScratch.BonePoses() = moving.BonePoses();
    fromScratch.UpdateWorldTransform();
    for (int b = 0; b < static_cast<int>(data->bones.size()); ++b) {
      const SkeletonAffine& got = moving.BoneWorld(b);
      const SkeletonAffine& want = fromScratch.BoneWorld(b);
      // Compares bytes, not floats, because == treats 0 and -0 as equal and would hide a
      // difference in sign.
      EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "bone " << b;
    }
  }
}

TEST(SkeletonState, LoopReportsEachPassAndEachEventOnceHoweverTheTimeIsCut) {
  // 2.5 s of a 1 s loop: completions at 1 and 2, "ping" at 0.5, 1.5 and 2.5, "start" at 0, 1, 2.
  struct Case {
    float step;
    int steps;
  };
  // Each cut adds up to the same 2.5 s: 20 x 0.125, 5 x 0.5 and 1 x 2.5. The extra step before the
  // loop doesn't count towards it.
  for (Case c : {Case{0.125f, 20}, Case{0.5f, 5}, Case{2.5f, 1}}) {
    SCOPED_TRACE(c.step);
    Rig r;
    r.state.SetAnimation(0, "spin", true);
    r.Step(c.step);  // a new entry is shown at its start first
    EXPECT_EQ(r.notes, std::vector<std::string>{"start "});
    for (int i = 0; i < c.steps; ++i) r.Step(c.step);
    EXPECT_EQ(r.Count("complete spin"), 2);
    EXPECT_EQ(r.Count("ping half"), 3);
    EXPECT_EQ(r.Count("start "), 3);
    // 2.5 s into a 1 s loop is 0.5 s into the third pass, while the track time keeps growing
    // across passes.
    EXPECT_NEAR(r.state.GetCurrent(0)->AnimationTime(), 0.5f, 1e-4);
    EXPECT_NEAR(r.state.GetCurrent(0)->TrackTime(), 2.5f, 1e-4);
    if (c.steps == 1) {
      EXPECT_EQ(r.notes, (std::vector<std::string>{"start ", "ping half", "complete spin", "start ", "ping half",
                                                   "complete spin", "start ", "ping half"}))
          << "in time order within one long update";
    }
  }
}

TEST(SkeletonState, OnceCompletesOnceAndHoldsItsLastPose) {
  Rig r;
  auto e = r.state.SetAnimation(0, "spin", false);
  // 30 steps, the first of which only shows the start, advance 29 x 0.125 = 3.625 s. That is far
  // enough for a looping entry to have completed three times.
  for (int i = 0; i < 30; ++i) r.Step(0.125f);
  EXPECT_EQ(r.Count("complete spin"), 1);
  EXPECT_EQ(r.Count("ping half"), 1);
  EXPECT_TRUE(e->IsComplete());
  EXPECT_FLOAT_EQ(e->AnimationTime(), 1.0f);
  EXPECT_FLOAT_EQ(r.ArmRotation(), 95) << "setup 5 plus the last key";
  EXPECT_EQ(r.state.ToString(), "spin") << "a finished entry stays on its track";
}

TEST(SkeletonState, KeysInterpolateByTheirCurve) {
  struct Case {
    const char* animation;
    float time;
    float rotation;  // setup 5 plus the key value
  };
  // "ease" at 0.5 is out-quad: 1 - 0.5 * 0.5 = 0.75, and 0.75 * 90 = 67.5. "step" keeps 0 until
  // the second key is reached, so 0.99 still gives 5 and 1.0 gives 95. "spin" at 7 lies past the
  // end and holds the last key; "tilt" has a single key, which applies at any time: 5 - 30 = -25.
  for (Case c : {Case{"spin", 0.25f, 5 + 22.5f}, Case{"step", 0.25f, 5}, Case{"step", 0.99f, 5}, Case{"step", 1.0f, 95},
                 Case{"ease", 0.5f, 5 + 67.5f}, Case{"spin", 7.0f, 95}, Case{"tilt", 0.3f, -25}}) {
    SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
    Rig r;
    // Sets the time directly and applies without an Update, so the pose belongs to exactly this
    // time.
    r.state.SetAnimation(0, c.animation, false)->SetTrackTime(c.time);
    r.state.Apply(r.skeleton);
    EXPECT_NEAR(r.ArmRotation(), c.rotation, 1e-3);
  }
}

TEST(SkeletonState, AttachmentKeysSwapAndHideThePicture) {
  Rig r;
  auto e = r.state.SetAnimation(0, "swap", false);
  const SkeletonSlotData& slot = r.data->slots[0];
  // The numbers are indices into the slot's attachments: 0 is "a" from the setup, still shown
  // before the first key, 1 is "b", and -1 means no picture, from the null key at 0.75.
  for (auto [time, shown] : {std::pair{0.25f, 0}, {0.5f, 1}, {0.8f, -1}}) {
    e->SetTrackTime(time);
    r.state.Apply(r.skeleton);
    EXPECT_EQ(r.skeleton.SlotPoses()[0].attachment, shown) << time;
  }
  // Ties index 1 used above to the name in the key.
  EXPECT_EQ(slot.attachments[1].name, "b");
  // Clearing happens while the picture is hidden (-1), so the 0 expected after the next Apply can
  // only come from restoring the setup.
  r.state.ClearTracks();
  r.state.Apply(r.skeleton);
  EXPECT_EQ(r.skeleton.SlotPoses()[0].attachment, 0) << "back to the setup picture";
}

TEST(SkeletonState, EmptyAnimationBlendsBackToSetupThenFreesTheTrack) {
  Rig r;
  r.state.SetAnimation(0, "tilt", true);
  // "tilt" must have been shown once, otherwise there would be nothing to blend away from.
  r.Step(0.25f);
  EXPECT_FLOAT_EQ(r.ArmRotation(), -25);
  auto empty = r.state.SetEmptyAnimation(0, 0.5f);
  EXPECT_EQ(r.state.ToString(), "<empty>");
  r.Step(0.25f);  // the empty entry is shown at its start: no blend yet
  EXPECT_FLOAT_EQ(r.ArmRotation(), -25);
  // 0.25 s of the 0.5 s blend have passed: -25 + (5 - -25) * 0.5 = -10.
  r.Step(0.25f);
  EXPECT_NEAR(r.ArmRotation(), -10, 1e-3) << "half-way from -25 to the setup 5";
  // The blend reaches its full 0.5 s here. The pose is back at the setup value and the track is
  // empty, so GetCurrent returns null and any held entry has to be treated as finished.
  r.Step(0.25f);
  EXPECT_FLOAT_EQ(r.ArmRotation(), 5);
  EXPECT_EQ(r.state.GetCurrent(0), nullptr);
  EXPECT_EQ(r.state.ToString(), "");
  EXPECT_EQ(r.Count("complete <empty>"), 0) << "the empty animation reports no completion";
}

TEST(SkeletonState, NewAnimationBlendsInOverTheDataMix) {
  Rig r(0.5f);
  r.state.SetAnimation(0, "tilt", true);
  // Shows "tilt" once, which makes it a source for the blend; compare `fresh`, where this step is
  // left out.
  r.Step(0.1f);
  // Replaced before it was ever shown: "spin" takes over without a blend from it.
  Rig fresh(0.5f);
  fresh.state.SetAnimation(0, "tilt", true);
  EXPECT_EQ(fresh.state.SetAnimation(0, "spin", false)->MixingFrom(), nullptr);

  auto spin = r.state.SetAnimation(0, "spin", false);
  ASSERT_NE(spin->MixingFrom(), nullptr);
  EXPECT_FLOAT_EQ(spin->MixDuration(), 0.5f);
  // The first of these two steps shows "spin" at its start and moves neither its time nor the
  // blend on.
  r.Step(0.25f);
  r.Step(0.25f);  // spin at 0.25 s (27.5), half-way in from tilt (-25)
  EXPECT_NEAR(r.ArmRotation(), -25 + (27.5f - -25) * 0.5f, 1e-3);
  // The blend has now run its 0.5 s and the source entry is let go. "spin" alone decides the pose:
  // half of 90 plus the setup 5.
  r.Step(0.25f);
  EXPECT_EQ(spin->MixingFrom(), nullptr) << "the blend is over";
  EXPECT_NEAR(r.ArmRotation(), 5 + 45, 1e-3);
}

TEST(SkeletonState, BlendsTakeTheShortWayRound) {
  std::string error;
  // The blend time comes from the JSON here, 1 s. The bone has no setup rotation, so the key
  // angles are the final rotations.
  auto d = SkeletonData::FromJson(R"({"defaultMix": 1, "bones": [{"name": "b"}], "animations": {
      "a": {"duration": 1, "bones": {"b": {"rotate": [{"time": 0, "angle": 170}]}}},
      "c": {"duration": 1, "bones": {"b": {"rotate": [{"time": 0, "angle": -170}]}}}}})",
                                  "turn", &error);
  ASSERT_NE(d, nullptr) << error;
  Skeleton sk(d);
  SkeletonAnimationState st(d);
  st.SetAnimation(0, "a", true);
  // One update is enough for "a" to count as played, so that "c" blends from it instead of
  // replacing it outright.
  st.Update(0.1f);
  st.SetAnimation(0, "c", true);
  st.Update(0.1f);
  // Half of the 1 s blend. From 170 to -170 the short way is 20 degrees through 180, so the middle
  // is 180; averaging the plain numbers would give 0.
  st.Update(0.5f);
  st.Apply(sk);
  // The remainder folds the angle into -180 to 180 and fabs merges the two signs, so 180, -180 and
  // 540 all pass as the same direction.
  EXPECT_NEAR(std::fabs(std::remainder(sk.BonePoses()[0].rotation, 360.0f)), 180, 1e-3) << "through 180, not 0";
}

TEST(SkeletonState, TrackTimeSetOnALoopContinuesFromThatPoint) {
  Rig r;
  auto e = r.state.SetAnimation(0, "spin", true);
  e->SetTrackTime(2.25f);
  // Moves the "already reported up to here" mark along with the time. That is why the "start" key
  // at 0 isn't reported when the entry is first shown.
  e->SetAnimationLast(0.25f);
  EXPECT_FLOAT_EQ(e->AnimationTime(), 0.25f);
  r.Step(0.5f);  // shown where it was put
  EXPECT_FLOAT_EQ(e->AnimationTime(), 0.25f);
  EXPECT_TRUE(r.notes.empty()) << "nothing between the last time and now";
  r.Step(0.5f);
  EXPECT_FLOAT_EQ(e->AnimationTime(), 0.75f);
  EXPECT_EQ(r.notes, std::vector<std::string>{"ping half"});
  // The track time goes from 2.75 to 3.25 and crosses the end of a pass at 3. Only this crossing
  // is reported; the passes jumped over by SetTrackTime are not.
  r.Step(0.5f);
  EXPECT_EQ(r.Count("complete spin"), 1);
  EXPECT_FLOAT_EQ(e->TrackTime(), 3.25f);
}

TEST(SkeletonState, StartMovedAtACompletionMakesTheNextPassBeginThere) {
  Rig r;
  auto e = r.state.SetAnimation(0, "spin", true);
  e->SetAnimationStart(0.5f);
  // Runs inside the completion notice, before the next pass has begun, so the new start already
  // applies to that pass.
  r.state.complete.Add([&](SkeletonTrackEntry& done) { done.SetAnimationStart(0); });
  r.Step(0.125f);
  EXPECT_FLOAT_EQ(e->AnimationTime(), 0.5f);
  EXPECT_EQ(r.notes, std::vector<std::string>{"ping half"}) << "the first pass begins at 0.5: 'start' is skipped";
  // 4 x 0.125 = 0.5 s takes the first pass from 0.5 to its end at 1. The same update begins the
  // next pass at 0, which is why "start" is logged after the completion.
  for (int i = 0; i < 4; ++i) r.Step(0.125f);
  EXPECT_EQ(r.notes, (std::vector<std::string>{"ping half", "complete spin", "start "}))
      << "the first pass lasts 0.5 s; the next begins at the moved start";
  EXPECT_NEAR(e->AnimationTime(), 0, 1e-5);
  r.Step(0.25f);
  EXPECT_NEAR(e->AnimationTime(), 0.25f, 1e-5) << "the next pass runs from the first frame";
  EXPECT_NEAR(r.ArmRotation(), 5 + 22.5f, 1e-3);
  // 0.25 + 6 x 0.125 = 1 s since the pass began at 0, so it lasted the whole animation and not the
  // shortened 0.5 s.
  for (int i = 0; i < 6; ++i) r.Step(0.125f);
  EXPECT_EQ(r.Count("complete spin"), 2) << "a whole second later";
}

TEST(SkeletonState, ListenersAfterOneThatDisposedTheStateAreNotCalled) {
  for (bool atEvent : {false, true}) {
    SCOPED_TRACE(atEvent ? "an event listener disposes" : "a completion listener disposes");
    Rig r;
    int later = 0;
    // In each branch the first listener disposes the state and the second only counts, so `later`
    // stays 0 only if disposal stops the notification that is under way.
    if (atEvent) {
      r.state.event.Add([&](SkeletonTrackEntry&, const SkeletonEvent&) { r.state.Dispose(); });
      r.state.event.Add([&](SkeletonTrackEntry&, const SkeletonEvent&) { ++later; });
    } else {
      r.state.complete.Add([&](SkeletonTrackEntry&) { r.state.Dispose(); });
      r.state.complete.Add([&](SkeletonTrackEntry&) { ++later; });
    }
    r.state.SetAnimation(0, "spin", false);
    // Shows the first frame without moving time, which reports "start". In the event case the
    // state is disposed at this point, and the long step that follows has to leave the log
    // unchanged.
    r.Step(0);
    r.Step(1.2f);
    EXPECT_EQ(later, 0);
    // The rig's own listeners come first and hear up to the disposing notification.
    const std::vector<std::string> heard =
        atEvent ? std::vector<std::string>{"start "} : std::vector<std::string>{"start ", "ping half", "complete spin"};
    EXPECT_EQ(r.notes, heard);
    EXPECT_TRUE(r.state.IsDisposed());
  }
}

TEST(SkeletonState, QueuedAnimationTakesOverWhenTheFirstEnds) {
  Rig r;
  r.state.SetAnimation(0, "spin", false);
  auto next = r.state.AddAnimation(0, "tilt", true);
  // With no delay given, the queued entry waits until the current one ends: 1 s here, with a blend
  // time of 0.
  EXPECT_FLOAT_EQ(next->Delay(), 1.0f);
  r.Step(0.5f);
  r.Step(0.5f);
  EXPECT_EQ(r.state.ToString(), "spin");
  // The first step only showed "spin" at 0, so the three steps stand at 0, 0.5 and 1 s. The change
  // happens on the third, together with the completion.
  r.Step(0.5f);
  EXPECT_EQ(r.state.ToString(), "tilt");
  EXPECT_EQ(r.Count("complete spin"), 1);
  // The delay of 3 has no effect, because there is no entry on track 1 to wait behind.
  EXPECT_EQ(r.state.AddAnimation(1, "swap", false, 3)->TrackIndex(), 1) << "an empty track plays at once";
  EXPECT_EQ(r.state.ToString(), "tilt, swap");
}

TEST(SkeletonState, UnknownAnimationIsLoggedAndChangesNothing) {
  test::ExpectErrorLines();
  LogCapture log;
  Rig r;
  r.state.SetAnimation(0, "spin", true);
  // A failed start returns null, so a caller that chains on the returned entry has to check it
  // first.
  EXPECT_EQ(r.state.SetAnimation(0, "nope", true), nullptr);
  EXPECT_EQ(r.state.AddAnimation(0, "nope", true), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "skeleton arm.skel.json: no animation 'nope'"));
  EXPECT_EQ(r.state.ToString(), "spin");
  EXPECT_EQ(r.state.SetAnimation(-1, "spin", true), nullptr);
}

// ---------------------------------------------------------------- graphics in the frame
class SkeletonGraphicTest : public ::testing::Test {
 protected:
  // The harness is declared before the pointers and built before the constructor body runs, so the
  // engine is up when the node is created. Data has to be set before Initialize, which builds the
  // skeleton and the state from it. The pointers don't own what they point to.
  SkeletonGraphicTest() : h_(test::Harness::Options{.installGame = false}) {
    node_ = Node::Create("arm");
    graphic_ = node_->AddComponent<SkeletonGraphic>();
    graphic_->SetSkeletonData(ArmData());
    graphic_->Initialize(false);
  }
  test::Harness h_;
  Node* node_;
  SkeletonGraphic* graphic_;
};

TEST_F(SkeletonGraphicTest, NotifiesFromTheFrameAndOnlyWhileShown) {
  int completes = 0;
  graphic_->AnimationState()->complete.Add([&](SkeletonTrackEntry&) { ++completes; });
  graphic_->AnimationState()->SetAnimation(0, "spin", true);
  EXPECT_EQ(completes, 0) << "never inside the call";
  // The first frame shows the start and the other 60, at 1/60 s each, make up the 1 s pass.
  h_.Frames(61);
  EXPECT_EQ(completes, 1);
  node_->SetActive(false);
  // 120 frames would be two more passes if time went on while hidden.
  h_.Frames(120);
  EXPECT_EQ(completes, 1) << "a hidden graphic stands still";
  node_->SetActive(true);
  h_.Frames(60);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(node_->Find("[Skeleton]/arm")->Name(), "arm") << "one drawing node per slot";
}

TEST_F(SkeletonGraphicTest, RebuildingDropsTheOldStateAndItsListeners) {
  int old = 0, fresh = 0;
  SkeletonAnimationState* first = graphic_->AnimationState();
  first->complete.Add([&](SkeletonTrackEntry&) { ++old; });
  first->SetAnimation(0, "spin", true);
  // Stops about half-way through the pass, so the old state still has a completion ahead of it
  // that must never arrive.
  h_.Frames(30);
  graphic_->Initialize(true);
  // The state has to be fetched again after a rebuild; `first` isn't touched from here on.
  SkeletonAnimationState* second = graphic_->AnimationState();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->complete.Count(), 0);
  EXPECT_EQ(second->ToString(), "") << "what played is gone";
  second->complete.Add([&](SkeletonTrackEntry&) { ++fresh; });
  second->SetAnimation(0, "spin", true);
  // One frame for the start and 120 for two passes of 1 s.
  h_.Frames(121);
  EXPECT_EQ(old, 0);
  EXPECT_EQ(fresh, 2);
  graphic_->Initialize(false);
  EXPECT_EQ(graphic_->AnimationState(), second) << "without overwrite a built skeleton stays";
}

TEST_F(SkeletonGraphicTest, RebuiltFromItsOwnListenerTheOldStateFallsSilent) {
  // Over one long frame the old state owes "complete", then "start" and "ping" of the next
  // pass; rebuilding at the completion must swallow the rest.
  std::vector<std::string> heard;
  SkeletonAnimationState* first = graphic_->AnimationState();
  first->complete.Add([&](SkeletonTrackEntry&) {
    heard.push_back("complete");
    // Replaces the state from within a notification of that same state. Fetching AnimationState()
    // again afterwards is essential, since `first` is no longer the graphic's state.
    graphic_->Initialize(true);
    graphic_->AnimationState()->SetAnimation(0, "tilt", true);
  });
  first->event.Add([&](SkeletonTrackEntry&, const SkeletonEvent& e) { heard.push_back(e.name); });
  first->SetAnimation(0, "spin", true);
  // Shows "spin" at its start, which logs "start" before the long advance.
  h_.Frames(1);
  // 1.6 s crosses "ping" at 0.5 and the end at 1. The "start" at 1 and the "ping" at 1.5 would
  // follow, but the rebuild comes first.
  graphic_->Advance(1.6f);
  EXPECT_EQ(heard, (std::vector<std::string>{"start", "ping", "complete"}));
  EXPECT_EQ(graphic_->AnimationState()->ToString(), "tilt");
  EXPECT_FLOAT_EQ(graphic_->GetSkeleton()->BonePoses()[1].rotation, -25) << "posed by the new state at once";
}

TEST_F(SkeletonGraphicTest, StartingAnimationPlaysOnEveryBuild) {
  graphic_->startingAnimation = "tilt";
  graphic_->startingLoop = true;
  // The fixture has already built the graphic without a starting animation, so only a build with
  // overwrite picks up the two fields.
  graphic_->Initialize(true);
  EXPECT_EQ(graphic_->AnimationState()->ToString(), "tilt");
  EXPECT_TRUE(graphic_->AnimationState()->GetCurrent(0)->Loop());
  EXPECT_FLOAT_EQ(graphic_->GetSkeleton()->BonePoses()[1].rotation, -25) << "posed before the first frame";
  graphic_->SetSkeletonData(nullptr);
  // Rebuilding without data leaves neither a state nor a skeleton, so callers must be ready for
  // null from both getters.
  graphic_->Initialize(true);
  EXPECT_EQ(graphic_->AnimationState(), nullptr);
  EXPECT_EQ(graphic_->GetSkeleton(), nullptr);
  h_.Frames(2);  // and nothing breaks without data
}

}  // namespace
}  // namespace vz
