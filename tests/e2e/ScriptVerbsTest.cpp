// The script verbs that find what to touch by name, played on the real loading screen.

#include <gtest/gtest.h>

#include "engine/foundation/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

TEST(ScriptVerbsTest, WaitForPressAndReleaseByName) {
  test::GameHarness g;
  Driver& d = g.Drive();
  // Nothing of that name: the wait runs its whole time, then names what it waited for.
  int start = Time::frameCount;
  EXPECT_EQ(d.RunLine("wait-for NoSuchButton 0.5"),
            "wait-for: no shown node named NoSuchButton caught touches within 0.5 s");
  EXPECT_EQ(Time::frameCount - start, 30);

  // The start button appears after the logo: the wait ends on the frame it can be touched.
  ASSERT_EQ(d.RunLine("wait-for BeginGame 6"), "");
  Vec2 p;
  EXPECT_TRUE(d.FindTapPoint("BeginGame", p));
  EXPECT_LT(Time::frameCount, 6 * 60);
  int found = Time::frameCount;
  ASSERT_EQ(d.RunLine("wait-for BeginGame 6"), "");
  EXPECT_EQ(Time::frameCount, found) << "a node already there costs no frame";

  ASSERT_EQ(d.RunLine("wait 0.3"), "");  // the start button bounces in
  ASSERT_EQ(d.RunLine("press BeginGame"), "");
  EXPECT_TRUE(Input::GetMouseButton());
  ASSERT_EQ(d.RunLine("wait 0.3"), "");
  EXPECT_TRUE(Input::GetMouseButton()) << "press keeps holding";
  EXPECT_TRUE(g.IsOpen(ViewType::LoadingView)) << "a button acts on its release";
  ASSERT_EQ(d.RunLine("release"), "");
  ASSERT_TRUE(g.WaitUntil([&] { return !g.IsOpen(ViewType::LoadingView) && g.IsOpen(ViewType::MainView); }, 2));

  // The map follows a finger dragged across it, by canvas units whatever the window.
  ASSERT_EQ(d.RunLine("wait 0.5"), "");
  Node* image = ViewManager::GetView(ViewType::MainView)->GetNode()->Find("Map");  // what the picture drags
  ASSERT_NE(image, nullptr);
  float x0 = image->LocalPosition().x;
  ASSERT_EQ(d.RunLine("press MapImage"), "");
  ASSERT_EQ(d.RunLine("drag -150 0 0.25"), "");
  ASSERT_EQ(d.RunLine("release"), "");
  float moved = image->LocalPosition().x - x0;
  // Less the few units the finger travels before a drag begins.
  EXPECT_LT(moved, -100) << "the map moves with the finger";
  EXPECT_GE(moved, -150);
}

}  // namespace
}  // namespace vz
