/*
 * Checks how nodes are found, ordered, placed and copied in a tree. Cases with hand-worked numbers
 * compare through ExpectNear, which allows for rounding, while the matrix cases rebuild the
 * expected result from the local matrices with ChainProduct and demand exact equality. The
 * fixture's harness is set up before a test makes its first node and outlives the test body, and
 * no test destroys its nodes itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The tolerance of 0.001 absorbs the float error that turning through sines and cosines brings in.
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
  // A exists but X does not, and a path that fails part way gives null, not the last node reached.
  EXPECT_EQ(root->Find("A/X"), nullptr);
  // A search from the scene starts with the root's own name, whereas a search from a node starts
  // with the names of its children.
  EXPECT_EQ(Scene::Get().Find("root/A/B"), b);
  EXPECT_EQ(d->SiblingIndex(), 1);
  d->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), d);
  // An index past the end is held to the last place, which is 1 with two children.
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
  // The offset (10, 0) is scaled by 2 to (20, 0), turned by 90 degrees to (0, 20) and moved by
  // (100, 50), which gives (100, 70).
  ExpectNear(child->Position(), {100, 70, 0});
  child->SetPosition({0, 0, 0});
  ExpectNear(child->Position(), {0, 0, 0});
  // Moving the child in world space leaves its rotation alone, so it still shows the parent's 90
  // degrees.
  ExpectNear(child->EulerAngles(), {0, 0, 90});
}

TEST_F(NodeTest, SetParentKeepsWorldPlacementOrLocalPlacement) {
  Node* a = Node::Create("a");
  a->SetLocalPosition({100, 0, 0});
  Node* b = Node::Create("b");
  b->SetLocalPosition({30, 40, 0});
  // With true the world position stays and the local one is worked out anew: 30 - 100 = -70.
  b->SetParent(a, true);
  ExpectNear(b->Position(), {30, 40, 0});
  ExpectNear(b->LocalPosition(), {-70, 40, 0});
  Node* c = Node::Create("c");
  c->SetLocalPosition({5, 5, 0});
  // With false the local position stays, so the node moves in the world, here from x = 5 to x =
  // 105.
  c->SetParent(a, false);
  ExpectNear(c->LocalPosition(), {5, 5, 0});
  EXPECT_EQ(a->GetChild(1), c) << "moved to the end of the siblings";
}

TEST_F(NodeTest, CannotBeMovedUnderItsOwnSubtree) {
  test::ExpectErrorLines();
  Node* a = Node::Create("a");
  Node* b = Node::Create("b", a);
  // b must become a root first; while it is still below a, the next line would itself close a
  // loop.
  b->SetParent(nullptr);
  a->SetParent(b);  // fine now: b is no longer below a
  EXPECT_EQ(a->Parent(), b);
  b->SetParent(a);  // would make a loop
  // The refused move leaves b as it was, a root.
  EXPECT_EQ(b->Parent(), nullptr);
}

TEST_F(NodeTest, EulerYOf180MirrorsHorizontally) {
  Node* n = Node::Create("n");
  Node* child = Node::Create("c", n);
  child->SetLocalPosition({10, 5, 0});
  n->SetEulerAngles({0, 180, 0});
  // Half a turn about y negates x and z and leaves y as it is.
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
  // The canvas is centred on its origin, so its top-left corner lies at (-540, 960). The anchored
  // position counts from there, and the panel's pivot is its own top-left corner, giving (-530,
  // 940).
  ExpectNear(panel->LocalPosition(), {-540 + 10, 960 - 20, 0});
  // Stretched to the parent with a 50 margin.
  Node* fill = Node::Create("fill", canvas);
  fill->Rect().anchorMin = {0, 0};
  fill->Rect().anchorMax = {1, 1};
  fill->SetSizeDelta({-100, -100});
  // With anchors on opposite corners the size is the parent's plus the delta: 1080 - 100 = 980 and
  // 1920 - 100 = 1820.
  EXPECT_EQ(fill->RectSize(), (Vec2{980, 1820}));
  // The first argument picks the x axis. The result is a width of 500 even though the anchors span
  // the whole parent.
  fill->SetSizeWithCurrentAnchors(true, 500);
  EXPECT_FLOAT_EQ(fill->RectSize().x, 500);
  // Setting the local position writes the anchored position.
  panel->SetLocalPosition({0, 0, 0});
  // The parent's centre is 540 to the right of the top-left anchor and 960 below it.
  EXPECT_EQ(panel->AnchoredPosition(), (Vec2{540, -960}));
}

// The world matrix as the product of the local ones, child first.
Mat4 ChainProduct(const Node* n) {
  Mat4 m = n->LocalMatrix();
  // Each parent multiplies from the left, so root, middle and n give root * (middle * n). Float
  // products depend on how they are grouped, so another grouping could differ in the last bits and
  // fail the exact comparisons.
  for (const Node* p = n->Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
  return m;
}

void ExpectSameBits(const Mat4& a, const Mat4& b, const std::string& what) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]) << what << ", element " << i;
}

// The world position as the parent's world matrix applied to the local position.
void ExpectPositionOnTheChain(const Node* n, const std::string& what) {
  // A root has no matrix above it, so its local position is already its world position.
  Vec3 want = n->Parent() ? ChainProduct(n->Parent()).MultiplyPoint(n->LocalPosition()) : n->LocalPosition();
  Vec3 got = n->Position();
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
  EXPECT_EQ(got.z, want.z) << what;
}

TEST_F(NodeTest, WorldMatrixIsTheChainOfLocalMatricesToTheBit) {
  // Rectangles inside rectangles (stretched, cornered, pivoted), a plain node between them,
  // turned and scaled links: every link's position depends on its parent's size.
  struct Link {
    bool rect;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec3 euler, scale;
  };
  const std::vector<Link> links = {
      {true, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, {0, 0, 0}, {0.5f, 0.5f, 1}},
      {true, {0, 0}, {1, 1}, {0.5f, 0.5f}, {3.25f, -7.5f}, {-100, -60}, {0, 0, 12.5f}, {1, 1, 1}},
      {true, {0, 1}, {0, 1}, {0, 1}, {40, -30}, {300, 200}, {0, 0, 0}, {1.3f, 0.7f, 1}},
      {false, {}, {}, {}, {}, {}, {0, 180, 33}, {1, 1, 1}},
      {true, {0.2f, 0.1f}, {0.9f, 0.6f}, {0.3f, 0.8f}, {-11, 17}, {5, -9}, {0, 0, -71}, {2, 2, 1}},
      {true, {1, 0}, {1, 0}, {1, 0}, {-12.75f, 8}, {64, 48}, {0, 0, 5}, {1, 1, 1}},
      {true, {0, 0}, {1, 1}, {0.1f, 0.9f}, {1, 2}, {-3, -4}, {0, 0, 90}, {0.25f, 4, 1}},
  };
  Node* parent = nullptr;
  int depth = 0;
  for (const Link& l : links) {
    Node* n = Node::Create("link" + std::to_string(depth), parent);
    if (l.rect) {
      RectData& r = n->Rect();
      r.anchorMin = l.anchorMin;
      r.anchorMax = l.anchorMax;
      r.pivot = l.pivot;
      // These fields are written straight through the reference, with no setter call, so the
      // checks below also need such writes to reach the matrix.
      r.anchoredPosition = l.anchored;
      r.sizeDelta = l.sizeDelta;
    } else {
      n->SetLocalPosition({21, -13, 0});
    }
    n->SetLocalEulerAngles(l.euler);
    n->SetLocalScale(l.scale);
    // Checked after each link is added, so a failure names the depth at which the results first
    // part.
    ExpectSameBits(n->LocalToWorld(), ChainProduct(n), "depth " + std::to_string(depth));
    ExpectPositionOnTheChain(n, "depth " + std::to_string(depth));
    parent = n;
    ++depth;
  }
  // Far deeper than any scene: the same product.
  for (int i = 0; i < 80; ++i) {
    Node* n = Node::Create("deep", parent);
    n->Rect().anchorMin = {0.25f, 0.5f};
    n->Rect().sizeDelta = {-1, 3};
    // Half a degree for each of the 80 links adds up to 40 degrees, so rounding has many steps in
    // which to build up.
    n->SetLocalEulerAngles({0, 0, 0.5f});
    parent = n;
  }
  ExpectSameBits(parent->LocalToWorld(), ChainProduct(parent), "81 links below");
  ExpectPositionOnTheChain(parent, "81 links below");
  ExpectPositionOnTheChain(parent->Parent(), "80 links below");
  // A rectangle's position is where its parent's size puts it: a corner-anchored child of
  // a stretched panel.
  Node* canvas = Node::Create("canvas");
  canvas->SetSizeDelta({1000, 800});
  Node* panel = Node::Create("panel", canvas);
  panel->Rect().anchorMin = {0, 0};
  panel->Rect().anchorMax = {1, 1};
  panel->SetSizeDelta({-200, -100});
  Node* corner = Node::Create("corner", panel);
  corner->Rect().anchorMin = corner->Rect().anchorMax = {1, 1};
  // The panel measures 1000 - 200 = 800 by 800 - 100 = 700 about the canvas centre, so its
  // top-right corner is at (400, 350).
  ExpectNear(corner->Position(), {400, 350, 0});
  ExpectNear(corner->LocalToWorld().MultiplyPoint({0, 0, 0}), {400, 350, 0});
}

TEST_F(NodeTest, ARotationSetAnyWayIsTheOneItsAnglesGive) {
  Node* n = Node::Create("n");
  n->SetLocalRotation(Quat::FromEuler({10, 20, 30}) * Quat::FromEuler({0, 0, 45}));
  // Built from the angles read back, not from the input. Exact equality means that the stored
  // rotation is the one those angles give, even after it was set as a product of two others.
  Quat want = Quat::FromEuler(n->LocalEulerAngles());
  Quat got = n->LocalRotation();
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.z, want.z);
  EXPECT_EQ(got.w, want.w);
  // Copies are turned as their originals are.
  Node* child = Node::Create("child", n);
  child->SetLocalPosition({10, 0, 0});
  // World angles set under a turned parent give the child a derived local rotation, which the copy
  // must reproduce exactly.
  child->SetEulerAngles({0, 0, 90});
  Node* copy = Node::Instantiate(n);
  ExpectNear(copy->GetChild(0)->Position(), child->Position());
  ExpectNear(copy->GetChild(0)->EulerAngles(), child->EulerAngles());
  ExpectSameBits(copy->GetChild(0)->LocalToWorld(), child->LocalToWorld(), "the copy");
}

}  // namespace
}  // namespace vz
