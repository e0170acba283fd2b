// The boot order, as the real game runs it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "config/CfgManager.h"
#include "core/GameConfig.h"
#include "core/boot/Main.h"
#include "engine/app/Application.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "platform/Platform.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

// The harness builds the game without running a frame, so each Frames or WaitUntil call moves the
// boot one known step. That lets the test check what exists between the steps as well as at the
// end.
TEST(BootTest, FirstFrameStartsTablesAndPlatformThenTheRecordThenTheCanvas) {
  test::GameHarness g;
  EXPECT_EQ(Platform::commonSDK(), nullptr);
  g.Frames(1);
  EXPECT_TRUE(Main::IsInit);
  EXPECT_NE(Platform::commonSDK(), nullptr) << "the platform starts in the boot's first frame";
  EXPECT_EQ(ViewManager::instance, nullptr) << "the canvas waits for the tables and the record";
  EXPECT_EQ(Time::targetFrameRate, 60);
  EXPECT_FALSE(Input::MultiTouchEnabled());
  ASSERT_TRUE(g.WaitUntil([] { return ViewManager::instance != nullptr; }, 2));
  EXPECT_FALSE(PlayerPrefsManager::userData().IsNewPlayer) << "the record was read before the canvas came";
  // Either name passes, so the check does not depend on whether the instantiated prefab keeps its
  // "(Clone)" suffix.
  EXPECT_TRUE(Scene::Get().Find("MainCanvas(Clone)") || Scene::Get().Find("MainCanvas"));
  EXPECT_TRUE(ViewManager::instance->GetNode()->IsPersistent());
}

TEST(BootTest, TheWindowsFirstPictureIsTheLoadingScreen) {
  // PresentedFrames only means something with a window, so this test asks for a windowed harness
  // instead of the default one.
  test::GameHarness g(test::GameHarness::Options{.windowed = true});
  Application& app = g.H().App();
  int frames = 0;
  // The view is checked before each step, so the frame that opens the loading screen leaves the
  // loop without being tested for zero presents. The limit of 60 frames turns a boot that never
  // gets there into a failed assertion below instead of an endless loop.
  while (!ViewManager::IsViewOpened(ViewType::LoadingView) && frames < 60) {
    EXPECT_EQ(app.PresentedFrames(), 0) << "the boot's frame " << frames << " was shown";
    g.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(ViewManager::IsViewOpened(ViewType::LoadingView));
  EXPECT_GT(frames, 2) << "tables, canvas and loading screen each take a frame";
  EXPECT_EQ(app.PresentedFrames(), 1) << "the frame that opened the loading screen showed it";
  g.Frames(2);
  // One present from the opening frame plus one for each of these two frames makes 3.
  EXPECT_EQ(app.PresentedFrames(), 3);
}

TEST(BootTest, TheBlackMasksShowExceptInADebugBuild) {
  // Each pass builds its own harness, because the masks are checked on a canvas made after the
  // flag was set, and that needs a new boot.
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug ? "debug" : "release");
    test::GameHarness g;
    // GameConfig::instance has to exist before its flag can be changed, and one frame is enough
    // for that while the canvas is still to come.
    g.Frames(1);
    ASSERT_NE(GameConfig::instance, nullptr);
    GameConfig::instance->Debug = debug;  // before the canvas comes
    ASSERT_TRUE(g.WaitUntil([] { return ViewManager::instance != nullptr; }, 2));
    for (const char* mask : {"BlackMasks/Left", "BlackMasks/Right"}) {
      Node* m = ViewManager::instance->GetNode()->Find(mask);
      ASSERT_NE(m, nullptr) << mask;
      EXPECT_EQ(m->ActiveSelf(), !debug) << mask;
    }
  }
}

// The beforeBoot hook plants a second Main next to the game's own. The log capture is created
// before the harness so that it covers the whole boot.
TEST(BootTest, ASecondBootComponentStaysIdleAndOneCanvasIsMade) {
  LogCapture log;
  test::GameHarness g(test::GameHarness::Options{.beforeBoot = [] { Node::Create("Main2")->AddComponent<Main>(); }});
  ASSERT_TRUE(g.WaitUntil([] { return ViewManager::IsViewOpened(ViewType::LoadingView); }, 3));
  g.Wait(0.5);
  int canvases = 0, boots = 0;
  for (auto& root : Scene::Get().Roots()) {
    if (root->GetComponent<ViewManager>()) ++canvases;
    // A Main counts only if its node is also persistent, which is how the one that started is told
    // from the one that stayed idle.
    if (root->GetComponent<Main>() && root->IsPersistent()) ++boots;
  }
  EXPECT_EQ(canvases, 1);
  EXPECT_EQ(boots, 1) << "only the first boot component starts and stays";
  EXPECT_FALSE(log.Contains("CfgManager.Init called again")) << "the second never asks for the tables";
}

// Runs the real binary as its own process on a data folder inside a fresh temporary directory, so
// the record read back was written by that run alone.
TEST(BootTest, HeadlessRunLeavesTheDefaultRecordSaved) {
  test::TempDir dir;
  std::string script = dir.Path() + "/s.txt";
  std::ofstream(script) << "wait 1\nquit\n";
  std::string cmd = std::string(VZ_TEST_BINARY) + " --headless --data-dir " + dir.Path() + "/data --script " + script +
                    " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(dir.Path() + "/data/userDataKey");
  ASSERT_TRUE(in.good());
  nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["IsNewPlayer"], false);
  EXPECT_EQ(j["vitality"], 10);
}

TEST(BootTest, AScriptDrivesTheGameToTheMap) {
  test::TempDir dir;
  std::string script = dir.Path() + "/s.txt";
  // The last line is meant to fail: by then the loading screen has closed. It is the sixth line of
  // the script, which is the 6 looked for in the error text, and reaching it shows that the tap
  // and the MainView check before it passed.
  std::ofstream(script) << "wait 4\ntap BeginGame\nwait 0.5\nexpect-view MainView\nshot " << dir.Path()
                        << "/map.png\nexpect-view LoadingView\n";
  std::string err = dir.Path() + "/err.txt";
  std::string cmd =
      std::string(VZ_TEST_BINARY) + " --headless --data-dir " + dir.Path() + "/data --script " + script + " 2>" + err;
  int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the last line expects the closed loading screen";
  std::ifstream e(err);
  std::string text((std::istreambuf_iterator<char>(e)), {});
  EXPECT_NE(text.find(":6: expected view LoadingView to be open"), std::string::npos) << text;
  // The shot comes one line before the failing check, so the picture must exist even though the
  // run ends with an error code.
  EXPECT_TRUE(std::ifstream(dir.Path() + "/map.png").good());
}

}  // namespace
}  // namespace vz
