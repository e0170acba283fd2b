// --show-colliders: the carriage level's box colliders are outlined while it is played,
// and nothing is outlined without the switch.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "graphics/BoxColliderGizmo.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

// Plays into the carriage level and draws one frame; the level's node, or null.
Node* IntoCarriage(test::GameHarness& g, const test::TempDir& dir) {
  EXPECT_TRUE(g.ToMap());
  PlayerPrefsManager::userData().curLevelIndex = 4;
  EXPECT_TRUE(g.Tap("BlockBtn"));
  g.Wait(2.5);
  BaseView* level = ViewManager::GetView(ViewType::Level01);
  std::string error;
  EXPECT_TRUE(Renderer::SaveScreenshot(dir.Path() + "/carriage.png", g.H().App().ScreenSize(), &error)) << error;
  g.MaybeShot("show_colliders");
  return level ? level->GetNode() : nullptr;
}

TEST(ShowCollidersTest, OutlinesEveryShownBoxColliderOfTheCarriage) {
  test::GameHarness g(test::GameHarness::Options{.showColliders = true});
  test::TempDir dir;
  Node* level = IntoCarriage(g, dir);
  ASSERT_NE(level, nullptr);
  auto boxes = level->GetComponentsInChildren<BoxCollider2D>();
  ASSERT_GE(boxes.size(), 3u) << "the sleeper, the way out, a passenger";
  for (BoxCollider2D* b : boxes)
    EXPECT_NE(b->GetNode()->GetComponent<BoxColliderGizmo>(), nullptr) << b->GetNode()->Path();
  EXPECT_EQ(GL::LinesLastFrame(), 12 * static_cast<int>(boxes.size()));
}

TEST(ShowCollidersTest, WithoutTheSwitchNothingIsOutlined) {
  test::GameHarness g;
  test::TempDir dir;
  Node* level = IntoCarriage(g, dir);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->GetComponentsInChildren<BoxColliderGizmo>(true).empty());
  EXPECT_EQ(GL::LinesLastFrame(), 0);
}

}  // namespace
}  // namespace vz
