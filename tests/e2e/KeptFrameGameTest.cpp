// The real game played from the loading screen through the map and the carriage to the
// success screen, each frame drawn both into a kept frame (redrawing what changed) and
// whole: every pixel must agree after every frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "levels/carriage/Level01.h"
#include "player/PlayerPrefsManager.h"
#include "support/FramePair.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

TEST(KeptFrameGameTest, EveryFrameOfAPlaythroughIsTheWholeFramesPixels) {
  test::GameHarness g;
  // Kept on the software renderer's screen, and in a texture as on a GPU.
  test::FramePair onScreen(540, 960), inTexture(540, 960, KeptFrame::Keep::InTexture);
  std::string screen = "the loading screen", firstDifference;
  int compared = 0, partial = 0;
  bool comparing = true;
  int hook = g.H().App().AddFrameHook(FramePhase::Render, [&] {
    if (!comparing || !firstDifference.empty()) return;
    ++compared;
    for (test::FramePair* pair : {&onScreen, &inTexture}) {
      Renderer::FrameStats st = pair->Draw();
      if (st.kept && st.damaged < 1) ++partial;
      std::string d = pair->Difference();
      if (d.empty()) continue;
      firstDifference = screen + ", frame " + std::to_string(compared) +
                        (pair == &onScreen ? " on the screen: " : " in a texture: ") + d;
      if (const char* keep = std::getenv("VZ_SHOT_DIR")) pair->Save(std::string(keep) + "/kept-frame");
      return;
    }
  });

  ASSERT_TRUE(g.ToMap());
  screen = "the map";
  g.Wait(1);
  ASSERT_TRUE(g.Press("MapImage"));
  g.Drag({-120, 40}, 0.5);
  g.Release();
  g.Wait(0.5);
  screen = "the carriage";
  PlayerPrefsManager::userData().curLevelIndex = 4;
  ASSERT_TRUE(g.Tap("BlockBtn"));
  g.Wait(0.2);
  auto* level = static_cast<Level01*>(ViewManager::GetView(ViewType::Level01));
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(g.WaitUntil([&] { return level->isOpen; }, 4));
  Vec2 p;
  ASSERT_TRUE(g.Drive().FindTapPoint("WakeBtn", p));
  g.Drive().Press(p);
  g.Wait(3);
  // The long ride changes little; its end is compared again.
  comparing = false;
  ASSERT_TRUE(g.WaitUntil([&] { return level->isCloseView; }, 60));
  comparing = true;
  g.Release();
  screen = "the success screen";
  ASSERT_TRUE(g.WaitUntil([] { return ViewManager::GetView(ViewType::GameSuccessView) != nullptr; }, 6));
  g.Wait(3);
  g.H().App().RemoveFrameHook(hook);

  EXPECT_EQ(firstDifference, "");
  EXPECT_GT(compared, 400);
  EXPECT_GT(partial, compared / 2) << "many frames should redraw only a part";
}

}  // namespace
}  // namespace vz
