// Single tweens: every kind reaches its target in the expected frame, eases, delays, loops,
// kills, pauses, dies with its target, and keeps to the frame contract when made from game
// code or from another tween's callback.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Runs a callback once from its Update or LateUpdate: game code making tweens mid-frame.
class Maker : public Component {
  VZ_COMPONENT(Maker)
 public:
  // Either callback may be empty, and then that phase does nothing. Each runs a single time per
  // assignment, so a test can set one between frames and the next frame picks it up.
  std::function<void()> inUpdate, inLate;

 protected:
  void Update() override { RunOnce(inUpdate); }
  void LateUpdate() override { RunOnce(inLate); }

 private:
  // Takes the callback out and empties the field before calling it. A moved-from std::function has
  // an unspecified state, so the explicit null is what stops a second run in the next frame.
  // Clearing first also lets the callback put a new one in the same field without losing it.
  static void RunOnce(std::function<void()>& f) {
    if (!f) return;
    auto run = std::move(f);
    f = nullptr;
    run();
  }
};

// gtest builds a new fixture, and so a new harness, for each test. The table-driven tests run all
// their rows inside one fixture, which is why they reset the process state themselves at the top
// of the loop.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : harness_(test::Harness::Options{.installGame = false}) {}
  // The tests count on a frame being 1/60 s and on the first frame only starting a tween. A 0.1 s
  // tween therefore needs 1 + 6 frames and a 0.5 s tween 1 + 30.
  void Frames(int n) { harness_.Frames(n); }
  test::Harness harness_;
};

using Values = std::vector<float>;

// The size check keeps the loop from reading past the shorter list. Being an ASSERT it leaves only
// this helper, so the calling test carries on after the failure.
void ExpectValues(const Values& got, const Values& want, float tolerance = 1e-3f) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "component " << i;
}

// Straight-line mix per component: from 100 to 200 at t = 0.75 gives 175. The list b must be at
// least as long as a, since the loop runs over a.
Values Mix(const Values& a, const Values& b, float t) {
  Values out;
  for (size_t i = 0; i < a.size(); ++i) out.push_back(a[i] + (b[i] - a[i]) * t);
  return out;
}

// The overloads flatten a vector or colour into a plain list, so one comparison serves tweens of
// one to four components.
Values Of(Vec3 v) { return {v.x, v.y, v.z}; }
Values Of(Vec2 v) { return {v.x, v.y}; }
Values Of(Color c) { return {c.r, c.g, c.b, c.a}; }

// A parent moved, turned and a child under it, so that world and local tweens differ.
struct Scene3 {
  Node* parent;
  Node* node;
  Graphic* graphic;
  // The Float row has no node property to drive, so its setter writes here through a reference.
  // The struct has to outlive the frames that run that tween.
  float value = 0;
};

TEST_F(TweenTest, EveryKindReachesItsTargetInTheFrameItsDurationEnds) {
  struct Case {
    const char* name;
    std::function<Tween(Scene3&)> make;
    std::function<Values(Scene3&)> read;
    // Both are in the terms of read, with the components a tween must leave alone filled in too.
    // MoveX goes from {100, 10, 0} to {300, 10, 0}, so a change of y or z would also fail.
    Values start, end;
  };
  // World position: the parent's x of 100 plus the child's local {0, 10, 0} gives the {100, 10, 0}
  // that the Move rows start from, while the local rows start from {0, 10, 0}.
  auto position = [](Scene3& s) { return Of(s.node->Position()); };
  auto local = [](Scene3& s) { return Of(s.node->LocalPosition()); };
  auto anchored = [](Scene3& s) { return Of(s.node->AnchoredPosition()); };
  auto scale = [](Scene3& s) { return Of(s.node->LocalScale()); };
  auto color = [](Scene3& s) { return Of(s.graphic->color()); };
  // clang-format off
  const Case cases[] = {
      {"Move", [](Scene3& s) { return Tween::Move(s.node, {200, 50, 0}, 0.5f); }, position, {100, 10, 0}, {200, 50, 0}},
      {"MoveX", [](Scene3& s) { return Tween::MoveX(s.node, 300, 0.5f); }, position, {100, 10, 0}, {300, 10, 0}},
      {"MoveY", [](Scene3& s) { return Tween::MoveY(s.node, -40, 0.5f); }, position, {100, 10, 0}, {100, -40, 0}},
      {"LocalMove", [](Scene3& s) { return Tween::LocalMove(s.node, {10, 20, 30}, 0.5f); }, local, {0, 10, 0}, {10, 20, 30}},
      {"LocalMoveX", [](Scene3& s) { return Tween::LocalMoveX(s.node, -600, 0.5f); }, local, {0, 10, 0}, {-600, 10, 0}},
      {"LocalMoveY", [](Scene3& s) { return Tween::LocalMoveY(s.node, 70, 0.5f); }, local, {0, 10, 0}, {0, 70, 0}},
      {"AnchorPos", [](Scene3& s) { return Tween::AnchorPos(s.node, {40, -80}, 0.5f); }, anchored, {0, 10}, {40, -80}},
      {"AnchorPosX", [](Scene3& s) { return Tween::AnchorPosX(s.node, 25, 0.5f); }, anchored, {0, 10}, {25, 10}},
      {"Scale uniform", [](Scene3& s) { return Tween::Scale(s.node, 2.0f, 0.5f); }, scale, {1, 1, 1}, {2, 2, 2}},
      {"Scale per axis", [](Scene3& s) { return Tween::Scale(s.node, Vec3{1, 2, 3}, 0.5f); }, scale, {1, 1, 1}, {1, 2, 3}},
      {"ScaleX", [](Scene3& s) { return Tween::ScaleX(s.node, 0, 0.5f); }, scale, {1, 1, 1}, {0, 1, 1}},
      {"LocalRotate", [](Scene3& s) { return Tween::LocalRotate(s.node, {0, 0, 90}, 0.5f); },
       [](Scene3& s) { return Of(s.node->LocalEulerAngles()); }, {0, 0, 0}, {0, 0, 90}},
      {"Rotate in world space", [](Scene3& s) { return Tween::Rotate(s.node, {0, 0, 80}, 0.5f); },
       [](Scene3& s) { return Of(s.node->EulerAngles()); }, {0, 0, 30}, {0, 0, 80}},
      {"Fade", [](Scene3& s) { return Tween::Fade(s.graphic, 0.25f, 0.5f); }, color, {1, 1, 1, 1}, {1, 1, 1, 0.25f}},
      {"ColorTo", [](Scene3& s) { return Tween::ColorTo(s.graphic, Color{1, 0, 0.5f, 0}, 0.5f); }, color,
       {1, 1, 1, 1}, {1, 0, 0.5f, 0}},
      {"Float", [](Scene3& s) { return Tween::Float(2, 10, 0.5f, [&s](float v) { s.value = v; }); },
       [](Scene3& s) { return Values{s.value}; }, {2}, {10}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nodes and tweens live outside the loop body, so without a reset a row would run next to what
    // earlier rows left behind.
    test::ResetProcessState();
    Scene3 s;
    s.parent = Node::Create("parent");
    s.parent->SetLocalPosition({100, 0, 0});
    s.node = Node::Create("node", s.parent);
    s.node->SetLocalPosition({0, 10, 0});
    s.graphic = s.node->AddComponent<Graphic>();
    // Turning the parent by 30 gives the child a world angle of 30 while its local angle stays 0,
    // which is the start this row expects. The other rows keep the parent unturned, because the
    // turn would also swing the child's world position away from {100, 10, 0}.
    if (std::string(c.name) == "Rotate in world space") s.parent->SetLocalEulerAngles({0, 0, 30});
    if (std::string(c.name).starts_with("Anchor")) s.node->SetAnchoredPosition({0, 10});
    // The first check wants the start value 2. Setting it here makes that check independent of
    // whether the setter is already called in the starting frame.
    if (std::string(c.name) == "Float") s.value = 2;
    int completions = 0;
    Tween t = c.make(s);
    t.OnComplete([&] { ++completions; });

    Frames(1);  // the frame the tween is made in: started, nothing moved yet
    ExpectValues(c.read(s), c.start);
    // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75, so MoveX from 100 to 300 must read 250
    // here.
    Frames(15);  // half the time: the default curve (out-quad) has gone three quarters of the way
    ExpectValues(c.read(s), Mix(c.start, c.end, 0.75f));
    // 30 frames have now run, but the first only started the tween, so 29 of the 30 steps are
    // done.
    Frames(14);
    EXPECT_TRUE(t.IsActive()) << "one frame short of 0.5 s";
    EXPECT_EQ(completions, 0);
    Frames(1);
    ExpectValues(c.read(s), c.end);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 1);
    // Extra frames after the end would show a second completion or a value still being written.
    Frames(3);
    EXPECT_EQ(completions, 1);
    ExpectValues(c.read(s), c.end);
  }
}

TEST_F(TweenTest, EndsInTheFrameItsTimeIsReachedDespiteFloatFrameTimes) {
  // Three frames of 0.1f add up to a hair less than 0.3f: the tween still ends in the third.
  Node* n = Node::Create("n");
  int done = 0;
  Tween t = Tween::LocalMoveX(n, 10, 0.3f).OnComplete([&] { ++done; });
  // The delta of this frame does not count towards the tween, so the three frames of the loop are
  // the ones that must make up the whole 0.3 s.
  harness_.App().FrameWithDelta(0.1f);  // started
  for (int i = 0; i < 3; ++i) harness_.App().FrameWithDelta(0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 10);
}

TEST_F(TweenTest, NamedCurveAndRelativeEnd) {
  Node* n = Node::Create("n");
  n->SetLocalPosition({50, 0, 0});
  // SetRelative makes the 100 a distance from the start value: the end is 50 + 100 = 150, where an
  // absolute end would be 100. It takes effect although it is set after the tween was made,
  // because no frame has run yet.
  Tween t = Tween::LocalMoveX(n, 100, 0.5f).SetEase(Ease::OutBounce).SetRelative();
  Frames(16);  // 0.25 s in
  // 0.765625 is the out-bounce curve at half time: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75. The node
  // should stand at 126.5625.
  EXPECT_NEAR(n->LocalPosition().x, 50 + 100 * 0.765625f, 1e-2f);
  Frames(15);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 150);
}

TEST_F(TweenTest, RotationModes) {
  struct Case {
    const char* name;
    Vec3 startLocal;
    std::function<Tween(Node*)> make;
    // In the first row the short way from 350 to 10 is 20 degrees up, through 370, so half time
    // stores 360 and the end is written as 10. In the last row 90 is added to 30, which gives 30 +
    // 45 = 75 and then 120.
    float midZ, endZ;  // z at half time and at the end (linear curve)
    bool asWritten;    // compare the local angle as stored, not the world angle in 0..360
  };
  // clang-format off
  const Case cases[] = {
      {"Fast takes the short way over 0 and ends on the angle as given", {0, 0, 350},
       [](Node* n) { return Tween::LocalRotate(n, {0, 0, 10}, 1); }, 360, 10, true},
      {"FastBeyond360 turns the long way", {0, 0, 0},
       [](Node* n) { return Tween::LocalRotate(n, {0, 0, 720}, 1, RotateMode::FastBeyond360); }, 360, 720, true},
      {"WorldAxisAdd makes a full clockwise turn", {0, 0, 0},
       [](Node* n) { return Tween::Rotate(n, {0, 0, -360}, 1, RotateMode::WorldAxisAdd); }, 180, 0, false},
      {"LocalAxisAdd adds to the current angle", {0, 0, 30},
       [](Node* n) { return Tween::LocalRotate(n, {0, 0, 90}, 1, RotateMode::LocalAxisAdd); }, 75, 120, false},
  };
  // clang-format on
  auto wrap = [](float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360;
    return d > 359.99f ? 0 : d;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetProcessState();
    Node* n = Node::Create("n");
    n->SetLocalEulerAngles(c.startLocal);
    Tween t = c.make(n).SetEase(Ease::Linear);
    // Rows that expect 360 or 720 need the angle as stored, since wrapping would turn both into 0
    // and hide the way the node turned.
    auto z = [&] { return c.asWritten ? n->LocalEulerAngles().z : wrap(n->EulerAngles().z); };
    // One starting frame and 30 steps: half of the 1 s duration.
    Frames(31);
    EXPECT_NEAR(z(), c.asWritten ? c.midZ : wrap(c.midZ), 0.05f);
    // Checking z alone would miss a turn that also tips the node about x.
    EXPECT_NEAR(n->EulerAngles().x, 0, 0.05f);
    Frames(30);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(z(), c.asWritten ? c.endZ : wrap(c.endZ), 0.05f);
  }
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
  Node* n = Node::Create("n");
  int starts = 0;
  // The wait of 0.2 s takes 12 frames after the first one, and OnStart has to be held back until
  // it is over.
  Tween t = Tween::LocalMoveX(n, 100, 0.1f).SetDelay(0.2f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
  Frames(6);
  n->SetLocalPosition({40, 0, 0});  // moved by the game during the wait: the tween starts from here
  Frames(6);                        // 11 frames elapsed: still waiting
  EXPECT_EQ(starts, 0);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 40);
  Frames(1);  // 0.2 s: the wait ends and the tween starts in this frame
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 40);
  // Three steps are half of the 0.1 s: 40 + (100 - 40) * 0.5 = 70. Had the start value been read
  // when the tween was made, this would be 50.
  Frames(3);
  EXPECT_NEAR(n->LocalPosition().x, 70, 1e-3f);
  Frames(3);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 100);
  EXPECT_FALSE(t.IsActive());
  // Duration counts the delay as well: 0.2 + 0.1.
  EXPECT_NEAR(t.Duration(), 0.3f, 1e-6f);
}

TEST_F(TweenTest, Loops) {
  struct Case {
    const char* name;
    int count;
    LoopType type;
    std::vector<float> xs;  // x after each frame, from the first one; loops of 6 frames, 0 to 60
    // A step completion is counted at the end of every loop, the last included, while the
    // completion comes once for the whole tween and not at all for an endless one. The endless row
    // runs 19 steps, which is three loops of 6 and one step more.
    int stepCompletions, completions;
    bool activeAfter;
  };
  // clang-format off
  const Case cases[] = {
      {"restart three times", 3, LoopType::Restart,
       {0, 10, 20, 30, 40, 50, 0, 10, 20, 30, 40, 50, 0, 10, 20, 30, 40, 50, 60, 60}, 3, 1, false},
      {"yoyo twice", 2, LoopType::Yoyo,
       {0, 10, 20, 30, 40, 50, 60, 50, 40, 30, 20, 10, 0, 0}, 2, 1, false},
      {"yoyo forever", -1, LoopType::Yoyo,
       {0, 10, 20, 30, 40, 50, 60, 50, 40, 30, 20, 10, 0, 10, 20, 30, 40, 50, 60, 50}, 3, 0, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetProcessState();
    Node* n = Node::Create("n");
    int steps = 0, done = 0;
    Tween t = Tween::LocalMoveX(n, 60, 0.1f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.count, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++done; });
    // The first frame is the start, so index i is also the number of steps done. At a loop's end a
    // restarting tween already shows the start of the next loop: index 6 reads 0, not 60, and only
    // the last loop's end at index 18 reads 60. Two yoyo loops are one way there and one back, so
    // they end on 0.
    for (size_t i = 0; i < c.xs.size(); ++i) {
      Frames(1);
      EXPECT_NEAR(n->LocalPosition().x, c.xs[i], 1e-3f) << "frame " << i;
    }
    EXPECT_EQ(steps, c.stepCompletions);
    EXPECT_EQ(done, c.completions);
    EXPECT_EQ(t.IsActive(), c.activeAfter);
  }
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
  struct Case {
    const char* name;
    // 16 frames are the start and 15 steps, half of 0.5 s, where the default curve stands at 75.
    // 40 frames are 39 steps: one full loop of 30 and 9 steps into the second.
    int framesBefore;  // frames run before the kill; 0: killed in the frame it was made
    bool complete;
    int loops;
    float x;  // where the node is left
    int completions;
  };
  const Case cases[] = {
      {"kill midway leaves the value", 16, false, 1, 75, 0},
      {"kill(true) midway jumps to the end", 16, true, 1, 100, 1},
      {"kill before the start changes nothing", 0, false, 1, 0, 0},
      {"kill(true) before the start completes at once", 0, true, 1, 100, 1},
      {"kill(true) on an endless loop ends its current loop", 40, true, -1, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetProcessState();
    Node* n = Node::Create("n");
    int done = 0;
    Tween t = Tween::LocalMoveX(n, 100, 0.5f).SetLoops(c.loops).OnComplete([&] { ++done; });
    // Handles refer to the tween and do not own a separate one: the kill goes through the copy,
    // and the original handle must report it.
    Tween copy = t;
    Frames(c.framesBefore);
    copy.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // A killed tween must neither move the node further nor, in the rows with no frames before the
    // kill, start after all.
    Frames(5);
    EXPECT_NEAR(n->LocalPosition().x, c.x, 1e-3f);
    EXPECT_EQ(done, c.completions);
    t.Kill(true);  // a second kill of an ended tween does nothing
    EXPECT_EQ(done, c.completions);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
  }
}

TEST_F(TweenTest, KillAllByTarget) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  auto* g = a->AddComponent<Graphic>();
  Tween onA = Tween::LocalMoveX(a, 10, 1);
  Tween fadeA = Tween::Fade(g, 0, 1);
  Tween onB = Tween::LocalMoveX(b, 10, 1);
  // A Float tween drives only its callback and has no node of its own. SetTarget is what lets
  // KillAll(a) find it.
  Tween linked = Tween::Float(0, 1, 1, [](float) {}).SetTarget(a);
  Frames(2);
  EXPECT_TRUE(TweenManager::IsTweening(a));
  // The two are the move on a and the linked Float. The fade is keyed by the graphic, not by the
  // node that carries it.
  EXPECT_EQ(TweenManager::KillAll(a), 2);
  EXPECT_FALSE(onA.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_TRUE(fadeA.IsActive()) << "the graphic is a target of its own";
  EXPECT_TRUE(onB.IsActive());
  EXPECT_FALSE(TweenManager::IsTweening(a));
  // The second argument completes the tweens instead of dropping them, so the alpha jumps to its
  // end value of 0.
  EXPECT_EQ(TweenManager::KillAll(g, true), 1);
  EXPECT_FLOAT_EQ(g->color().a, 0);
  // The tween on b is still running here, so a count of 0 shows that null matches nothing and does
  // not stand for every target.
  EXPECT_EQ(TweenManager::KillAll(nullptr), 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Node* n = Node::Create("n");
  Tween t = Tween::LocalMoveX(n, 60, 0.1f).SetEase(Ease::Linear);
  // The start and two of six steps: 60 * 2 / 6 = 20.
  Frames(3);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // Ten frames are more than the whole tween needs, so it would have reached 60 if the pause did
  // not hold it.
  Frames(10);
  EXPECT_NEAR(n->LocalPosition().x, 20, 1e-3f);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  // The four steps left over from before the pause. Paused frames count neither here nor in
  // Elapsed.
  Frames(4);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 60);
  EXPECT_NEAR(t.Elapsed(), 0.1f, 1e-4f);

  // Paused before its first frame: it starts when played, from the value at that time.
  Node* m = Node::Create("m");
  Tween late = Tween::LocalMoveX(m, 60, 0.1f).SetEase(Ease::Linear);
  late.Pause();
  Frames(5);
  m->SetLocalPosition({30, 0, 0});
  late.Play();
  // A starting frame and three of six steps: 30 + (60 - 30) * 0.5 = 45. A start value read at
  // creation would give 30 instead.
  Frames(4);
  EXPECT_NEAR(m->LocalPosition().x, 45, 1e-3f);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCompleting) {
  Node* n = Node::Create("n");
  Node* other = Node::Create("other");
  auto* g = other->AddComponent<Graphic>();
  int done = 0;
  Tween move = Tween::LocalMoveX(n, 100, 0.5f).OnComplete([&] { ++done; });
  Tween fade = Tween::Fade(g, 0, 0.5f).OnComplete([&] { ++done; });
  float value = 0;
  // The setter writes to a local variable that outlives the node, so a tween that went on after
  // its linked node had gone would show up as a changed value.
  Tween linked = Tween::Float(0, 1, 0.5f, [&](float v) { value = v; }).SetTarget(n).OnComplete([&] { ++done; });
  Frames(5);
  Node::Destroy(n);
  // Only the component goes and its node stays, which shows that a fade depends on the graphic
  // itself.
  Node::DestroyComponent(g);
  Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(linked.IsActive());
  float held = value;
  // Longer than the 30 steps these tweens take, so any of them still alive would have completed by
  // now.
  Frames(40);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(value, held);
  // The handles outlive everything.
  move.Kill(true);
  move.Pause();
  EXPECT_EQ(done, 0);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, HandleStaysSafeWhenTheSceneIsClearedAtOnce) {
  Node* n = Node::Create("n");
  int done = 0;
  Tween t = Tween::Scale(n, 3.0f, 0.2f).OnComplete([&] { ++done; });
  Frames(2);
  // From here on n points to freed memory, so the checks below use only the handle and the
  // counter.
  Scene::Get().Clear(true);  // frees the node at once
  // The tween would need 12 steps in all. Running past that gives a survivor the chance to touch
  // the freed node or to complete.
  Frames(20);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, MissingTargetIsAClearError) {
  test::ExpectErrorLines();
  // The capture is in place before the tween is made, because the error is logged by the creating
  // call itself: it is checked before any frame has run.
  LogCapture log;
  Tween t = Tween::LocalMoveX(nullptr, 5, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.Has(LogLevel::Error, "tween made for a missing target; it does nothing"));
  Frames(2);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, MadeDuringAFrameStartsInThatFramesAnimationPhase) {
  Node* host = Node::Create("host");
  auto* maker = host->AddComponent<Maker>();
  Node* n = Node::Create("n");
  // Declared out here because the callbacks fill them by reference later, while Frames is running.
  Tween inUpdate, zero, inLate;
  // Update comes before the animation phase, so both tweens are started within the same frame. The
  // zero-length one ends there too, and the other one only takes its start value.
  maker->inUpdate = [&] {
    inUpdate = Tween::LocalMoveX(n, 60, 0.1f).SetEase(Ease::Linear);
    zero = Tween::ScaleY(n, 4, 0);
  };
  Frames(1);
  EXPECT_FLOAT_EQ(n->LocalScale().y, 4) << "a zero-length tween applies in the frame it is made";
  EXPECT_FALSE(zero.IsActive());
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 0);
  EXPECT_TRUE(inUpdate.IsActive());
  Frames(1);
  EXPECT_NEAR(n->LocalPosition().x, 10, 1e-3f) << "advances by the frame time from the next frame";

  // Made after the animation phase (a window opened late): started before the frame is
  // drawn, so its start shows at once, and advancing from the next frame like any other.
  Tween lateMove;
  // LateUpdate comes after the animation phase, so these two rely on a later start within the same
  // frame. Without it the scale of 5 would be seen one frame late.
  maker->inLate = [&] {
    inLate = Tween::ScaleZ(n, 5, 0);
    lateMove = Tween::LocalMoveY(n, 60, 0.1f).SetEase(Ease::Linear);
  };
  Frames(1);
  EXPECT_FLOAT_EQ(n->LocalScale().z, 5) << "drawn at its start in the frame it was made";
  EXPECT_FALSE(inLate.IsActive());
  EXPECT_FLOAT_EQ(n->LocalPosition().y, 0);
  Frames(1);
  EXPECT_NEAR(n->LocalPosition().y, 10, 1e-3f);
  // Seventh frame since the first tween was made: its start and six steps. The tweens made in
  // between must not have disturbed it.
  Frames(3);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 60);
  EXPECT_FALSE(inUpdate.IsActive());
}

TEST_F(TweenTest, CompletionCallbacksMayStartKillAndCompleteTweens) {
  Node* n = Node::Create("n");
  Node* m = Node::Create("m");
  Node* k = Node::Create("k");
  std::vector<std::string> events;
  Tween follow, victim, finisher;
  victim = Tween::LocalMoveX(m, 100, 1).OnComplete([&] { events.push_back("victim done"); });
  finisher = Tween::LocalMoveX(k, 100, 1).OnComplete([&] { events.push_back("finisher done"); });
  // The callback is attached in a separate statement so that it can capture the finished handle
  // and test it from inside its own completion.
  Tween first = Tween::LocalMoveX(n, 60, 0.1f);
  first.OnComplete([&] {
    events.push_back("first done at " + std::to_string(Time::frameCount));
    EXPECT_FALSE(first.IsActive()) << "already over inside its own completion";
    first.Kill(true);  // stopping itself from its completion is harmless
    victim.Kill();
    // Completing another tween calls that tween's own callback right here, nested in this one.
    // That is why its event comes directly after the first, in the same frame.
    finisher.Kill(true);
    follow = Tween::LocalMoveY(n, 30, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
      events.push_back("follow done at " + std::to_string(Time::frameCount));
    });
  });
  // The number of the next frame to run, in which the first tween starts. Six steps later it ends,
  // at made + 6.
  long long made = Time::frameCount + 1;
  Frames(7);
  // Exactly two events: a plain Kill must not report the victim as done.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "first done at " + std::to_string(made + 6));
  EXPECT_EQ(events[1], "finisher done");
  EXPECT_FLOAT_EQ(k->LocalPosition().x, 100);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_FLOAT_EQ(n->LocalPosition().y, 0) << "the new tween starts with zero elapsed time";
  // The follower was started in frame made + 6, inside the callback, so six more steps end it at
  // made + 12.
  Frames(6);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2], "follow done at " + std::to_string(made + 12));
  EXPECT_FLOAT_EQ(n->LocalPosition().y, 30);
  EXPECT_LT(m->LocalPosition().x, 100);
}

TEST_F(TweenTest, KillFromItsOwnUpdateCallback) {
  Node* n = Node::Create("n");
  int done = 0, updates = 0;
  Tween t = Tween::LocalMoveX(n, 100, 1).SetEase(Ease::Linear);
  t.OnUpdate([&] {
     // Completing calls this callback once more for the jump to the end, which raises the count to
     // 4. Testing for exactly 3 keeps that nested call from asking again.
     if (++updates == 3) t.Kill(true);
   }).OnComplete([&] { ++done; });
  Frames(5);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(n->LocalPosition().x, 100);
  EXPECT_EQ(updates, 4) << "the update that asked to complete, then the jump to the end";

  Node* m = Node::Create("m");
  Tween u = Tween::LocalMoveX(m, 100, 1).SetEase(Ease::Linear);
  u.OnUpdate([&] { u.Kill(); });
  Frames(5);
  EXPECT_FALSE(u.IsActive());
  // The node has not moved because the first update callback already comes in the starting frame,
  // where the value is still the start.
  EXPECT_FLOAT_EQ(m->LocalPosition().x, 0);
}

TEST_F(TweenTest, ResetDropsEverythingWithoutCallbacks) {
  Node* n = Node::Create("n");
  int done = 0;
  Tween t = Tween::LocalMoveX(n, 100, 0.1f).OnComplete([&] { ++done; });
  Frames(2);
  // Called after one of six steps. The frames that follow would be enough to complete the tween if
  // the reset had left it in place.
  TweenManager::ResetForTests();
  EXPECT_FALSE(t.IsActive());
  Frames(10);
  EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace vz
