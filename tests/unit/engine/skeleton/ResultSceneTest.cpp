// The result screens play their scene's "animation" once from the start each time they
// show, and clear it when they hide.

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

TEST(ResultScene, PlaysOnceFromTheStartOnEveryShowingAndStopsWhenHidden) {
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());
  for (ViewType type : {ViewType::GameSuccessView, ViewType::GameFailView}) {
    SCOPED_TRACE(static_cast<int>(type));
    ViewManager::OpenView(type, {});
    g.Frames(2);
    BaseView* view = ViewManager::GetView(type);
    ASSERT_NE(view, nullptr);
    auto* scene = view->GetNode()->Find("Scene")->GetComponent<SkeletonGraphic>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->AnimationState(), nullptr);
    auto entry = scene->AnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AnimationName(), "animation");
    EXPECT_FALSE(entry->Loop());
    // With the two frames before it, one second of play must bring the track past 0.9.
    g.Wait(1);
    EXPECT_GT(entry->TrackTime(), 0.9f);
    g.MaybeShot(type == ViewType::GameSuccessView ? "result_success_screen" : "result_fail_screen");

    ViewManager::CloseView(type);
    // An empty string means no track is playing. The component is still read here, so closing a
    // view must not destroy its nodes.
    EXPECT_EQ(scene->AnimationState()->ToString(), "") << "cleared when hidden";
    ViewManager::OpenView(type, {});
    // One frame only: a longer wait would carry the new entry past the 0.05 limit below.
    g.Frames(1);
    auto again = scene->AnimationState()->GetCurrent(0);
    ASSERT_NE(again, nullptr);
    // A different entry shows that the animation was set anew, not that the old one was resumed.
    EXPECT_NE(again, entry);
    EXPECT_LT(again->TrackTime(), 0.05f) << "from the start again";
    ViewManager::CloseView(type);
  }
}

}  // namespace
}  // namespace vz
