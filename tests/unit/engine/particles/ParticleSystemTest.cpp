// The particle system: emission by burst and rate, the cap on live particles, motion,
// size and colour over life, the stop, and repeatability under a seed.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/foundation/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Runs the engine without the game's own setup. h_ is built before the constructor body makes the
// canvas, and each system hangs on a node of its own below that canvas.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() : h_(test::Harness::Options{.installGame = false}) { canvas_ = test::MakeCanvas(); }
  ParticleSystem* Make(const ParticleEmitterDef& def) {
    Node* n = Node::Create("Fx", canvas_);
    auto* fx = n->AddComponent<ParticleSystem>();
    // Set before any frame has run. Emission begins with the first frame, so a new system has no
    // particles until the harness advances.
    fx->def = def;
    return fx;
  }
  test::Harness h_;
  Node* canvas_;
};

TEST_F(ParticleSystemTest, BurstAndRateEmitWhatTheySay) {
  struct Case {
    int burst;
    float rate;
    float duration;
    int afterOneSecond;
  };
  // One-shot cycles of a given length; particles outlive the test.
  const Case cases[] = {{40, 0, 1, 40}, {0, 60, 1, 60}, {10, 30, 0.5f, 25}, {0, 0, 1, 0}};
  // The third case adds both sources: a burst of 10 plus 30 per second for half a second makes 25.
  for (const Case& c : cases) {
    ParticleSystem* fx = Make({.looping = false,
                               .durationSeconds = c.duration,
                               .ratePerSecond = c.rate,
                               .burstCount = c.burst,
                               .lifetimeSeconds = 10});
    // Slightly longer than the longest cycle, so its last particles are out. With a life of 10
    // seconds none has died, and the live count equals the number emitted.
    h_.Wait(1.05);
    EXPECT_EQ(fx->ParticleCount(), c.afterOneSecond) << "burst " << c.burst << " rate " << c.rate;
    EXPECT_FALSE(fx->IsPlaying()) << "a one-shot cycle is over";
    Node::Destroy(fx->GetNode());
  }
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBurstEveryCycle) {
  ParticleSystem* fx =
      Make({.looping = true, .durationSeconds = 0.5f, .ratePerSecond = 0, .burstCount = 5, .lifetimeSeconds = 10});
  // The wait ends between the third burst at 1 s and the fourth at 1.5 s, away from both, so
  // rounding in the frame times can't change the count.
  h_.Wait(1.26);
  EXPECT_EQ(fx->ParticleCount(), 15) << "bursts at 0, 0.5 and 1 s";
  EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(ParticleSystemTest, CapHoldsUnderALongBurst) {
  ParticleSystem* fx = Make({.looping = true,
                             .durationSeconds = 0.25f,
                             .ratePerSecond = 5000,
                             .burstCount = 2000,
                             .lifetimeSeconds = 3,
                             .maxParticles = 300});
  // The peak is kept over all frames because a brief overshoot would not show in the final count.
  int most = 0;
  for (int frame = 0; frame < 180; ++frame) {
    h_.Frames(1);
    most = std::max(most, fx->ParticleCount());
  }
  EXPECT_EQ(most, 300);
  EXPECT_EQ(fx->ParticleCount(), 300) << "dead particles are replaced up to the cap";
  // Four vertices for each live particle, so the mesh keeps to the cap as well.
  EXPECT_EQ(fx->Mesh().currentVertCount(), 300 * 4);
}

TEST_F(ParticleSystemTest, OneShotStopsWhenItsLastParticleDies) {
  ParticleSystem* fx =
      Make({.looping = false, .durationSeconds = 0.2f, .ratePerSecond = 0, .burstCount = 8, .lifetimeSeconds = 0.5f});
  fx->stopAction = ParticleStopAction::Destroy;
  // A Ref turns false once its node is destroyed, which a plain pointer can't show. After that,
  // `fx` must not be used either, as it went with the node.
  Ref<Node> node(fx->GetNode());
  // The 0.2 s cycle is over, but the particles live for 0.5 s, so the system must still be alive.
  // The next wait brings the total to 0.7 s, past the last death.
  h_.Wait(0.4);
  EXPECT_EQ(fx->ParticleCount(), 8);
  EXPECT_TRUE(fx->IsAlive());
  h_.Wait(0.3);
  EXPECT_FALSE(node) << "the stop action destroyed the node";
}

TEST_F(ParticleSystemTest, GravityDragsAStillParticleDown) {
  ParticleSystem* fx = Make({.looping = false,
                             .ratePerSecond = 0,
                             .burstCount = 1,
                             .lifetimeSeconds = 5,
                             .startSpeed = 0,
                             .gravity = {0, -100}});
  h_.Frames(1);  // the first frame plays it
  fx->Simulate(1.0f);
  ASSERT_EQ(fx->ParticleCount(), 1);
  // Taken as one step, the full velocity gained, -100, applies to the whole second. Many small
  // steps would come near -50 instead, so this value belongs to the step size as much as to the
  // gravity.
  EXPECT_NEAR(fx->Particles()[0].position.y, -100, 2) << "one second at 100 units/s^2, one step";
  EXPECT_NEAR(fx->Particles()[0].position.x, 0, 1e-4);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLife) {
  ParticleSystem* fx = Make({.looping = false,
                             .ratePerSecond = 0,
                             .burstCount = 1,
                             .lifetimeSeconds = 1,
                             .startSpeed = 0,
                             .startSize = 40,
                             .endSizeFactor = 0,
                             .colors = {Color{1, 0, 0, 1}},
                             .endTint = Color{1, 1, 1, 0}});
  h_.Frames(1);
  // The first frame has already aged the particle a little. Taking that off brings it to exactly
  // half of its 1 s life.
  fx->Simulate(0.5f - fx->Particles()[0].age);
  const auto& v = fx->Mesh().Vertices();
  ASSERT_EQ(v.size(), 4u);
  // Vertices 0 and 2 are opposite corners, and the quad isn't turned, so their distance in x is
  // its side: 40 shrinking to 0 is 20 at half way.
  EXPECT_NEAR(v[2].position.x - v[0].position.x, 20, 1e-3) << "half way: half the side";
  EXPECT_NEAR(v[0].color.a, 0.5f, 1e-3);
  EXPECT_EQ(v[0].color.r, 1);
  EXPECT_EQ(v[0].color.g, 0);
}

TEST_F(ParticleSystemTest, HomingParticlesEndAtTheirTarget) {
  ParticleSystem* fx = Make({.looping = false,
                             .ratePerSecond = 0,
                             .burstCount = 1,
                             .lifetimeSeconds = 1,
                             .startSpeed = 300,
                             .homeTo = Vec2{500, 200}});
  h_.Frames(1);
  // Stops just before the end of the life, because a particle that reaches it is removed and
  // leaves no quad to measure.
  fx->Simulate(0.999f - fx->Particles()[0].age);
  const auto& v = fx->Mesh().Vertices();
  ASSERT_EQ(v.size(), 4u);
  // The middle of two opposite corners is the quad's centre, whatever its size or turn.
  Vec2 centre = (v[0].position.xy() + v[2].position.xy()) * 0.5f;
  EXPECT_NEAR(centre.x, 500, 2);
  EXPECT_NEAR(centre.y, 200, 2);
}

// Each particle is one quad of its own four corners, turned by its rotation about its
// place, its two triangles indexing those corners only.
TEST_F(ParticleSystemTest, EachParticleIsAQuadOfItsOwnTurnedCorners) {
  ParticleSystem* fx = Make({.looping = false,
                             .ratePerSecond = 0,
                             .burstCount = 3,
                             .lifetimeSeconds = 5,
                             .startSpeed = 200,
                             .directionSpread = 180,
                             .startSize = 40,
                             .aspect = 0.5f,
                             .spinDegreesPerSecond = 300});
  h_.Wait(0.3);
  const VertexHelper& mesh = fx->Mesh();
  const auto& ps = fx->Particles();
  ASSERT_EQ(ps.size(), 3u);
  ASSERT_EQ(mesh.Vertices().size(), 12u);
  ASSERT_EQ(mesh.Indices().size(), 18u);
  EXPECT_NE(ps[0].rotation, ps[1].rotation) << "the case needs quads turned apart";
  // Corners bottom-left, top-left, top-right, bottom-right, each a half-side from the centre.
  const Vec2 signs[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  const int corners[6] = {0, 1, 2, 2, 3, 0};
  for (size_t k = 0; k < ps.size(); ++k) {
    const auto& p = ps[k];
    // The width is the particle's size and the height is that times the aspect of 0.5 set above.
    // Both are halved to measure from the centre.
    const float a = p.rotation * kDeg2Rad, hw = p.size / 2, hh = p.size * 0.5f / 2;
    for (int c = 0; c < 4; ++c) {
      const UIVertex& v = mesh.Vertices()[4 * k + c];
      const float x = signs[c].x * hw, y = signs[c].y * hh;
      // The usual rotation by angle `a`, counter-clockwise when y points up, then moved to the
      // particle's place.
      EXPECT_NEAR(v.position.x, p.position.x + x * std::cos(a) - y * std::sin(a), 1e-3) << k << " corner " << c;
      EXPECT_NEAR(v.position.y, p.position.y + x * std::sin(a) + y * std::cos(a), 1e-3) << k << " corner " << c;
      EXPECT_EQ(v.uv, uvs[c]) << k << " corner " << c;
    }
    // The corner numbers are offset by four for each particle: the second one must use 4, 5, 6, 6,
    // 7, 4.
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(mesh.Indices()[6 * k + i], static_cast<int>(4 * k) + corners[i]) << k << " index " << i;
  }
}

TEST_F(ParticleSystemTest, AHiddenSystemStandsStill) {
  ParticleSystem* fx =
      Make({.looping = false, .ratePerSecond = 0, .burstCount = 3, .lifetimeSeconds = 1, .startSpeed = 100});
  h_.Frames(1);
  Vec2 before = fx->Particles()[0].position;
  fx->GetNode()->SetActive(false);
  // Twice the particles' life. If a hidden system still aged them they would all be gone, not just
  // moved.
  h_.Wait(2);
  EXPECT_EQ(fx->ParticleCount(), 3);
  EXPECT_EQ(fx->Particles()[0].position, before);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto run = [&] {
    // Seeding again at the start of each run puts the generator back to the same point, whatever
    // has drawn from it before.
    Random::Seed(7);
    ParticleSystem* fx = Make({.looping = false,
                               .ratePerSecond = 0,
                               .burstCount = 20,
                               .lifetimeSeconds = 2,
                               .startSpeed = 300,
                               .speedSpread = 200,
                               .directionSpread = 120,
                               .gravity = {0, -500}});
    h_.Wait(0.5);
    std::vector<Vec2> out;
    for (const auto& p : fx->Particles()) out.push_back(p.position);
    // The positions are already copied out, and the first system is gone before the second run
    // starts, so the two can't affect each other.
    Node::Destroy(fx->GetNode());
    return out;
  };
  std::vector<Vec2> a = run(), b = run();
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a[0], a[1]) << "particles differ from each other";
}

}  // namespace
}  // namespace vz
