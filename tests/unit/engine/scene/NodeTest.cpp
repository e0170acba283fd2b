#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

class NodeTest : public ::testing::Test {
 protected:
  NodeTest() : harness_(test::Harness::Options{.installGame = false}) {}
  test::Harness harness_;
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(NodeTest, FindByPathAndSiblingOrder) {
  Node* root = Node::Create("root");
  Node* a = Node::Create("A", root);
  Node* b = Node::Create("B", a);
  Node::Create("C", b);
  Node* d = Node::Create("D", root);
  EXPECT_EQ(root->Find("A/B/C")->Name(), "C");
  EXPECT_EQ(root->Find("A/X"), nullptr);
  EXPECT_EQ(Scene::Get().Find("root/A/B"), b);
  EXPECT_EQ(d->SiblingIndex(), 1);
  d->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), d);
  d->SetSiblingIndex(99);
  EXPECT_EQ(root->GetChild(1), d);
  EXPECT_EQ(b->Path(), "root/A/B");
}

TEST_F(NodeTest, WorldTransformFollowsTheParentChain) {
  Node* parent = Node::Create("parent");
  parent->SetLocalPosition({100, 50, 0});
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalEulerAngles({0, 0, 90});
  Node* child = Node::Create("child", parent);
  child->SetLocalPosition({10, 0, 0});
  ExpectNear(child->Position(), {100, 70, 0});
  child->SetPosition({0, 0, 0});
  ExpectNear(child->Position(), {0, 0, 0});
  ExpectNear(child->EulerAngles(), {0, 0, 90});
}

TEST_F(NodeTest, SetParentKeepsWorldPlacementOrLocalPlacement) {
  Node* a = Node::Create("a");
  a->SetLocalPosition({100, 0, 0});
  Node* b = Node::Create("b");
  b->SetLocalPosition({30, 40, 0});
  b->SetParent(a, true);
  ExpectNear(b->Position(), {30, 40, 0});
  ExpectNear(b->LocalPosition(), {-70, 40, 0});
  Node* c = Node::Create("c");
  c->SetLocalPosition({5, 5, 0});
  c->SetParent(a, false);
  ExpectNear(c->LocalPosition(), {5, 5, 0});
  EXPECT_EQ(a->GetChild(1), c) << "moved to the end of the siblings";
}

TEST_F(NodeTest, CannotBeMovedUnderItsOwnSubtree) {
  test::ExpectErrorLines();
  Node* a = Node::Create("a");
  Node* b = Node::Create("b", a);
  b->SetParent(nullptr);
  a->SetParent(b);  // fine now: b is no longer below a
  EXPECT_EQ(a->Parent(), b);
  b->SetParent(a);  // would make a loop
  EXPECT_EQ(b->Parent(), nullptr);
}

TEST_F(NodeTest, EulerYOf180MirrorsHorizontally) {
  Node* n = Node::Create("n");
  Node* child = Node::Create("c", n);
  child->SetLocalPosition({10, 5, 0});
  n->SetEulerAngles({0, 180, 0});
  ExpectNear(child->Position(), {-10, 5, 0});
  ExpectNear(n->EulerAngles(), {0, 180, 0});
}

TEST_F(NodeTest, RectPositionsFollowAnchorsAndPivot) {
  Node* canvas = Node::Create("canvas");
  canvas->SetSizeDelta({1080, 1920});
  Node* panel = Node::Create("panel", canvas);
  RectData& r = panel->Rect();
  r.anchorMin = {0, 1};  // top-left corner
  r.anchorMax = {0, 1};
  r.pivot = {0, 1};
  panel->SetSizeDelta({200, 100});
  panel->SetAnchoredPosition({10, -20});
  ExpectNear(panel->LocalPosition(), {-540 + 10, 960 - 20, 0});
  // Stretched to the parent with a 50 margin.
  Node* fill = Node::Create("fill", canvas);
  fill->Rect().anchorMin = {0, 0};
  fill->Rect().anchorMax = {1, 1};
  fill->SetSizeDelta({-100, -100});
  EXPECT_EQ(fill->RectSize(), (Vec2{980, 1820}));
  fill->SetSizeWithCurrentAnchors(true, 500);
  EXPECT_FLOAT_EQ(fill->RectSize().x, 500);
  // Setting the local position writes the anchored position.
  panel->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(panel->AnchoredPosition(), (Vec2{540, -960}));
}

}  // namespace
}  // namespace vz
