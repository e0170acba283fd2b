// SpineHelper: plays by name through a fresh state each time, reports every pass to one
// callback, starts at a frame or at the last time point, stops by blending out, and turns
// animation events into sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "levels/SpineHelper.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// "spin" is a 1 s turn; "tilt" a 0.5 s pose; "talk" carries one event of each kind.
constexpr const char* kSkeleton = R"({
  "skeleton": {"name": "za"},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "events": {"PlaySound": {}, "zhenjing": {}, "guide": {}, "yinxiao": {}, "custom": {"string": "abc"}},
  "animations": {
    "spin": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "tilt": {"duration": 0.5, "bones": {"arm": {"rotate": [{"time": 0, "angle": -30}]}}},
    "talk": {"duration": 1, "events": [
      {"time": 0.1, "name": "PlaySound", "string": "Sound200409"}, {"time": 0.2, "name": "zhenjing"},
      {"time": 0.3, "name": "guide"}, {"time": 0.4, "name": "yinxiao"}, {"time": 0.5, "name": "custom"},
      {"time": 0.6, "name": "PlaySound", "string": "NoSuchSound"}]}
  }})";

// Parses the JSON again on each call. A parse failure is reported here with the parser's message,
// and the null pointer is still returned.
std::shared_ptr<const SkeletonData> Data() {
  std::string error;
  auto d = SkeletonData::FromJson(kSkeleton, "za.skel.json", &error);
  EXPECT_NE(d, nullptr) << error;
  return d;
}

class SpineHelperTest : public ::testing::Test {
 protected:
  /// A node with a skeleton graphic (data optional) on a child, and the helper on the node.
  SpineHelper* Make(const std::string& name, bool graphic = true, bool data = true) {
    Node* n = Node::Create(name);
    if (graphic) {
      // The child carries the same name as the node, so a warning that names the graphic's node
      // also reads "za".
      Node* child = Node::Create(name, n);
      auto* g = child->AddComponent<SkeletonGraphic>();
      if (data) g->SetSkeletonData(Data());
    }
    // Added last, because the helper looks for the graphic and its data as it is added; the tests
    // find its warnings in the log straight after Make.
    return n->AddComponent<SpineHelper>();
  }
  // Valid only for a helper that found a graphic, as _skeleton is dereferenced unchecked.
  SkeletonAnimationState* State(SpineHelper* s) { return s->_skeleton->AnimationState(); }

  test::Harness h_;
  std::vector<std::string> heard_;
  // The delegate appends to heard_ through this, so heard_ lists the reported names in the order
  // of the passes.
  Delegate<void(const std::string&)> Listen() {
    return [this](const std::string& state) { heard_.push_back(state); };
  }
};

TEST_F(SpineHelperTest, WithoutAGraphicEveryPlayWarnsAndNothingChanges) {
  test::ExpectErrorLines();
  LogCapture log;
  SpineHelper* s = Make("empty", false);
  EXPECT_TRUE(log.Contains("SpineHelper on empty: no SkeletonGraphic"));
  EXPECT_FALSE(s->HasHandlers());
  s->PlayAnim(0, "spin", true);
  // The type of the fourth argument picks the meaning: an int is the frame to begin at, a bool
  // says whether to continue from the last time point. Passing 0 and passing false are therefore
  // different requests.
  s->PlayAnim(1, "spin", false, 15);
  s->PlayAnim(2, "spin", false, true);
  EXPECT_EQ(log.Count(LogLevel::Warning, "spine 龙骨为空"), 3);
  EXPECT_EQ(s->TrackEntry(), nullptr);
  EXPECT_EQ(s->TrackIndex(), 0);
  EXPECT_FALSE(s->resetAnimationStart);
  EXPECT_EQ(s->SkeletonName(), "");
  EXPECT_EQ(s->CurStateName(), "");
  s->StopAnim();  // nothing to stop
}

TEST_F(SpineHelperTest, WithoutDataItWarnsWithTheGraphicsNodeName) {
  LogCapture log;
  SpineHelper* s = Make("za", true, false);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "spine数据为空:za"));
  EXPECT_FALSE(s->HasHandlers());
  s->PlayAnim(0, "spin", true);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "spine数据丢失:za"));
  EXPECT_NE(s->_skeleton, nullptr) << "the graphic found stays";
  EXPECT_EQ(s->TrackEntry(), nullptr);
}

TEST_F(SpineHelperTest, SkeletonNameLeavesOutEveryClone) {
  struct Case {
    const char* node;
    const char* name;
  };
  // The suffix is removed wherever it stands and as often as it occurs: "boss(Clone) 2" becomes
  // "boss 2", and a bare "(Clone)" leaves an empty name.
  for (Case c : {Case{"za", "za"}, Case{"za(Clone)", "za"}, Case{"za(Clone)(Clone)", "za"}, Case{"(Clone)", ""},
                 Case{"boss(Clone) 2", "boss 2"}}) {
    SpineHelper* s = Make(c.node);
    EXPECT_EQ(s->SkeletonName(), c.name) << c.node;
  }
}

TEST_F(SpineHelperTest, OnlyTheLastOfTwoPlaysInAFrameRunsAndReports) {
  SpineHelper* s = Make("za");
  s->BindCallBack(Listen());
  s->PlayAnim(0, "spin", false);
  s->PlayAnim(0, "tilt", false);
  EXPECT_EQ(s->CurStateName(), "tilt");
  // Two seconds outlast the 1 s spin too, so the replaced first play would have reported by now if
  // it were still running.
  h_.Wait(2);
  EXPECT_EQ(heard_, std::vector<std::string>{"tilt"});
}

TEST_F(SpineHelperTest, EveryPassOfALoopReachesTheBoundCallbackUntilItIsCleared) {
  SpineHelper* s = Make("za");
  s->BindCallBack(Listen());
  s->PlayAnim(0, "spin", true);
  h_.Wait(3.05);
  EXPECT_EQ(heard_, (std::vector<std::string>{"spin", "spin", "spin"}));
  s->PlayAnim(0, "tilt", true);  // the callback stays bound across plays
  // One tilt pass takes 0.5 s, so the first ends inside this wait. The next 0.5 s bring the time
  // to 1.05 s and hold just the pass ending at 1.0, hence a single report to the new callback.
  h_.Wait(0.55);
  EXPECT_EQ(heard_.back(), "tilt");
  std::vector<std::string> other;
  s->BindCallBack([&](const std::string& n) { other.push_back(n); });
  h_.Wait(0.5);
  EXPECT_EQ(other.size(), 1u) << "a new callback replaces the old";
  s->UnbindCallBack();
  size_t before = heard_.size() + other.size();
  // Two more tilt passes end in this second, and neither may reach a callback.
  h_.Wait(1);
  EXPECT_EQ(heard_.size() + other.size(), before);
  // Each play subscribes the handlers to a fresh state exactly once.
  EXPECT_EQ(State(s)->complete.Count(), 1);
  EXPECT_EQ(State(s)->event.Count(), 1);
}

TEST_F(SpineHelperTest, BeginFrameOffsetsOnlyTheFirstPass) {
  SpineHelper* s = Make("za");
  s->BindCallBack(Listen());
  // Beginning at 0.5 s leaves half of the 1 s spin for the first pass. When it completes, the
  // helper has to set the start back to 0, otherwise each later pass would skip the first half as
  // well.
  s->PlayAnim(0, "spin", true, 15);
  auto entry = s->TrackEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_FLOAT_EQ(entry->AnimationStart(), 0.5f) << "15 frames at 30 a second";
  EXPECT_TRUE(s->resetAnimationStart);
  h_.Frames(1);
  EXPECT_FLOAT_EQ(entry->AnimationTime(), 0.5f);
  h_.Wait(0.5);
  EXPECT_EQ(heard_.size(), 1u) << "the first pass lasts half a second";
  EXPECT_FALSE(s->resetAnimationStart);
  EXPECT_FLOAT_EQ(entry->AnimationStart(), 0);
  h_.Wait(0.25);
  EXPECT_NEAR(entry->AnimationTime(), 0.25f, 0.02f) << "the next pass runs from the first frame";
  // This takes the second pass from about 0.25 s past its end at 1 s, which gives the second
  // report; the third pass is then only a quarter done.
  h_.Wait(1);
  EXPECT_EQ(heard_.size(), 2u);

  // Frame 0 is no offset, so there is nothing to reset after the first pass and the flag stays
  // false.
  s->PlayAnim(0, "spin", true, 0);
  EXPECT_FLOAT_EQ(s->TrackEntry()->AnimationStart(), 0);
  EXPECT_FALSE(s->resetAnimationStart);
}

TEST_F(SpineHelperTest, ContinuingTakesOverTheLastTimePoint) {
  SpineHelper* s = Make("za");
  s->PlayAnim(0, "spin", true, true);  // nothing before: both times 0
  EXPECT_FLOAT_EQ(s->TrackEntry()->TrackTime(), 0);
  EXPECT_FLOAT_EQ(s->TrackEntry()->AnimationLast(), 0);
  // After 1.4 s of a 1 s loop the track time is 1.4 and the animation time 0.4. The new play takes
  // over both: 1.4 on the 0.5 s tilt is fmod(1.4, 0.5) = 0.4.
  h_.Wait(1.4);
  auto old = s->TrackEntry();
  // Copied before the next play, which replaces the entry.
  float track = old->TrackTime(), time = old->AnimationTime();
  EXPECT_NEAR(time, 0.4f, 0.02f);
  s->PlayAnim(0, "tilt", true, true);
  auto now = s->TrackEntry();
  ASSERT_NE(now, old);
  EXPECT_FLOAT_EQ(now->TrackTime(), track);
  EXPECT_FLOAT_EQ(now->AnimationLast(), time);
  EXPECT_NEAR(now->AnimationTime(), std::fmod(track, 0.5f), 1e-4) << "at that point of the new loop";
  s->PlayAnim(0, "spin", true, false);
  EXPECT_FLOAT_EQ(s->TrackEntry()->TrackTime(), 0) << "without the flag it starts afresh";
}

TEST_F(SpineHelperTest, StopBlendsOutOnceAndTheSecondStopDoesNothing) {
  SpineHelper* s = Make("za");
  s->PlayAnim(2, "spin", true);
  // Set on the running entry to show that the stop blends out over that entry's own mix duration.
  s->TrackEntry()->SetMixDuration(0.3f);
  h_.Wait(0.2);
  s->StopAnim();
  EXPECT_EQ(s->TrackEntry(), nullptr);
  EXPECT_EQ(s->TrackIndex(), 0);
  // The helper has let go of its entry and gone back to track 0, so the blend has to be looked up
  // on track 2 of the state itself.
  auto empty = State(s)->GetCurrent(2);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->IsEmptyAnimation());
  EXPECT_FLOAT_EQ(empty->MixDuration(), 0.3f);
  // With no entry left there is nothing to stop, so the same empty animation must still be on the
  // track instead of a restarted blend.
  s->StopAnim();
  EXPECT_EQ(State(s)->GetCurrent(2), empty);
  // Longer than the 0.3 s blend, after which the track is empty.
  h_.Wait(0.5);
  EXPECT_EQ(s->CurStateName(), "") << "blended out and gone";
}

TEST_F(SpineHelperTest, EventsBecomeSoundsOrLogLines) {
  test::ExpectErrorLines();
  LogCapture log;
  // The clone suffix is there on purpose: the log line expected below uses the name without it.
  SpineHelper* s = Make("za(Clone)");
  AudioManager::ClearRequested();
  s->PlayAnim(0, "talk", false);
  h_.Wait(1.2);
  // PlaySound requests the sound in its string, and zhenjing requests Sound200101 without carrying
  // one. The events guide and yinxiao neither play nor log, while an unknown name such as custom
  // is logged with its string.
  EXPECT_EQ(AudioManager::RequestedSounds(), (std::vector<std::string>{"Sound200409", "Sound200101", "NoSuchSound"}))
      << "a missing sound is the audio manager's to report";
  EXPECT_TRUE(log.Has(LogLevel::Info, "za event call back name = custom, string = abc"));
  EXPECT_FALSE(log.Contains("name = guide"));
  EXPECT_FALSE(log.Contains("name = yinxiao"));
}

TEST_F(SpineHelperTest, ShowsAndHidesOnlyOnAChange) {
  SpineHelper* s = Make("za");
  s->SetActive(false);
  EXPECT_FALSE(s->GetNode()->ActiveSelf());
  // A repeated call with the same value must leave the node as it is.
  s->SetActive(false);
  s->SetActive(true);
  EXPECT_TRUE(s->GetNode()->ActiveSelf());
}

TEST_F(SpineHelperTest, TemplatesNameTheGraphicAndCopiesGetTheirOwnHandlers) {
  std::string error;
  test::TempDir dir;
  auto prefab = Prefab::FromJson(R"({"name": "Level", "children": [
      {"name": "Za", "components": [{"type": "SkeletonGraphic", "startingAnimation": "tilt", "startingLoop": true}]},
      {"name": "Driver", "components": [{"type": "SpineHelper", "_skeleton": "Za"}]}]})",
                                 "Level.prefab.json", &error);
  ASSERT_NE(prefab, nullptr) << error;
  // The JSON gives the graphic no skeleton data, so it is set on the template before Instantiate
  // for the copy to start with it.
  prefab->Root()->Find("Za")->GetComponent<SkeletonGraphic>()->SetSkeletonData(Data());
  Node* level = prefab->Instantiate();
  level->SetActive(true);
  SpineHelper* s = level->Find("Driver")->GetComponent<SpineHelper>();
  ASSERT_EQ(s->_skeleton, level->Find("Za")->GetComponent<SkeletonGraphic>()) << "the copy points at its own graphic";
  EXPECT_TRUE(s->HasHandlers());
  EXPECT_EQ(s->CurStateName(), "tilt") << "the starting animation";
  s->BindCallBack(Listen());
  s->PlayAnim(0, "spin", false);
  // One 1 s pass of spin fits in here. The looping start animation was replaced by the play, so no
  // tilt is reported.
  h_.Wait(1.1);
  EXPECT_EQ(heard_, std::vector<std::string>{"spin"});
}

}  // namespace
}  // namespace vz
