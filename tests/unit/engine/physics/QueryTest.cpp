// Ray casts and point queries: every hit in order with its point, normal and distance, the
// limits that leave hits out, and the shapes they see.

#include "PhysicsFixture.h"
#include "engine/foundation/Log.h"

namespace vz::test {
namespace {

// Colliders are placed at known coordinates and then the world, or a single collider, is asked
// about rays and points, so each expected hit follows from the position of an edge. No frame is
// stepped between a change and the query that must see it; the one Frames call only follows a
// destroyed node. Expected lists fix the order as well as the contents: rays by distance, point
// queries in the order the colliders were made.
class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RaycastAllReturnsEveryColliderCrossedNearestFirst) {
  // Made far to near, so that the order is not the order of creation.
  BoxCollider2D* far = Box("Floor", {0, -500}, {600, 100}, "floor");
  Node* ballNode = Place("Ball", {0, -300});
  auto* ball = ballNode->AddComponent<CircleCollider2D>();
  ball->SetRadius(40);
  BoxCollider2D* near = Box("Shelf", {0, -100}, {200, 20}, "shelf");
  Box("Aside", {400, -300}, {100, 100});  // off the ray
  BoxCollider2D* area = Box("Area", {0, -200}, {300, 40}, "area", true);

  auto hits = PhysicsWorld::RaycastAll({0, 0}, {0, -3});  // any length of direction
  ASSERT_EQ(hits.size(), 4u);
  // Each y is the collider's top edge, its centre plus half its height or its radius: the shelf is
  // -100 + 10 = -90, the ball -300 + 40 = -260.
  struct Expect {
    Collider2D* collider;
    float y;
  } expected[] = {{near, -90}, {area, -180}, {ball, -260}, {far, -450}};
  for (size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hits[i].collider, expected[i].collider);
    EXPECT_NEAR(hits[i].point.x, 0, 1e-3f);
    EXPECT_NEAR(hits[i].point.y, expected[i].y, 0.01f);
    // The ray runs straight down from y 0, so distance is minus the y of the hit. It is in world
    // units, not multiples of the direction: the shelf is 90 away, not 30.
    EXPECT_NEAR(hits[i].distance, -expected[i].y, 0.01f);
    EXPECT_NEAR(hits[i].normal.x, 0, 1e-4f);
    EXPECT_NEAR(hits[i].normal.y, 1, 1e-4f);
    EXPECT_EQ(hits[i].fraction, 0);  // unlimited ray
  }

  struct Limit {
    const char* what;
    float distance;
    bool triggers;
    std::vector<Collider2D*> colliders;
    // Distance of the first hit as a share of the ray's length: 90 of 300 gives 0.3. Not looked at
    // when nothing is hit.
    float firstFraction;
  } limits[] = {
      {"a length", 300, true, {near, area, ball}, 90.0f / 300},
      {"no triggers", 1000, false, {near, ball, far}, 90.0f / 1000},
      {"short of everything", 50, true, {}, 0},
  };
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.what);
    auto got = PhysicsWorld::RaycastAll({0, 0}, {0, -1}, l.distance, l.triggers);
    // Stops the test on a wrong count, so that the loop below cannot index past the expected list.
    ASSERT_EQ(got.size(), l.colliders.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].collider, l.colliders[i]);
    if (!got.empty()) {
      EXPECT_NEAR(got[0].fraction, l.firstFraction, 1e-4f);
    }
  }

  EXPECT_EQ(PhysicsWorld::Raycast({0, 0}, {0, -1}).collider, near);
  // A miss is a hit record with a null collider, since Raycast returns by value.
  EXPECT_EQ(PhysicsWorld::Raycast({0, 0}, {0, 1}).collider, nullptr);
  EXPECT_TRUE(PhysicsWorld::RaycastAll({0, 0}, {0, 0}).empty());
  // A length of 0 is a real limit that finds nothing, unlike leaving the length out, which means
  // unlimited.
  EXPECT_TRUE(PhysicsWorld::RaycastAll({0, 0}, {0, -1}, 0).empty());
}

TEST_F(QueryTest, ARayStartingInsideAColliderHitsItAtItsOrigin) {
  // The fruit game casts from just under the hanging fruit, inside its own shape.
  Node* fruit = Place("Fruit", {0, 0});
  auto* own = fruit->AddComponent<CircleCollider2D>();
  own->SetRadius(80);
  BoxCollider2D* pile = Box("Pile", {0, -400}, {300, 100});
  auto hits = PhysicsWorld::RaycastAll({0, -50}, {0, -1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, own);
  // The origin is 50 from the centre of a circle of radius 80, so there is no rim to cross on the
  // way in: the distance is 0, the point is the origin itself and the normal faces back along the
  // ray.
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, (Vec2{0, -50}));
  EXPECT_EQ(hits[0].normal, (Vec2{0, 1}));
  EXPECT_EQ(hits[1].collider, pile);
  EXPECT_NEAR(hits[1].point.y, -350, 0.01f);
}

TEST_F(QueryTest, QueriesSeeMovesAndChangesMadeThisFrame) {
  BoxCollider2D* box = Box("Box", {0, -100}, {100, 100});
  // The ray meets the top edge, so every expected y below is centre plus half height: -100 + 50
  // here, -300 + 50 after the move, -300 + 150 once resized, and 100 higher again with the offset.
  EXPECT_NEAR(PhysicsWorld::Raycast({0, 0}, {0, -1}).point.y, -50, 0.01f);
  box->GetNode()->SetPosition({0, -300, 0});
  EXPECT_NEAR(PhysicsWorld::Raycast({0, 0}, {0, -1}).point.y, -250, 0.01f);
  box->SetSize({100, 300});
  EXPECT_NEAR(PhysicsWorld::Raycast({0, 0}, {0, -1}).point.y, -150, 0.01f);
  box->SetOffset({0, 100});
  EXPECT_NEAR(PhysicsWorld::Raycast({0, 0}, {0, -1}).point.y, -50, 0.01f);
  box->GetNode()->SetEulerAngles({0, 0, 90});  // 300 tall turned on its side: 100 tall, offset now sideways
  // The quarter turn swings the offset (0, 100) to (-100, 0), putting the centre at (-100, -300).
  // The ray is cast at x -100 to follow it, and the top is -300 + 50 = -250.
  EXPECT_NEAR(PhysicsWorld::Raycast({-100, 0}, {0, -1}).point.y, -250, 0.01f);
  Node::Destroy(box->GetNode());  // a destroyed collider is out of queries at once
  EXPECT_EQ(PhysicsWorld::Raycast({-100, 0}, {0, -1}).collider, nullptr);
}

TEST_F(QueryTest, OverlapPointFindsTheCollidersContainingAPoint) {
  BoxCollider2D* big = Box("Big", {0, 0}, {400, 400});
  Node* roundNode = Place("Round", {100, 0});
  // The radius is left at its default; the two checks at the end place it between 40 and 60, as
  // the points lie 40 and 60 from the centre.
  auto* round = roundNode->AddComponent<CircleCollider2D>();
  BoxCollider2D* zone = Box("Zone", {0, 0}, {100, 100}, "zone", true);

  struct Case {
    Vec2 point;
    bool triggers;
    std::vector<Collider2D*> found;
  } cases[] = {
      {{0, 0}, true, {big, zone}}, {{0, 0}, false, {big}}, {{120, 0}, true, {big, round}},
      {{190, 190}, true, {big}},   {{300, 0}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(PhysicsWorld::OverlapPointAll(c.point, c.triggers), c.found);
    // The single query must agree with the list: its first entry, or null when the list is empty.
    EXPECT_EQ(PhysicsWorld::OverlapPoint(c.point, c.triggers), c.found.empty() ? nullptr : c.found.front());
  }
  EXPECT_TRUE(round->OverlapPoint({140, 0}));
  EXPECT_FALSE(round->OverlapPoint({160, 0}));
}

TEST_F(QueryTest, PolygonsTakeAnyOutlineThatDoesNotCrossItself) {
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    std::vector<std::pair<float, float>> inside, outside;  // x, y points
    // Null means that nothing at all may be logged for this outline.
    const char* warning;
  } cases[] = {
      {"triangle, clockwise", {{0, 0}, {0, 100}, {100, 0}}, {{10, 10}}, {{90, 90}}, nullptr},
      {"L shape",
       {{0, 0}, {200, 0}, {200, 50}, {50, 50}, {50, 200}, {0, 200}},
       {{25, 150}, {150, 25}},
       {{150, 150}},
       nullptr},
      {"twelve-sided round", {}, {{0, 0}, {90, 0}, {-90, 0}, {0, 90}}, {{99, 99}}, nullptr},
      {"bow tie",
       {{0, 0}, {100, 100}, {100, 0}, {0, 100}},
       {},
       {{50, 10}},
       "PolygonCollider2D on Canvas/Shape: the outline crosses itself; it has no shape"},
      {"two points",
       {{0, 0}, {100, 100}},
       {},
       {{50, 50}},
       "PolygonCollider2D on Canvas/Shape: an outline needs at least 3 different points; it has no shape"},
      {"a line",
       {{0, 0}, {50, 0}, {100, 0}},
       {},
       {{50, 0}},
       "PolygonCollider2D on Canvas/Shape: the outline has no area; it has no shape"},
  };
  for (int i = 0; i < 12; ++i) {
    // Corners every 30 degrees at radius 100 go into the third case by index, so that row has to
    // keep its place in the table.
    float a = static_cast<float>(i) * 30 * kDeg2Rad;
    cases[2].points.push_back({100 * std::cos(a), 100 * std::sin(a)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case and before the collider exists, so it catches what adding the
    // component or setting the outline logs and holds nothing from the case before.
    LogCapture capture;
    // The name ends up in the expected warnings as Canvas/Shape, and standing at the origin makes
    // the outline's own coordinates the same as the world points tested.
    Node* n = Place("Shape", {0, 0});
    auto* poly = n->AddComponent<PolygonCollider2D>();
    poly->SetPoints(c.points);
    for (auto [x, y] : c.inside) EXPECT_TRUE(poly->OverlapPoint({x, y})) << x << ", " << y;
    for (auto [x, y] : c.outside) EXPECT_FALSE(poly->OverlapPoint({x, y})) << x << ", " << y;
    if (c.warning) {
      EXPECT_TRUE(capture.Has(LogLevel::Warning, c.warning));
    } else {
      EXPECT_TRUE(capture.Lines().empty());
    }
    Node::Destroy(n);
    Frames(1);
  }
}

}  // namespace
}  // namespace vz::test
