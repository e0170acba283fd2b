// Triggers: enter once, stay every step, exit, on both sides with the other's tag; which
// pairs count; and receivers that hide or destroy things while being notified.

#include "PhysicsFixture.h"

namespace vz::test {
namespace {

class TriggerTest : public PhysicsTest {
 protected:
  /// A 50 x 50 trigger on a kinematic body, tagged "zeriv", as the carriage's passengers.
  BoxCollider2D* Passenger(Vec2 at) {
    BoxCollider2D* c = Box("zeriv 01", at, {50, 50}, "zeriv", true);
    Body(c, RigidbodyType2D::Kinematic);
    return c;
  }
};

TEST_F(TriggerTest, WalkingThroughAnAreaEntersOnceStaysEveryStepAndExits) {
  // The area is a trigger or solid; the walker moves by velocity or by game code moving
  // its node, as a level walks its passengers.
  for (bool areaTrigger : {true, false})
    for (bool byNode : {false, true}) {
      SCOPED_TRACE(testing::Message() << (areaTrigger ? "trigger area" : "solid area") << ", "
                                      << (byNode ? "node moved" : "velocity"));
      BoxCollider2D* area = Box("End", {0, 0}, {100, 100}, "leftBox", areaTrigger);
      auto* heard = area->GetNode()->AddComponent<Recorder>();
      BoxCollider2D* walker = Passenger({-300, 0});
      auto* log = walker->GetNode()->AddComponent<Recorder>();
      if (byNode) {
        walker->GetNode()->AddComponent<Walker>()->speed = 600;
      } else {
        walker->AttachedRigidbody()->SetVelocity({600, 0});
      }
      float xAtEnter = 0;
      log->react = [&](const std::string& kind, Collider2D&) {
        if (kind == "enter") xAtEnter = At(walker->GetNode()).x;
      };
      Frames(60);  // 10 units a frame, from x = -300 to +300

      ASSERT_EQ(log->Count("enter"), 1);
      ASSERT_EQ(log->Count("exit"), 1);
      EXPECT_EQ(log->Count("enter", "leftBox"), 1);
      EXPECT_EQ(log->Count("hit"), 0);  // a trigger never collides
      // The boxes meet at x = -75 (touching counts, within Box2D's skin of about two units).
      EXPECT_GE(xAtEnter, -80);
      EXPECT_LE(xAtEnter, -70);
      long long enter = log->log.front().frame, exit = log->log.back().frame;
      EXPECT_EQ(log->log.back().kind, "exit");
      EXPECT_EQ(log->Count("stay", "leftBox"), exit - enter);  // every step from the enter on
      EXPECT_NEAR(static_cast<double>(exit - enter), 15, 1);   // 150 units of overlap at 10 a frame
      // The area hears the same, about the passenger.
      EXPECT_EQ(heard->Count("enter", "zeriv"), 1);
      EXPECT_EQ(heard->Count("stay", "zeriv"), log->Count("stay"));
      EXPECT_EQ(heard->Count("exit", "zeriv"), 1);

      Node::Destroy(area->GetNode());
      Node::Destroy(walker->GetNode());
      Frames(1);
    }
}

TEST_F(TriggerTest, AnAreaHeardFirstAndPassedRightAfterIsOrdered) {
  // Enter comes before the stays of the same step, and exit after the last stay.
  BoxCollider2D* area = Box("Vazurur", {0, 0}, {100, 100}, "vazurur", true);
  BoxCollider2D* walker = Passenger({-100, 0});
  auto* log = walker->GetNode()->AddComponent<Recorder>();
  walker->AttachedRigidbody()->SetVelocity({600, 0});
  Frames(40);
  std::vector<std::string> kinds = log->Kinds();
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds.front(), "enter");
  EXPECT_EQ(kinds[1], "stay");
  EXPECT_EQ(log->log[0].frame, log->log[1].frame);
  EXPECT_EQ(kinds.back(), "exit");
  (void)area;
}

TEST_F(TriggerTest, NoNotificationsBetweenTwoStaticColliders) {
  // A passenger needs a rigid body (kinematic is enough) to be noticed by a static area.
  for (bool staticBody : {false, true}) {
    SCOPED_TRACE(staticBody ? "static body" : "no body");
    BoxCollider2D* area = Box("End", {0, 0}, {100, 100}, "leftBox", true);
    BoxCollider2D* walker = Box("zeriv 01", {0, 0}, {50, 50}, "zeriv", true);
    if (staticBody) Body(walker, RigidbodyType2D::Static);
    auto* log = walker->GetNode()->AddComponent<Recorder>();
    Frames(5);
    EXPECT_TRUE(log->log.empty());
    // Given a kinematic body it is heard at once.
    if (staticBody) {
      walker->AttachedRigidbody()->SetBodyType(RigidbodyType2D::Kinematic);
    } else {
      Body(walker, RigidbodyType2D::Kinematic);
    }
    Frames(1);
    EXPECT_EQ(log->Count("enter", "leftBox"), 1);
    Node::Destroy(area->GetNode());
    Node::Destroy(walker->GetNode());
    Frames(1);
  }
}

TEST_F(TriggerTest, APassengerWaitsInTheAreaUntilToldToGoThenReachesTheEnd) {
  // The carriage in small: the passenger stops when it enters Vazurur's area while he
  // sleeps, walks on when he is woken, and trips if he falls asleep while it passes.
  Box("Vazurur", {0, 0}, {100, 300}, "vazurur", true);
  Box("End", {-600, 0}, {100, 300}, "leftBox", true);
  BoxCollider2D* p = Passenger({300, 0});
  auto* walker = p->GetNode()->AddComponent<Walker>();
  walker->speed = -300;
  auto* log = p->GetNode()->AddComponent<Recorder>();
  bool awake = false, stopped = false, arrived = false, tripped = false;
  log->react = [&](const std::string& kind, Collider2D& other) {
    if (kind == "enter" && other.GetNode()->CompareTag("vazurur") && !awake) {
      walker->speed = 0;
      stopped = true;
    }
    if (kind == "stay" && other.GetNode()->CompareTag("vazurur") && !awake && walker->speed != 0) tripped = true;
    if (kind == "enter" && other.GetNode()->CompareTag("leftBox")) arrived = true;
  };
  Frames(60);
  EXPECT_TRUE(stopped);
  float waitingAt = At(p->GetNode()).x;
  EXPECT_NEAR(waitingAt, 75, 6);
  Frames(30);
  EXPECT_EQ(At(p->GetNode()).x, waitingAt);  // still waiting, still inside
  EXPECT_GT(log->Count("stay", "vazurur"), 30);

  awake = true;
  walker->speed = -300;
  Frames(150);
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(tripped);
  EXPECT_EQ(log->Count("exit", "vazurur"), 1);
  EXPECT_EQ(log->Count("enter", "leftBox"), 1);
}

TEST_F(TriggerTest, NodesDestroyedInsideCallbacksAreSafe) {
  // The passenger picks up two coins lying on the same spot, destroying each as it enters;
  // a third coin destroys itself when touched.
  BoxCollider2D* c1 = Box("Coin1", {0, 0}, {40, 40}, "coin", true);
  BoxCollider2D* c2 = Box("Coin2", {0, 0}, {40, 40}, "coin", true);
  BoxCollider2D* c3 = Box("Coin3", {200, 0}, {40, 40}, "bomb", true);
  auto* selfDestroy = c3->GetNode()->AddComponent<Recorder>();
  selfDestroy->react = [&](const std::string& kind, Collider2D&) {
    if (kind == "enter") Node::Destroy(selfDestroy->GetNode());
  };
  BoxCollider2D* p = Passenger({-100, 0});
  p->AttachedRigidbody()->SetVelocity({600, 0});
  auto* log = p->GetNode()->AddComponent<Recorder>();
  log->react = [&](const std::string& kind, Collider2D& other) {
    if (kind == "enter" && other.GetNode()->CompareTag("coin")) Node::Destroy(other.GetNode());
  };
  Ref<Node> n1 = c1->GetNode(), n2 = c2->GetNode(), n3 = c3->GetNode();
  Frames(60);

  EXPECT_EQ(log->Count("enter", "coin"), 2);
  EXPECT_EQ(log->Count("stay", "coin"), 0);  // gone before the stays of that step
  EXPECT_EQ(log->Count("exit", "coin"), 0);  // a destroyed collider sends no exit
  EXPECT_FALSE(n1);
  EXPECT_FALSE(n2);
  // The bomb's own enter destroyed it; the passenger still heard that one notification.
  EXPECT_FALSE(n3);
  EXPECT_EQ(log->Count("enter", "bomb"), 1);
  EXPECT_EQ(log->Count("stay", "bomb"), 0);
  EXPECT_EQ(PhysicsWorld::ColliderCount(), 1);
}

TEST_F(TriggerTest, HidingANodeStopsItsNotificationsAndTheOtherSideHearsAnExit) {
  BoxCollider2D* area = Box("Vazurur", {0, 0}, {100, 100}, "vazurur", true);
  auto* heard = area->GetNode()->AddComponent<Recorder>();
  BoxCollider2D* p = Passenger({0, 0});
  auto* log = p->GetNode()->AddComponent<Recorder>();
  Frames(5);
  EXPECT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(log->Count("stay"), 5);

  p->GetNode()->SetActive(false);
  Frames(5);
  EXPECT_EQ(log->Count("stay"), 5);
  EXPECT_EQ(log->Count("exit"), 0);  // a hidden receiver hears nothing
  EXPECT_EQ(heard->Count("exit", "zeriv"), 1);
  EXPECT_EQ(heard->Count("stay"), 5);

  p->GetNode()->SetActive(true);
  Frames(1);
  EXPECT_EQ(log->Count("enter"), 2);
  EXPECT_EQ(heard->Count("enter"), 2);

  // A disabled receiver hears nothing while the collider and the other receivers go on.
  auto* second = p->GetNode()->AddComponent<Recorder>();
  log->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(log->Count("stay"), 6);
  EXPECT_EQ(second->Count("stay"), 3);

  // A disabled collider leaves like a hidden node.
  area->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(second->Count("exit", "vazurur"), 1);
  Frames(3);
  EXPECT_EQ(second->Count("stay"), 3);
}

TEST_F(TriggerTest, ReceiversOnTheBodyNodeHearTheirChildCollidersToo) {
  Box("End", {0, 0}, {100, 100}, "leftBox", true);
  Node* passenger = Place("zeriv 02", {0, 0});
  passenger->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* onBody = passenger->AddComponent<Recorder>();
  Node* feet = Place("Feet", {0, 0}, passenger);
  feet->AddComponent<BoxCollider2D>()->SetTrigger(true);
  auto* onFeet = feet->AddComponent<Recorder>();
  Frames(2);
  EXPECT_EQ(onFeet->Count("enter", "leftBox"), 1);
  EXPECT_EQ(onBody->Count("enter", "leftBox"), 1);
}

TEST_F(TriggerTest, ChangingAColliderToATriggerTurnsCollisionsIntoOverlaps) {
  Ground(-450);
  BoxCollider2D* box = Box("Crate", {0, -400}, {100, 100});
  Body(box, RigidbodyType2D::Dynamic);
  auto* log = box->GetNode()->AddComponent<Recorder>();
  Frames(10);
  EXPECT_EQ(log->Count("hit", "ground"), 1);
  box->SetTrigger(true);
  Frames(1);
  EXPECT_EQ(log->Count("leave", "ground"), 1);
  EXPECT_EQ(log->Count("enter", "ground"), 1);
  Frames(120);  // and falls through
  EXPECT_LT(At(box->GetNode()).y, -600);
  EXPECT_EQ(log->Count("exit", "ground"), 1);
}

}  // namespace
}  // namespace vz::test
