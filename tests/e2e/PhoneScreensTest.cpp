// Every shell screen and the carriage level drawn off-screen at the default window and at
// phone sizes, as the screenshots the developers look at are taken. With VZ_SHOT_DIR set,
// the pictures are kept there as <screen>_<W>x<H>.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

class PhoneScreensTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  // Saves the frame and checks it holds a picture: a frame of one colour compresses to a
  // few kilobytes, a drawn screen to hundreds.
  void Shot(test::GameHarness& g, const std::string& screen) {
    auto [w, h] = GetParam();
    const char* keep = std::getenv("VZ_SHOT_DIR");
    std::string dir = keep && *keep ? std::string(keep) : out_.Path();
    std::string path = dir + "/" + screen + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    std::string error = g.Drive().Shot(path);
    ASSERT_EQ(error, "") << screen;
    std::error_code ec;
    EXPECT_GT(fs::file_size(path, ec), 60u * 1024) << screen << " looks blank";
  }
  test::TempDir out_;
};

TEST_P(PhoneScreensTest, ShellAndCarriageScreensDraw) {
  auto [w, h] = GetParam();
  test::GameHarness g(test::GameHarness::Options{.width = w, .height = h});
  g.Wait(1);
  Shot(g, "loading");
  ASSERT_TRUE(g.ToMap());
  Shot(g, "map");
  ASSERT_TRUE(g.Tap("SettingBtn"));
  g.Wait(0.5);
  ASSERT_TRUE(g.IsOpen(ViewType::SettingInfoView));
  Shot(g, "settings");
  ViewManager::CloseView(ViewType::SettingInfoView);
  g.Wait(0.5);

  PlayerPrefsManager::userData().curLevelIndex = 4;
  ASSERT_TRUE(g.Tap("BlockBtn"));
  g.Wait(0.6);
  ASSERT_TRUE(g.IsOpen(ViewType::Level01));
  Shot(g, "carriage_start_tips");
  g.Wait(2.5);
  Shot(g, "carriage");
  ViewManager::OpenView(ViewType::GameFailView);
  g.Wait(0.6);
  Shot(g, "fail");
  ViewManager::CloseView(ViewType::GameFailView);
  ViewManager::OpenView(ViewType::GameSuccessView);
  g.Wait(0.6);
  Shot(g, "success");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhoneScreensTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1080, 2340}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace vz
