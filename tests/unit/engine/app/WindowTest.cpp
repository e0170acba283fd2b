// The game's window (on SDL's dummy video driver): its title, its icon, and the clock
// across the player switching away.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/render/Renderer.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetProcessState();
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window nobody sees, asked for by name
    config_.assetsDir = VZ_TEST_ASSET_DIR;
    config_.dataDir = dir_.Path();
  }
  void TearDown() override { test::ResetProcessState(); }

  test::TempDir dir_;
  AppConfig config_;
};

TEST_F(WindowTest, TheWindowCarriesTheGamesTitleAndIcon) {
  Application app(config_);
  std::string error;
  ASSERT_TRUE(app.Init(&error)) << error;
  ASSERT_NE(app.Window(), nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(app.Window()), "Vazurur");
  // The icon follows the first picture, which does not wait for it.
  EXPECT_EQ(app.WindowIconSize().x, 0);
  app.Frame();
  ASSERT_EQ(app.PresentedFrames(), 1);
  EXPECT_EQ(app.WindowIconSize().x, 128);
  EXPECT_EQ(app.WindowIconSize().y, 128);
}

TEST_F(WindowTest, AMissingIconIsAWarningAndTheWindowStillOpens) {
  config_.icon = "Icons/absent.png";
  LogCapture log;
  Application app(config_);
  std::string error;
  ASSERT_TRUE(app.Init(&error)) << error;
  EXPECT_NE(app.Window(), nullptr);
  app.Frame();
  app.Frame();
  EXPECT_EQ(app.PresentedFrames(), 2);
  EXPECT_EQ(app.WindowIconSize().x, 0);
  EXPECT_TRUE(log.Contains("window icon: cannot load " + std::string(VZ_TEST_ASSET_DIR) + "/Icons/absent.png"));
}

TEST_F(WindowTest, TheFirstPictureGoesStraightOntoTheScreenAndTheNextIntoTheKeptFrame) {
  // Nothing comes before the first picture to keep it for: making the kept frame's
  // texture waits for the second.
  Application app(config_);
  std::string error;
  ASSERT_TRUE(app.Init(&error)) << error;
  app.Frame();
  ASSERT_EQ(app.PresentedFrames(), 1);
  EXPECT_FALSE(Renderer::LastFrame().kept);
  app.Frame();
  EXPECT_TRUE(Renderer::LastFrame().kept);
}

TEST_F(WindowTest, TheFirstFrameBackCountsNoneOfTheTimeAway) {
  Application app(config_);
  std::string error;
  ASSERT_TRUE(app.Init(&error)) << error;
  app.Frame();
  app.SetAway(true);
  double before = Time::time;
  app.Frame();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the player elsewhere
  app.Frame();
  EXPECT_EQ(Time::time, before) << "no game time passes while away";
  app.SetAway(false);
  app.Frame();
  // Counted from the last frame away it would be the longest step a frame takes (0.1 s).
  EXPECT_LT(Time::deltaTime, 0.09f);
}

}  // namespace
}  // namespace vz
