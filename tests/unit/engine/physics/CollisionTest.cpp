// Collisions between solid colliders: what each side hears and when, and the material
// settings that decide how bodies meet.

#include "PhysicsFixture.h"

namespace vz::test {
namespace {

// Each test lays out solid colliders on the fixture's canvas, steps the world a fixed number of
// frames and then reads the outcome from Recorder logs, node positions or velocities. Recorders go
// on before the stepping, because they hold only what arrives while they are attached. Distances,
// speeds and frame counts are chosen together, so the expected values can be worked out by hand.
class CollisionTest : public PhysicsTest {};

TEST_F(CollisionTest, ABallLandingIsHeardOnBothSidesThenTouchesUntilItLeaves) {
  BoxCollider2D* ground = Ground(-450);
  auto* groundLog = ground->GetNode()->AddComponent<Recorder>();
  Node* ball = Place("Ball", {0, 0});
  ball->SetTag("ball");
  ball->AddComponent<CircleCollider2D>()->SetRadius(50);
  ball->AddComponent<Rigidbody2D>();
  auto* log = ball->AddComponent<Recorder>();
  // The centre falls 400 units to rest at -400, which takes about 54 steps, so some 36 steps of
  // contact are left to count.
  Frames(90);

  ASSERT_EQ(log->Count("hit", "ground"), 1);
  const Collision2D& hit = log->log.front().collision;
  EXPECT_EQ(log->log.front().kind, "hit");
  EXPECT_EQ(hit.other, ground);
  EXPECT_EQ(hit.self, ball->GetComponent<CircleCollider2D>());
  EXPECT_NEAR(hit.normal.x, 0, 1e-4f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-4f);  // from the ball towards the ground
  EXPECT_NEAR(hit.point.y, -450, 2.5f);
  // The ground rose at the ball at the speed of a 400-unit fall (about 886 units/s).
  EXPECT_NEAR(hit.relativeVelocity.y, 886, 30);
  EXPECT_NEAR(hit.relativeVelocity.x, 0, 1e-3f);

  ASSERT_EQ(groundLog->Count("hit", "ball"), 1);
  const Collision2D& seen = groundLog->log.front().collision;
  EXPECT_EQ(seen.other, ball->GetComponent<CircleCollider2D>());
  EXPECT_NEAR(seen.normal.y, 1, 1e-4f);
  EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-3f);

  long long landed = log->log.front().frame;
  // The step of the hit also delivers a touch, hence the + 1: landing on frame 54 and looking on
  // frame 90 gives 37 touches.
  EXPECT_EQ(log->Count("touch"), Time::frameCount - landed + 1);  // every step from the hit on
  EXPECT_EQ(log->Count("leave"), 0);

  ball->SetPosition({0, 300, 0});
  Frames(1);
  EXPECT_EQ(log->Count("leave", "ground"), 1);
  EXPECT_EQ(groundLog->Count("leave", "ball"), 1);
  int touches = log->Count("touch");
  // Six steps from rest at y 300 fall only about 6 units, so the ball cannot reach the ground
  // again and add touches.
  Frames(5);
  EXPECT_EQ(log->Count("touch"), touches);
}

TEST_F(CollisionTest, ShapesMadeOfSeveralPiecesMakeOnePair) {
  Ground(-450);
  Node* chair = Place("Chair", {0, -300});
  // Concave: two legs, split into triangles underneath.
  chair->AddComponent<PolygonCollider2D>()->SetPoints(
      {{-100, -100}, {-60, -100}, {-60, 0}, {60, 0}, {60, -100}, {100, -100}, {100, 50}, {-100, 50}});
  chair->AddComponent<Rigidbody2D>();
  auto* log = chair->AddComponent<Recorder>();
  Frames(120);
  // Both legs meet the floor through different pieces, yet the pair is reported once.
  EXPECT_EQ(log->Count("hit", "ground"), 1);
  EXPECT_NEAR(At(chair).y, -350, 2.5f);  // stands on its legs
}

TEST_F(CollisionTest, KinematicAndStaticBodiesPassThroughEachOtherSilently) {
  BoxCollider2D* wall = Box("Wall", {0, 0}, {20, 400}, "wall");
  auto* wallLog = wall->GetNode()->AddComponent<Recorder>();
  BoxCollider2D* cart = Box("Cart", {-200, 0}, {50, 50}, "cart");
  Body(cart, RigidbodyType2D::Kinematic)->SetVelocity({600, 0});
  Frames(60);
  EXPECT_NEAR(At(cart->GetNode()).x, 400, 0.01f);
  EXPECT_TRUE(wallLog->log.empty());
}

TEST_F(CollisionTest, FrictionAndBouncinessDecideHowABodyMeetsTheGround) {
  struct Case {
    const char* what;
    float friction, bounciness;
    Vec2 push;
  } cases[] = {
      {"ice", 0, 0, {300, 0}},
      {"rubber", 1, 0, {300, 0}},
      {"bouncy", 0.4f, 0.9f, {0, 0}},
      {"dead", 0.4f, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider2D* ground = Ground(-450);
    ground->SetFriction(c.friction);
    ground->SetBounciness(c.bounciness);
    // Pushed pucks start at rest height, so friction acts from the first step; the others drop 400
    // units.
    Node* n = Place("Puck", {0, c.push.x != 0 ? -400.0f : 0.0f});
    auto* shape = n->AddComponent<CircleCollider2D>();
    shape->SetFriction(c.friction);
    shape->SetBounciness(c.bounciness);
    auto* rb = n->AddComponent<Rigidbody2D>();
    rb->SetFixedRotation(true);  // slides instead of rolling
    rb->SetVelocity(c.push);
    float highestAfterLanding = -1e9f;
    bool landed = false;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      if (At(n).y < -395) landed = true;
      // Heights count only after landing, or the starting height of 0 would pass for a bounce.
      if (landed) highestAfterLanding = std::max(highestAfterLanding, At(n).y);
    }
    if (c.push.x != 0) {
      if (c.friction == 0) {
        EXPECT_NEAR(rb->Velocity().x, 300, 1);
      } else {
        // Friction 1 takes off about 981 units/s each second, so a push of 300 is gone in a third
        // of a second.
        EXPECT_NEAR(rb->Velocity().x, 0, 1);
      }
    } else if (c.bounciness > 0) {
      // Rebounding at 0.9 of the speed regains 0.81 of the height: about 324 units up from -400,
      // to -76.
      EXPECT_GT(highestAfterLanding, -200);  // most of the 400-unit drop comes back
    } else {
      EXPECT_LT(highestAfterLanding, -395);
    }
    Node::Destroy(n);
    Node::Destroy(ground->GetNode());
    Frames(1);
  }
}

}  // namespace
}  // namespace vz::test
