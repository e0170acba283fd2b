// Collider outlines: twelve lines per box collider in the node's local space, drawn over
// the frame in the gizmo's colour; a node without box colliders draws nothing and makes
// no material; --show-colliders puts a gizmo on every node with a box collider.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/GL.h"
#include "engine/render/LineMaterial.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "graphics/BoxColliderGizmo.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Every test starts without a line material, because the gizmo keeps its material in a static
// member that outlives a single test. One left by an earlier test would break the check for a null
// material below.
class BoxColliderGizmoTest : public ::testing::Test {
 protected:
  BoxColliderGizmoTest() : h_(test::Harness::Options{.installGame = false}) {
    BoxColliderGizmo::lineMaterial.reset();
    canvas_ = test::MakeCanvas();
    // On a black background a channel the outline does not use reads 0, which the pixel checks
    // rely on.
    Renderer::SetClearColor(0, 0, 0);
  }
  // This body runs before the members are destroyed, so the material is released while the harness
  // still exists.
  ~BoxColliderGizmoTest() override { BoxColliderGizmo::lineMaterial.reset(); }
  // Draws a frame off-screen; the caller frees the picture.
  SDL_Surface* Draw() {
    h_.Frames(1);
    return test::Shoot(h_, dir_.Path() + "/gizmo.png");
  }
  // Each pair is a collider's offset and size in the node's own space. No gizmo is added here, so
  // a test can add one itself or leave that to AttachToAll.
  Node* Boxed(Vec2 at, std::vector<std::pair<Vec2, Vec2>> boxes) {
    Node* n = Node::Create("Boxed", canvas_);
    n->SetAnchoredPosition(at);
    for (auto [offset, size] : boxes) {
      auto* b = n->AddComponent<BoxCollider2D>();
      b->SetOffset(offset);
      b->SetSize(size);
    }
    return n;
  }
  test::Harness h_;
  test::TempDir dir_;
  Node* canvas_;
};

TEST_F(BoxColliderGizmoTest, TwoBoxesGiveTwoOutlinesInOnePass) {
  Node* n = Boxed({0, 0}, {{{-200, 0}, {200, 200}}, {{250, 100}, {100, 300}}});
  n->AddComponent<BoxColliderGizmo>();
  SDL_Surface* s = Draw();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(GL::LinesLastFrame(), 24);
  EXPECT_EQ(LineMaterial::CreatedCount(), 1);
  // 540 x 960: canvas (x, y) at pixel (270 + x / 2, 480 - y / 2).
  auto at = [&](float x, float y) { return test::At(s, 270 + static_cast<int>(x / 2), 480 - static_cast<int>(y / 2)); };
  // The first box is centred on x -200 and 200 wide, so its left side is at x -300, which is pixel
  // (120, 480). The second box starts at 250 - 50 = 200 and spans y -50 to 250, so (200, 50) lies
  // on its left side.
  test::Pixel left = at(-300, 0), top = at(-200, 100), inside = at(-200, 0), second = at(200, 50);
  EXPECT_TRUE(left.g == 255 && left.r == 0) << "the first box's left side";
  EXPECT_TRUE(top.g == 255 && top.r == 0) << "the first box's top";
  EXPECT_EQ(inside.g, 0) << "an outline, not a fill";
  EXPECT_TRUE(second.g == 255 && second.r == 0) << "the second box's left side";
  test::FreeShot(s);
}

TEST_F(BoxColliderGizmoTest, LinesFollowTheNodeAndTheChosenColour) {
  Node* n = Boxed({300, -400}, {{{0, 0}, {100, 100}}});
  // The collider itself stays 100 wide, so the doubled outline can only come from the node's
  // scale.
  n->SetLocalScale({2, 2, 1});
  n->AddComponent<BoxColliderGizmo>()->SetColor(Color{1, 0, 0, 1});
  SDL_Surface* s = Draw();
  ASSERT_NE(s, nullptr);
  // The box spans 200 canvas units round (300, -400): its right side at x 400.
  test::Pixel right = test::At(s, 270 + 200, 480 + 200);
  EXPECT_TRUE(right.r == 255 && right.g == 0) << "red, at the scaled box's side";
  test::FreeShot(s);
}

TEST_F(BoxColliderGizmoTest, NoBoxCollidersDrawNothingAndMakeNoMaterial) {
  Node* n = Node::Create("Plain", canvas_);
  n->AddComponent<BoxColliderGizmo>();
  // The picture is not looked at. Drawing it runs the frame that the counters below report on.
  test::FreeShot(Draw());
  EXPECT_EQ(GL::LinesLastFrame(), 0);
  EXPECT_EQ(BoxColliderGizmo::lineMaterial, nullptr);
  EXPECT_EQ(LineMaterial::CreatedCount(), 0);
}

TEST_F(BoxColliderGizmoTest, TheMaterialIsSharedAndAHiddenGizmoDrawsNothing) {
  Node* a = Boxed({-200, 0}, {{{0, 0}, {100, 100}}});
  Node* b = Boxed({200, 0}, {{{0, 0}, {100, 100}}});
  a->AddComponent<BoxColliderGizmo>();
  b->AddComponent<BoxColliderGizmo>();
  test::FreeShot(Draw());
  EXPECT_EQ(GL::LinesLastFrame(), 24);
  EXPECT_EQ(LineMaterial::CreatedCount(), 1);
  // Only the first node's twelve lines are left in the next frame.
  b->SetActive(false);
  test::FreeShot(Draw());
  EXPECT_EQ(GL::LinesLastFrame(), 12);
}

TEST_F(BoxColliderGizmoTest, AttachToAllOutlinesEveryBoxColliderOnce) {
  // Two colliders on one node share one gizmo, so the three colliders give two gizmos but 3 x 12 =
  // 36 lines.
  Boxed({0, 0}, {{{0, 0}, {100, 100}}, {{0, 0}, {50, 50}}});
  Node* later = Boxed({300, 0}, {{{0, 0}, {100, 100}}});
  Node::Create("NoCollider", canvas_);
  BoxColliderGizmo::AttachToAll();
  // The second call must find the gizmos already there. Adding them again would give four
  // components and draw each outline twice.
  BoxColliderGizmo::AttachToAll();
  EXPECT_EQ(canvas_->GetComponentsInChildren<BoxColliderGizmo>().size(), 2u);
  EXPECT_NE(later->GetComponent<BoxColliderGizmo>(), nullptr);
  test::FreeShot(Draw());
  EXPECT_EQ(GL::LinesLastFrame(), 36);
}

}  // namespace
}  // namespace vz
