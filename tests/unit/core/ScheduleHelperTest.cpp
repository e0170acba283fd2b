// Timing rules of the frame scheduler, pass by pass.

#include <gtest/gtest.h>

#include <vector>

#include "core/ScheduleHelper.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// One frame at 60 frames per second, in seconds.
constexpr float kFrame = 1.0f / 60.0f;

class ScheduleHelperTest : public ::testing::Test {
 protected:
  // Empties the process-wide scheduler and restarts its ids, which the tests that check exact ids
  // and table sizes depend on.
  ScheduleHelperTest() { test::ResetProcessState(); }
  ~ScheduleHelperTest() override { test::ResetProcessState(); }
  // Passes run; returns the 1-based numbers of the passes in which `count` grew.
  std::vector<int> RunPasses(int passes, const int& count, float dt = kFrame) {
    std::vector<int> ran;
    for (int p = 1; p <= passes; ++p) {
      int before = count;
      ScheduleHelper::Pass(dt);
      // Adds the pass number once per run, so an action that ran twice in one pass would appear
      // twice.
      for (int i = before; i < count; ++i) ran.push_back(p);
    }
    return ran;
  }
};

TEST_F(ScheduleHelperTest, IdsStartAtTwoAndCountUp) {
  // An empty action still takes an id, and both ways of scheduling draw from one sequence.
  EXPECT_EQ(ScheduleHelper::Schedule(nullptr), 2);
  EXPECT_EQ(ScheduleHelper::ScheduleOnce(nullptr), 3);
  EXPECT_EQ(ScheduleHelper::Schedule(nullptr, 1, 2, 3), 4);
}

TEST_F(ScheduleHelperTest, RunCountsAndPasses) {
  // In the last case, passes 1 and 2 use up the 1 s delay and passes 3 and 4 the second half of
  // the 2 s interval, so the first run falls in pass 4 and the next ones four passes apart. With a
  // delay of 2 and no interval, passes 1 to 4 use up the delay and pass 5 runs.
  struct Case {
    const char* name;
    float interval;
    int repeat;
    float delay;
    float dt;
    int passes;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"interval 0, count 3: three consecutive passes", 0, 3, 0, kFrame, 10, {1, 2, 3}},
      {"count 0 gives one run", 0, 0, 0, kFrame, 10, {1}},
      {"negative count gives one run", 0, -5, 0, kFrame, 10, {1}},
      {"count 1 gives one run", 0, 1, 0, kFrame, 10, {1}},
      {"delay 2 with 0.5 s passes: runs in the pass after the delay is used up", 0, 0, 2, 0.5f, 10, {5}},
      {"delay with interval 0 then every pass while repeats remain", 0, 3, 1, 0.5f, 10, {3, 4, 5}},
      {"interval 1 with 0.25 s passes: first pass, then every 4th", 1, 3, 0, 0.25f, 12, {1, 5, 9}},
      {"interval rounds up to whole frames, no carry-over", 0.1f, 3, 0, kFrame, 30, {1, 7, 13}},
      {"a delay counts towards the first interval: interval 2 after delay 1 runs 1 s later",
       2,
       3,
       1,
       0.5f,
       12,
       {4, 8, 12}},
  };
  for (const Case& c : cases) {
    // An entry left over from the previous case would refer to a count that no longer exists.
    test::ResetProcessState();
    int count = 0;
    ScheduleHelper::Schedule([&count] { ++count; }, c.interval, c.repeat, c.delay);
    EXPECT_EQ(RunPasses(c.passes, count, c.dt), c.expected) << c.name;
  }
}

TEST_F(ScheduleHelperTest, ScheduleOnceRunsExactlyOnce) {
  int now = 0, later = 0;
  ScheduleHelper::ScheduleOnce([&now] { ++now; });
  ScheduleHelper::ScheduleOnce([&later] { ++later; }, 1.0f);
  // Only runs of the first action are recorded here, although the delayed one also runs during
  // these ten passes.
  EXPECT_EQ(RunPasses(10, now, 0.25f), (std::vector<int>{1}));
  test::ResetProcessState();
  ScheduleHelper::ScheduleOnce([&later] { ++later; }, 1.0f);
  // The counter is already 1 from the first round. RunPasses looks at growth within a pass, so
  // only the new run is listed.
  EXPECT_EQ(RunPasses(10, later, 0.25f), (std::vector<int>{5}));
}

TEST_F(ScheduleHelperTest, RepeatForeverIsComparedAsAFloatAndNeverStops) {
  int count = 0;
  ScheduleHelper::Schedule([&count] { ++count; }, 1, ScheduleHelper::Repeatforever);
  // 2147483647 and 2147483520 are the same 32-bit float; 2147483520 also never runs out.
  int count2 = 0;
  // Floats just below 2147483648 lie 128 apart, so taking 1 off this value as a float gives the
  // same value back.
  ScheduleHelper::Schedule([&count2] { ++count2; }, 0, 2147483520);
  // 600 passes make about 10 s. The entry with a 1 s interval runs in the first pass and then nine
  // more times, whether rounding puts 60 or 61 passes between runs.
  for (int i = 0; i < 600; ++i) ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(count, 10) << "first pass, then about once per second";
  EXPECT_EQ(count2, 600);
  EXPECT_EQ(ScheduleHelper::ActiveTable().size(), 2u);
}

TEST_F(ScheduleHelperTest, UsedUpEntriesLeaveTheTableOnePassLater) {
  ScheduleHelper::ScheduleOnce(nullptr);
  // A new entry waits in a pending list, and the next pass moves it into the active table.
  EXPECT_EQ(ScheduleHelper::PendingCount(), 1u);
  ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(ScheduleHelper::ActiveTable().size(), 1u) << "ran; id queued";
  EXPECT_EQ(ScheduleHelper::ToRemoveCount(), 1u);
  // Ids queued for removal in one pass are deleted by the next, so a used-up entry can still be
  // found in the table in between.
  ScheduleHelper::Pass(kFrame);
  EXPECT_TRUE(ScheduleHelper::ActiveTable().empty());
}

TEST_F(ScheduleHelperTest, CancellingFromInsideItsOwnCallback) {
  int count = 0;
  int id = 0;
  // The callback reads id by reference. Schedule has returned and filled it in before the first
  // pass runs the callback.
  id = ScheduleHelper::Schedule(
      [&] {
        ++count;
        ScheduleHelper::UnSchedule(id);
      },
      0, ScheduleHelper::Repeatforever);
  ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ScheduleHelper::ToRemoveCount(), 0u) << "only marked so far";
  ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ScheduleHelper::ToRemoveCount(), 1u) << "queued in the next pass";
  EXPECT_EQ(ScheduleHelper::ActiveTable().count(id), 1u);
  ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(ScheduleHelper::ActiveTable().count(id), 0u) << "deleted at the start of the pass after that";
  EXPECT_EQ(count, 1);
}

struct Owner {
  int calls = 0;
  void Tick() { ++calls; }
};

TEST_F(ScheduleHelperTest, UnScheduleByCallbackCancelsEverySameCallback) {
  Owner a, b;
  ScheduleHelper::Schedule(Bind(&a, &Owner::Tick), 0, ScheduleHelper::Repeatforever);
  ScheduleHelper::Schedule(Bind(&a, &Owner::Tick), 0, ScheduleHelper::Repeatforever);
  ScheduleHelper::Schedule(Bind(&b, &Owner::Tick), 0, ScheduleHelper::Repeatforever);
  // This pass activates the entries and explains the 2 expected below: each of the two entries for
  // a runs once before they are cancelled.
  ScheduleHelper::Pass(kFrame);
  ScheduleHelper::UnSchedule(Bind(&a, &Owner::Tick));  // a freshly made callback for the same method
  ScheduleHelper::Pass(kFrame);
  ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 3);
}

TEST_F(ScheduleHelperTest, EntryCancelledEarlierInThePassDoesNotRun) {
  int second = 0;
  int secondId = 0;
  // Captures secondId by reference, because the id is not known until the next statement. Entries
  // run in the order they were scheduled, so the cancel comes before the second one's turn.
  ScheduleHelper::Schedule([&] { ScheduleHelper::UnSchedule(secondId); });
  secondId = ScheduleHelper::Schedule([&] { ++second; }, 0, ScheduleHelper::Repeatforever);
  ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(second, 0);
}

TEST_F(ScheduleHelperTest, EntriesNotYetActiveCannotBeCancelled) {
  int count = 0;
  int id = ScheduleHelper::ScheduleOnce([&count] { ++count; });
  // The entry is still pending, and cancelling by id finds only active ones, so the callback runs
  // all the same.
  ScheduleHelper::UnSchedule(id);
  ScheduleHelper::UnSchedule(999);  // never scheduled: ignored
  ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(count, 1);
}

TEST_F(ScheduleHelperTest, ACallbackSchedulingAnotherDoesNotSeeItRunInTheSamePass) {
  int inner = 0;
  // The inner entry joins the pending list while the pass is already running, so the following
  // pass is the first to pick it up.
  ScheduleHelper::ScheduleOnce([&] { ScheduleHelper::ScheduleOnce([&inner] { ++inner; }); });
  ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(inner, 0);
  ScheduleHelper::Pass(kFrame);
  EXPECT_EQ(inner, 1);
}

TEST_F(ScheduleHelperTest, EmptyActionOnlyCountsTime) {
  // Two repeats are used up in passes 1 and 2 although there is nothing to call, and the third
  // pass deletes the entry.
  ScheduleHelper::Schedule(nullptr, 0, 2);
  ScheduleHelper::Pass(kFrame);
  ScheduleHelper::Pass(kFrame);
  ScheduleHelper::Pass(kFrame);
  EXPECT_TRUE(ScheduleHelper::ActiveTable().empty());
}

TEST(ScheduleHelperDriverTest, PersistentNodeDrivesOnePassPerFrame) {
  // The harness is used in place of the fixture because frames, not direct calls to Pass, must
  // drive the scheduler here.
  test::Harness h;
  Node* node = Scene::Get().Find("[ScheduleHelper]");
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->IsPersistent());
  int count = 0;
  ScheduleHelper::Schedule([&count] { ++count; }, 0, ScheduleHelper::Repeatforever);
  h.Frames(5);
  EXPECT_EQ(count, 5);
  // If the driving node went with the scene, the next frame would run no pass and the count would
  // stay at 5.
  Scene::Get().Clear();
  h.Frames(1);
  EXPECT_EQ(count, 6) << "survives a change of scene";
}

}  // namespace
}  // namespace vz
