// The game's window (on SDL's dummy video driver): its title and its icon.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/foundation/Log.h"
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
  EXPECT_EQ(app.WindowIconSize().x, 0);
  EXPECT_TRUE(log.Contains("window icon: cannot load " + std::string(VZ_TEST_ASSET_DIR) + "/Icons/absent.png"));
}

}  // namespace
}  // namespace vz
