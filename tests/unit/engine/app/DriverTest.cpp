// The command line and script driver, in-process and through the real executable.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Driver.h"
#include "engine/input/Input.h"
#include "engine/foundation/Time.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

TEST(CommandLineTest, ParsesEveryOption) {
  AppConfig c;
  std::string err;
  ASSERT_TRUE(ParseCommandLine({"--headless", "--assets", "A", "--data-dir", "D", "--script", "S", "--seed", "42",
                                "--window", "720x1280"},
                               c, err))
      << err;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.assetsDir, "A");
  EXPECT_EQ(c.dataDir, "D");
  EXPECT_EQ(c.scriptFile, "S");
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(c.width, 720);
  EXPECT_EQ(c.height, 1280);
}

TEST(CommandLineTest, RejectsMalformedArguments) {
  const std::vector<std::vector<std::string>> bad = {
      {"--nope"}, {"--seed"}, {"--seed", "x1"}, {"--seed", "-3"}, {"--window", "720"},
      {"--window", "0x0"}, {"--window", "720x"}, {"--assets"},
  };
  for (const auto& args : bad) {
    AppConfig c;
    std::string err;
    EXPECT_FALSE(ParseCommandLine(args, c, err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
}

TEST(ScriptLineTest, SplitsWordsCommentsAndQuotes) {
  EXPECT_EQ(SplitScriptLine("  wait   1.5 # later"), (std::vector<std::string>{"wait", "1.5"}));
  EXPECT_EQ(SplitScriptLine("# only a comment"), std::vector<std::string>{});
  EXPECT_EQ(SplitScriptLine("tap \"Start Button\"\r"), (std::vector<std::string>{"tap", "Start Button"}));
}

TEST(DriverTest, VerbsAndTheirErrors) {
  test::Harness h(test::Harness::Options{.installGame = false});
  Driver& d = h.Drive();
  EXPECT_EQ(d.RunLine("wait 0.5"), "");
  EXPECT_EQ(Time::frameCount, 30);
  EXPECT_EQ(d.RunLine(""), "");
  EXPECT_EQ(d.RunLine("fly 1"), "unknown command: fly");
  EXPECT_NE(d.RunLine("wait"), "");
  EXPECT_NE(d.RunLine("wait soon"), "");
  EXPECT_NE(d.RunLine("press 1"), "");
  EXPECT_NE(d.RunLine("release now"), "");
}

TEST(DriverTest, PointerVerbsDriveTheInputState) {
  test::Harness h(test::Harness::Options{.installGame = false});
  Driver& d = h.Drive();
  ASSERT_EQ(d.RunLine("press 540 960"), "");
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  // Canvas centre is the screen centre; screen y runs up from the bottom.
  EXPECT_EQ(Input::MousePosition(), (Vec2{270, 480}));
  ASSERT_EQ(d.RunLine("move 0 0"), "");
  EXPECT_FALSE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  EXPECT_EQ(Input::MousePosition(), (Vec2{0, 960}));
  ASSERT_EQ(d.RunLine("release"), "");
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_FALSE(Input::GetMouseButton());
  h.Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonUp());
}

TEST(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
  test::Harness h(test::Harness::Options{.installGame = false});
  Input::Queue(PointerAction::Press, {1, 1});
  Input::Queue(PointerAction::Release, {1, 1});
  h.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_EQ(Input::FrameEvents().size(), 2u);
}

// The real executable, headless.
int RunGame(const std::string& script, std::string* err = nullptr) {
  test::TempDir dir;
  std::string path = dir.Path() + "/s.txt";
  std::ofstream(path) << script;
  std::string errPath = dir.Path() + "/err.txt";
  std::string cmd = std::string(VZ_TEST_BINARY) + " --headless --data-dir " + dir.Path() + "/data --script " + path +
                    " 2>" + errPath;
  int status = std::system(cmd.c_str());
  if (err) {
    std::ifstream in(errPath);
    err->assign(std::istreambuf_iterator<char>(in), {});
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameProcessTest, ScriptRunsToQuit) { EXPECT_EQ(RunGame("wait 1\nquit\n"), 0); }

TEST(GameProcessTest, UnknownCommandExitsThreeNamingTheLine) {
  std::string err;
  EXPECT_EQ(RunGame("wait 1\n# note\njump 2\nquit\n", &err), 3);
  EXPECT_NE(err.find(":3: unknown command: jump"), std::string::npos) << err;
}

TEST(GameProcessTest, MissingScriptExitsThree) {
  std::string cmd = std::string(VZ_TEST_BINARY) + " --headless --script /nonexistent/script.txt 2>/dev/null";
  int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

}  // namespace
}  // namespace vz
