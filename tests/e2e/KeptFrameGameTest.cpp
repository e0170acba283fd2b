// The real game played from the loading screen through the map and the carriage to the
// success screen, each frame drawn both into a kept frame (redrawing what changed) and
// whole: every pixel must agree after every frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/render/Texture.h"
#include "levels/carriage/Level01.h"
#include "levels/fruits/FruitsGameView.h"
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

// The fruit game lost, its failure screen comes over it: the fruit game's pictures go,
// and the failure screen, once in, redraws only what its rain and its sulking clerk move,
// from the copies it made as it came in. A picture made again while it shows (a copy given
// back as idle and asked for again, or swapped for another) would damage it and raise
// every frame to a whole one. Every frame from the map on, through the fruit game and its
// result window coming in, is the whole frame's to the bit.
TEST(KeptFrameGameTest, TheFailureScreenAfterTheFruitGameRedrawsOnlyWhatMoves) {
  test::GameHarness g;
  test::FramePair pair(540, 960, KeptFrame::Keep::Auto, true);
  std::string firstDifference;
  int compared = 0, partial = 0;
  bool comparing = false;
  int hook = g.H().App().AddFrameHook(FramePhase::Render, [&] {
    if (!comparing || !firstDifference.empty()) return;
    ++compared;
    Renderer::FrameStats st = pair.Draw();
    if (st.kept && st.damaged < 0.5) ++partial;
    firstDifference = pair.Difference();
    if (firstDifference.empty()) return;
    firstDifference = "frame " + std::to_string(compared) + ": " + firstDifference;
    if (const char* keep = std::getenv("VZ_SHOT_DIR")) pair.Save(std::string(keep) + "/kept-frame-failure");
  });
  ASSERT_TRUE(g.ToMap());
  comparing = true;
  ASSERT_TRUE(g.Tap("FruitBtn"));
  auto fruits = [] { return static_cast<FruitsGameView*>(ViewManager::GetView(ViewType::FruitsGameView)); };
  ASSERT_TRUE(g.WaitUntil([&] { return fruits() && fruits()->IsOpenEnd; }, 8));
  g.Wait(1);
  ASSERT_TRUE(g.Tap("CheckoutBtn"));
  g.Wait(0.5);
  ASSERT_TRUE(g.Tap("ResultBtn"));
  ASSERT_TRUE(g.WaitUntil([&] { return g.IsOpen(ViewType::GameFailView); }, 3));
  g.Wait(1.5);  // in, and its pictures made at every size its rain takes
  ASSERT_EQ(firstDifference, "");
  const uint64_t rasters = Texture::Rasterisations(), copies = Texture::CopiesMade();
  compared = partial = 0;
  g.Wait(2.5);
  g.H().App().RemoveFrameHook(hook);
  EXPECT_EQ(firstDifference, "");
  EXPECT_EQ(Texture::Rasterisations(), rasters);
  EXPECT_EQ(Texture::CopiesMade(), copies);
  EXPECT_GT(compared, 100);
  EXPECT_EQ(partial, compared) << "each frame redraws its moving parts only";
}

// The map dragged to and fro at each window size, drawn as the window's software renderer
// draws it (our own pixel loops), so the kept pixels move with the map: every frame must
// be the whole frame's, and most drag frames moved.
class KeptFrameMapDragTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(KeptFrameMapDragTest, TheMapDraggedMovesItsPixelsAndStaysTheWholeFrame) {
  const auto [w, h] = GetParam();
  test::GameHarness::Options o;
  o.width = w, o.height = h;
  test::GameHarness g(o);
  test::FramePair pair(w, h, KeptFrame::Keep::Auto, true);
  std::string firstDifference;
  int compared = 0, moved = 0;
  bool comparing = false;  // from the map on (the pair's first frame is drawn whole)
  int hook = g.H().App().AddFrameHook(FramePhase::Render, [&] {
    if (!comparing || !firstDifference.empty()) return;
    ++compared;
    if (pair.Draw().moved) ++moved;
    firstDifference = pair.Difference();
    if (!firstDifference.empty()) firstDifference = "frame " + std::to_string(compared) + ": " + firstDifference;
  });
  ASSERT_TRUE(g.ToMap());
  comparing = true;
  g.Wait(0.5);
  ASSERT_TRUE(g.Press("MapImage"));
  // Slow and fast, both ways, past the map's end.
  for (Vec2 by : {Vec2{-90, 0}, Vec2{250, 10}, Vec2{-37, -5}, Vec2{-600, 0}, Vec2{1400, 0}}) g.Drag(by, 0.3f);
  g.Release();
  g.Wait(0.3);
  g.H().App().RemoveFrameHook(hook);
  EXPECT_EQ(firstDifference, "");
  EXPECT_GT(moved, 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeptFrameMapDragTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1080, 2340}),
                         [](const auto& p) {
                           return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace
}  // namespace vz
