// The map's trail: it runs along the road from the last finished level's stop to the next
// level's, its arrows travel towards the next level, and a won level moves it on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "graphics/UICLineRenderer.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"
#include "ui/screens/MainView.h"
#include "ui/screens/MapPath.h"

namespace vz {
namespace {

class MapPathTest : public ::testing::Test {
 protected:
  MapPathTest() {
    EXPECT_TRUE(g_.ToMap());
    auto* map = static_cast<MainView*>(ViewManager::GetView(ViewType::MainView));
    if (map) path_ = map->pathLine;
  }
  // Where a pin stands on the map (its road stop lies straight below).
  Vec2 Pin(const std::string& place) const {
    Node* n = path_->GetNode()->Parent()->Find("Pin_" + place);
    return n ? n->LocalPosition().xy() : Vec2{};
  }
  test::GameHarness g_;
  UICLineRenderer* path_ = nullptr;
};

TEST_F(MapPathTest, LeadsFromTheLastFinishedLevelToTheNext) {
  ASSERT_NE(path_, nullptr);
  struct Case {
    int level;
    const char* from;
    const char* to;
  };
  // The progression: 1 fruits, 2 peeping, 3 overtime, 4 carriage, 5 clues, then 1 again.
  const Case cases[] = {{2, "fruits", "peeping"},
                        {3, "peeping", "overtime"},
                        {4, "overtime", "carriage"},
                        {5, "carriage", "clues"},
                        {1, "clues", "fruits"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerPrefsManager::userData().curLevelIndex = c.level;
    g_.Frames(2);
    ASSERT_EQ(path_->uIlines.size(), 2u) << "a shadow and the trail";
    const UIConnectLine& trail = path_->uIlines[1];
    ASSERT_GE(trail.points.size(), 6u);
    // Each end lies on the road straight below its pin.
    EXPECT_NEAR(trail.points.front().x, Pin(c.from).x, 1);
    EXPECT_NEAR(trail.points.back().x, Pin(c.to).x, 1);
    EXPECT_LT(trail.points.front().y, Pin(c.from).y);
    EXPECT_GT(trail.lineAnimation.speed, 0) << "arrows run from the start of the trail to its end";
    // Its arrows are drawn apart from it, one graphic each, spread along it.
    EXPECT_FALSE(trail.lineAnimation.isActive);
    std::vector<UICLineRenderer*> arrows = MapPath::Arrows(*path_);
    ASSERT_EQ(static_cast<int>(arrows.size()), trail.lineAnimation.pointCount);
    ASSERT_GE(arrows.size(), 2u);
    for (size_t k = 0; k < arrows.size(); ++k) {
      ASSERT_EQ(arrows[k]->uIlines.size(), 1u);
      const UICLineAnimation& a = arrows[k]->uIlines[0].lineAnimation;
      EXPECT_TRUE(a.isActive);
      EXPECT_EQ(a.pointCount, 1);
      EXPECT_FLOAT_EQ(a.phase, static_cast<float>(k) / static_cast<float>(arrows.size()));
      EXPECT_FALSE(arrows[k]->drawsLines);
      EXPECT_EQ(arrows[k]->Mesh().currentVertCount(), 4) << "one arrow, no line";
    }
  }
}

TEST_F(MapPathTest, ArrowsMoveAndPointTowardsTheNextLevel) {
  ASSERT_NE(path_, nullptr);
  struct Case {
    int level;
    const char* from;
    const char* to;
  };
  // Rightwards, and leftwards across the whole map after the last level.
  const Case cases[] = {{2, "fruits", "peeping"}, {1, "clues", "fruits"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerPrefsManager::userData().curLevelIndex = c.level;
    g_.Frames(2);
    const UIConnectLine& trail = path_->uIlines[1];
    std::vector<UICLineRenderer*> arrows = MapPath::Arrows(*path_);
    ASSERT_FALSE(arrows.empty());
    auto firstArrow = [&] { return arrows[0]->Mesh().Vertices().begin(); };
    // The arrows sit on the trail, where its still line is drawn.
    const Mat4 line = path_->GetNode()->LocalToWorld();
    for (UICLineRenderer* a : arrows) {
      Vec2 tip = a->GetNode()->LocalToWorld().MultiplyPoint(a->Mesh().Vertices().front().position).xy();
      float nearest = 1e9f;
      for (const Vec2& p : trail.points) {
        Vec2 q = line.MultiplyPoint({p.x, p.y, 0}).xy();
        nearest = std::min(nearest, std::hypot(tip.x - q.x, tip.y - q.y));
      }
      EXPECT_LT(nearest, 60) << "an arrow off the trail";
    }
    // Each arrow: its tip, then its base corners.
    auto tip = [&] { return firstArrow()->position.xy(); };
    Vec2 before = tip();
    Vec2 base = ((firstArrow() + 2)->position.xy() + (firstArrow() + 3)->position.xy()) * 0.5f;
    g_.Wait(0.25);
    Vec2 moved = tip() - before;
    Vec2 toNext = Pin(c.to) - Pin(c.from);
    EXPECT_GT(moved.x * toNext.x + moved.y * toNext.y, 0) << "the arrow travels towards the next level";
    EXPECT_GT(std::hypot(moved.x, moved.y), 20);
    Vec2 points = before - base;
    // On a winding road an arrow points along its stretch; overall it leads onward.
    EXPECT_GT(points.x * toNext.x, 0) << "the arrow points towards the next level";
  }
}

TEST_F(MapPathTest, AnIndexOutsideTheProgressionDrawsNoTrail) {
  ASSERT_NE(path_, nullptr);
  PlayerPrefsManager::userData().curLevelIndex = 9;
  g_.Frames(2);
  EXPECT_TRUE(path_->uIlines.empty());
  EXPECT_EQ(path_->Mesh().currentVertCount(), 0);
}

}  // namespace
}  // namespace vz
