// The real executable: how it refuses to start, and that it keeps the player's last
// change however it ends short of a kill.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameTestSupport.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

struct Exit {
  int code;
  std::string err;
};

// Runs `prefix vazurur args` through the shell, stderr captured; -1 when it did not exit.
Exit RunGame(const std::string& args, const std::string& prefix = "") {
  test::TempDir dir;
  std::string err = dir.Path() + "/err.txt";
  int status = std::system((prefix + " " + VZ_TEST_BINARY + " " + args + " >/dev/null 2>" + err).c_str());
  std::ifstream in(err);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

std::string Script(const test::TempDir& dir, const std::string& text) {
  std::string path = dir.Path() + "/s.txt";
  std::ofstream(path) << text;
  return path;
}

nlohmann::json Record(const std::string& dataDir) {
  std::ifstream in(dataDir + "/userDataKey");
  return nlohmann::json::parse(in, nullptr, false);
}

// To the settings and the personalised-advert switch turned off.
constexpr const char* kToTheSwitch = "wait 4\ntap BeginGame\nwait 0.5\ntap SettingBtn\nwait 0.6\ntap Toggle\n";

TEST(ProcessTest, WithoutADisplayAndWithoutHeadlessItExitsOne) {
  test::TempDir dir;
  // `timeout` ends a game that runs on regardless; that exit is not 1.
  Exit r =
      RunGame("--data-dir " + dir.Path() + "/data", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no display to open the window on (use --headless to run without one)"), std::string::npos)
      << r.err;
}

TEST(ProcessTest, AMissingCanvasOrMapTemplateExitsFiveNamingIt) {
  const char* templates[] = {"Views/MainCanvas.prefab.json", "Views/MainView/Prefabs/MainView.prefab.json"};
  for (const char* missing : templates) {
    SCOPED_TRACE(missing);
    test::TempDir dir;
    // The build's assets, linked file by file, without the one template.
    fs::path assets = fs::path(dir.Path()) / "assets";
    for (const auto& e : fs::recursive_directory_iterator(VZ_TEST_ASSET_DIR)) {
      fs::path rel = fs::relative(e.path(), VZ_TEST_ASSET_DIR);
      if (e.is_directory())
        fs::create_directories(assets / rel);
      else if (rel != missing)
        fs::create_symlink(e.path(), assets / rel);
    }
    Exit r = RunGame("--headless --assets " + assets.string() + " --data-dir " + dir.Path() + "/data --script " +
                         Script(dir, "wait 8\n"),
                     "timeout 60");
    EXPECT_EQ(r.code, 5);
    EXPECT_NE(r.err.find(std::string("start-up stopped: the ")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string(missing) + " is missing or broken"), std::string::npos) << r.err;
  }
}

// The record is written every 0.1 s; a change just before the end must not wait for that.
TEST(ProcessTest, TheLastChangeIsSavedWhenTheGameEnds) {
  const std::pair<const char*, std::string> endings[] = {
      {"quit", "quit\n"},
      {"the end of the script", ""},
  };
  for (const auto& [ending, tail] : endings) {
    SCOPED_TRACE(ending);
    test::TempDir dir;
    std::string data = dir.Path() + "/data";
    Exit r = RunGame("--headless --data-dir " + data + " --script " + Script(dir, kToTheSwitch + tail));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Record(data)["isExpressAD"], false);
  }
}

TEST(ProcessTest, SigtermEndsTheGameNormallyWithTheRecordSaved) {
  test::TempDir dir;
  std::string data = dir.Path() + "/data", script = Script(dir, std::string(kToTheSwitch) + "wait 100000\n");
  // Started in the background; once the switch's change is on disk, SIGTERM.
  std::string cmd = std::string("sh -c '") + VZ_TEST_BINARY + " --headless --data-dir " + data + " --script " + script +
                    " 2>/dev/null & pid=$!; for i in $(seq 300); do grep -q \"isExpressAD\\\":false\" " + data +
                    "/userDataKey 2>/dev/null && break; sleep 0.1; done; kill -TERM $pid; wait $pid'";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "SIGTERM ends the game as quit does";
  EXPECT_EQ(Record(data)["isExpressAD"], false);
}

TEST(ProcessTest, ASecondGameOnTheSameDataFolderIsRefused) {
  test::TempDir data;
  test::GameHarness first(test::GameHarness::Options{.dataDir = data.Path()});
  first.Wait(0.5);
  test::TempDir dir;
  Exit r = RunGame("--headless --data-dir " + data.Path() + " --script " + Script(dir, "wait 1\nquit\n"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("another Vazurur is already running on the data folder " + data.Path()), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace vz
