// Rigid bodies: falling and landing, gravity scale, kinematic motion, node moves picked up,
// rotation, mass, scale, compound shapes, and bodies that come and go with their node.

#include <cmath>

#include "PhysicsFixture.h"

namespace vz::test {
namespace {

class BodyTest : public PhysicsTest {};

/// Where a body starting at rest is after `n` solver steps of `h` seconds under `g`
/// (Box2D integrates velocity first, then position).
float FallAfter(int n, float g, float h = 1.0f / 60.0f) { return -g * h * h * n * (n + 1) / 2.0f; }

TEST_F(BodyTest, FallingBoxFallsAsIntegratedAndComesToRestOnTheGround) {
  Ground(-450);
  BoxCollider2D* box = Box("Crate", {0, 0}, {100, 100});
  Rigidbody2D* rb = Body(box, RigidbodyType2D::Dynamic);

  Frames(30);
  EXPECT_NEAR(At(box->GetNode()).y, FallAfter(30, 981), 0.05f);
  EXPECT_NEAR(rb->Velocity().y, -981.0f * 30 / 60, 0.05f);
  EXPECT_NEAR(rb->Position().y, At(box->GetNode()).y, 1e-3f);

  Frames(150);
  // Resting on the ground top: half its height above it, give or take Box2D's contact skin.
  EXPECT_NEAR(At(box->GetNode()).y, -400, 2.5f);
  EXPECT_NEAR(At(box->GetNode()).x, 0, 0.01f);
  EXPECT_NEAR(rb->Velocity().y, 0, 1.0f);
  float rest = At(box->GetNode()).y;
  Frames(60);
  EXPECT_NEAR(At(box->GetNode()).y, rest, 0.05f);
  EXPECT_FALSE(rb->IsAwake());  // settled bodies sleep
}

TEST_F(BodyTest, GravityScaleAndWorldGravityDecideTheFall) {
  struct Case {
    float scale;
    Vec2 gravity;
    Vec2 fallen;  // after 30 steps
  } cases[] = {
      {1, PhysicsWorld::kDefaultGravity, {0, FallAfter(30, 981)}},
      {0, PhysicsWorld::kDefaultGravity, {0, 0}},
      {0.5f, PhysicsWorld::kDefaultGravity, {0, FallAfter(30, 490.5f)}},
      {2, PhysicsWorld::kDefaultGravity, {0, FallAfter(30, 1962)}},
      {1, {300, 0}, {-FallAfter(30, 300), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", gravity x " << c.gravity.x);
    PhysicsWorld::SetGravity(c.gravity);
    BoxCollider2D* box = Box("Crate", {0, 0}, {100, 100});
    Body(box, RigidbodyType2D::Dynamic)->SetGravityScale(c.scale);
    Frames(30);
    EXPECT_NEAR(At(box->GetNode()).x, c.fallen.x, 0.05f);
    EXPECT_NEAR(At(box->GetNode()).y, c.fallen.y, 0.05f);
    Node::Destroy(box->GetNode());
    Frames(1);
  }
}

TEST_F(BodyTest, KinematicBodyMovesExactlyByItsVelocityAndIgnoresGravity) {
  BoxCollider2D* box = Box("Cart", {-200, 100}, {100, 100});
  Rigidbody2D* rb = Body(box, RigidbodyType2D::Kinematic);
  rb->SetVelocity({120, -60});
  rb->SetAngularVelocity(90);
  Frames(60);
  EXPECT_NEAR(At(box->GetNode()).x, -80, 0.01f);
  EXPECT_NEAR(At(box->GetNode()).y, 40, 0.01f);
  EXPECT_NEAR(box->GetNode()->EulerAngles().z, 90, 0.01f);
  EXPECT_NEAR(rb->Velocity().x, 120, 1e-3f);
  EXPECT_NEAR(rb->Velocity().y, -60, 1e-3f);
}

TEST_F(BodyTest, MovePositionLandsOnTheTargetInOneStepAndKeepsTheVelocity) {
  BoxCollider2D* box = Box("Cart", {0, 0}, {100, 100});
  Rigidbody2D* rb = Body(box, RigidbodyType2D::Kinematic);
  rb->SetVelocity({10, 0});
  rb->MovePosition({300, 40});
  rb->MoveRotation(30);
  Frames(1);
  EXPECT_FLOAT_EQ(At(box->GetNode()).x, 300);
  EXPECT_FLOAT_EQ(At(box->GetNode()).y, 40);
  EXPECT_NEAR(box->GetNode()->EulerAngles().z, 30, 1e-3f);
  EXPECT_NEAR(rb->Velocity().x, 10, 1e-4f);
  Frames(6);  // then the velocity carries on from there
  EXPECT_NEAR(At(box->GetNode()).x, 301, 1e-3f);
}

TEST_F(BodyTest, NodeMovesMadeByGameCodeArePickedUpBeforeTheStep) {
  Ground(-450);
  BoxCollider2D* box = Box("Crate", {0, -400}, {100, 100});
  Rigidbody2D* rb = Body(box, RigidbodyType2D::Dynamic);
  Frames(60);

  // A teleport: the body falls from the new place.
  box->GetNode()->SetPosition({300, 200, 0});
  box->GetNode()->SetEulerAngles({0, 0, 45});
  Frames(1);
  EXPECT_NEAR(At(box->GetNode()).x, 300, 0.01f);
  EXPECT_NEAR(At(box->GetNode()).y, 200 + FallAfter(1, 981), 0.05f);
  EXPECT_NEAR(rb->Rotation(), 45, 0.01f);

  // A static collider moved by code carries what rests on it.
  BoxCollider2D* shelf = Box("Shelf", {-500, 0}, {200, 20});
  BoxCollider2D* parcel = Box("Parcel", {-500, 40}, {50, 50});
  Body(parcel, RigidbodyType2D::Dynamic);
  Frames(60);
  float before = At(parcel->GetNode()).y;
  shelf->GetNode()->SetPosition({-500, -200, 0});
  Frames(90);
  EXPECT_NEAR(At(parcel->GetNode()).y, before - 200, 2.5f);
}

TEST_F(BodyTest, FixedRotationKeepsABoxUprightOverAnEdge) {
  for (bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed" : "free");
    BoxCollider2D* ledge = Box("Ledge", {-500, -50}, {1000, 100});
    BoxCollider2D* box = Box("Crate", {30, 50}, {100, 100});  // mostly beyond the edge
    Rigidbody2D* rb = Body(box, RigidbodyType2D::Dynamic);
    rb->SetFixedRotation(fixed);
    Frames(120);
    float z = box->GetNode()->EulerAngles().z;
    float tilt = std::min(z, 360 - z);
    if (fixed) {
      EXPECT_EQ(tilt, 0);
      EXPECT_NEAR(At(box->GetNode()).y, 50, 2.5f);
    } else {
      EXPECT_GT(tilt, 20);
      EXPECT_LT(At(box->GetNode()).y, 0);
    }
    Node::Destroy(ledge->GetNode());
    Node::Destroy(box->GetNode());
    Frames(1);
  }
}

TEST_F(BodyTest, MassComesFromDensityAndAreaUnlessFixed) {
  BoxCollider2D* a = Box("A", {-300, 0}, {100, 100});
  BoxCollider2D* b = Box("B", {0, 0}, {200, 100});
  b->SetDensity(2);
  Node* c = Place("C", {300, 0});
  c->AddComponent<CircleCollider2D>()->SetRadius(50);
  Rigidbody2D* ra = Body(a, RigidbodyType2D::Dynamic);
  Rigidbody2D* rb = Body(b, RigidbodyType2D::Dynamic);
  Rigidbody2D* rc = c->AddComponent<Rigidbody2D>();
  EXPECT_NEAR(ra->Mass(), 1, 1e-4f);  // one square metre of density 1
  EXPECT_NEAR(rb->Mass(), 4, 1e-4f);
  EXPECT_NEAR(rc->Mass(), 3.14159f * 0.25f, 1e-4f);

  ra->SetMass(3);
  a->SetSize({300, 300});  // a fixed mass stays through shape changes
  EXPECT_NEAR(ra->Mass(), 3, 1e-4f);
  ra->SetMass(0);
  EXPECT_NEAR(ra->Mass(), 9, 1e-3f);
}

TEST_F(BodyTest, ShapesFollowTheNodeScaleAtCreationAndLater) {
  struct Case {
    Vec3 scale;
    float restY;  // on a ground whose top is at -450
  } cases[] = {{{2, 2, 1}, -350}, {{1, 0.5f, 1}, -425}, {{1, 1, 1}, -400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale y " << c.scale.y);
    BoxCollider2D* ground = Ground(-450);
    Node* n = Place("Crate", {0, 0});
    n->SetLocalScale(c.scale);
    n->AddComponent<BoxCollider2D>();
    n->AddComponent<Rigidbody2D>();
    Frames(150);
    EXPECT_NEAR(At(n).y, c.restY, 2.5f);
    Node::Destroy(n);
    Node::Destroy(ground->GetNode());
    Frames(1);
  }

  // A shape scaled from nothing (a pop-in) appears as the scale grows.
  Node* fruit = Place("Fruit", {0, 0});
  fruit->SetLocalScale({0, 0, 1});
  fruit->AddComponent<CircleCollider2D>()->SetRadius(50);
  EXPECT_TRUE(PhysicsWorld::RaycastAll({0, 300}, {0, -1}).empty());
  fruit->SetLocalScale({0.5f, 0.5f, 1});
  auto hits = PhysicsWorld::RaycastAll({0, 300}, {0, -1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.y, 25, 0.01f);
  fruit->SetLocalScale({1, 1, 1});
  Frames(1);
  hits = PhysicsWorld::RaycastAll({0, 300}, {0, -1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.y, 50, 0.01f);
}

// A circle stays a circle under uneven scale: its radius follows the larger of the node's
// scales (mirrored ones too), and its offset follows the scale on each axis.
TEST_F(BodyTest, ACircleUnderUnevenScaleTakesTheLargerScaleForItsRadius) {
  struct Case {
    Vec3 scale;
    Vec2 centre;  // the offset (10, 5) placed by the scale
    float radius;
  } cases[] = {
      {{2, 1, 1}, {20, 5}, 100},
      {{1, 3, 1}, {10, 15}, 150},
      {{-2, 0.5f, 1}, {-20, 2.5f}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << " x " << c.scale.y);
    Node* n = Place("Ball", {0, 0});
    n->SetLocalScale(c.scale);
    auto* ball = n->AddComponent<CircleCollider2D>();
    ball->SetRadius(50);
    ball->SetOffset({10, 5});
    // Rays through the centre from above and from the right meet the rim one radius away.
    auto down = PhysicsWorld::RaycastAll({c.centre.x, 900}, {0, -1});
    ASSERT_EQ(down.size(), 1u);
    EXPECT_NEAR(down[0].point.y, c.centre.y + c.radius, 0.05f);
    auto left = PhysicsWorld::RaycastAll({900, c.centre.y}, {-1, 0});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(left[0].point.x, c.centre.x + c.radius, 0.05f);
    EXPECT_TRUE(ball->OverlapPoint({c.centre.x, c.centre.y - c.radius + 1}));
    EXPECT_FALSE(ball->OverlapPoint({c.centre.x - c.radius - 1, c.centre.y}));
    Node::Destroy(n);
    Frames(1);
  }
}

TEST_F(BodyTest, CollidersOnChildNodesBelongToTheBodyAbove) {
  Ground(-450);
  Node* cart = Place("Cart", {0, 0});
  auto* rb = cart->AddComponent<Rigidbody2D>();
  Node* wheel = Place("Wheel", {0, -100}, cart);
  auto* circle = wheel->AddComponent<CircleCollider2D>();
  circle->SetRadius(25);
  Frames(1);
  EXPECT_EQ(circle->AttachedRigidbody(), rb);
  EXPECT_EQ(PhysicsWorld::BodyCount(), 1);
  Frames(150);
  // The cart comes to rest on its wheel, which rides along.
  EXPECT_NEAR(At(cart).y, -450 + 25 + 100, 2.5f);
  EXPECT_NEAR(At(wheel).y, At(cart).y - 100, 0.01f);

  // Without the body the wheel stays where it is, as a static collider.
  rb->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
  float y = At(cart).y;
  Frames(30);
  EXPECT_EQ(At(cart).y, y);
  EXPECT_EQ(PhysicsWorld::RaycastAll({0, 0}, {0, -1}).front().collider, circle);
}

TEST_F(BodyTest, BodiesLeaveWithTheirNodeAndComeBackWhenShown) {
  BoxCollider2D* box = Box("Crate", {0, 0}, {100, 100});
  Rigidbody2D* rb = Body(box, RigidbodyType2D::Dynamic);
  Frames(10);
  EXPECT_EQ(PhysicsWorld::BodyCount(), 1);
  EXPECT_EQ(PhysicsWorld::ColliderCount(), 1);

  box->GetNode()->SetActive(false);
  EXPECT_EQ(PhysicsWorld::BodyCount(), 0);
  EXPECT_EQ(PhysicsWorld::ColliderCount(), 0);
  float y = At(box->GetNode()).y;
  float vy = rb->Velocity().y;
  Frames(10);
  EXPECT_EQ(At(box->GetNode()).y, y);
  EXPECT_TRUE(PhysicsWorld::RaycastAll({0, 500}, {0, -1}).empty());

  box->GetNode()->SetActive(true);  // carries on falling where it stopped
  EXPECT_FLOAT_EQ(rb->Velocity().y, vy);
  Frames(1);
  EXPECT_LT(At(box->GetNode()).y, y);

  Node::Destroy(box->GetNode());
  Frames(1);
  EXPECT_EQ(PhysicsWorld::BodyCount(), 0);
  EXPECT_EQ(PhysicsWorld::ColliderCount(), 0);
}

TEST_F(BodyTest, SimulatedOffFreezesTheBodyAndHidesItFromRays) {
  BoxCollider2D* box = Box("Crate", {0, 0}, {100, 100});
  Rigidbody2D* rb = Body(box, RigidbodyType2D::Dynamic);
  rb->SetSimulated(false);
  Frames(20);
  EXPECT_EQ(At(box->GetNode()).y, 0);
  EXPECT_TRUE(PhysicsWorld::RaycastAll({0, 500}, {0, -1}).empty());
  rb->SetSimulated(true);
  Frames(1);
  EXPECT_NEAR(At(box->GetNode()).y, FallAfter(1, 981), 1e-3f);
}

TEST_F(BodyTest, AStaticBodyTurnedDynamicDrops) {
  // The fruit game's hanging fruit: static while it hangs, dropped with a small push.
  Ground(-450);
  BoxCollider2D* box = Box("Fruit", {0, 0}, {100, 100});
  Rigidbody2D* rb = Body(box, RigidbodyType2D::Static);
  Frames(30);
  EXPECT_EQ(At(box->GetNode()).y, 0);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  rb->SetVelocity({0, -1});
  EXPECT_FLOAT_EQ(rb->Velocity().y, -1);
  Frames(1);
  EXPECT_LT(rb->Velocity().y, -1);
  Frames(150);
  EXPECT_NEAR(At(box->GetNode()).y, -400, 2.5f);
}

TEST_F(BodyTest, CopiesGetBodiesOfTheirOwn) {
  BoxCollider2D* box = Box("Crate", {0, 0}, {100, 100});
  Rigidbody2D* rb = Body(box, RigidbodyType2D::Kinematic);
  rb->SetVelocity({60, 0});
  Node* copy = Node::Instantiate(box->GetNode(), canvas_);
  auto* crb = copy->GetComponent<Rigidbody2D>();
  ASSERT_NE(crb, nullptr);
  EXPECT_EQ(crb->BodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(PhysicsWorld::BodyCount(), 2);
  crb->SetVelocity({-60, 0});
  Frames(60);
  EXPECT_NEAR(At(box->GetNode()).x, 60, 0.01f);
  EXPECT_NEAR(At(copy).x, -60, 0.01f);
}

}  // namespace
}  // namespace vz::test
