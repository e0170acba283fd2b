// The figures the whole-process benchmarks read of the real game: the start-up figure ends
// at the loading screen, and a script's `measure` sections reach the report file.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/foundation/BenchReport.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BenchReportGameTest, TheFirstFrameIsTheOneShowingTheLoadingScreen) {
  test::GameHarness g;
  test::TempDir dir;
  std::string path = dir.Path() + "/report.txt";
  // A present before the loading screen is up is not the first frame...
  BenchReport::Open(path);
  BenchReport::FrameBegin();
  BenchReport::FrameEnd(true);
  ASSERT_TRUE(BenchReport::Close());
  EXPECT_EQ(ReadAll(path).find("first-frame-ns"), std::string::npos) << ReadAll(path);
  // ... one with it is.
  ASSERT_TRUE(g.WaitUntil([] { return ViewManager::IsViewOpened(ViewType::LoadingView); }, 3));
  BenchReport::Open(path);
  BenchReport::FrameBegin();
  BenchReport::FrameEnd(true);
  ASSERT_TRUE(BenchReport::Close());
  EXPECT_NE(ReadAll(path).find("first-frame-ns "), std::string::npos) << ReadAll(path);
}

TEST(BenchReportGameTest, AScriptsMeasuredSectionsReachTheReport) {
  test::TempDir dir;
  std::string script = dir.Path() + "/s.txt", report = dir.Path() + "/report.txt";
  std::ofstream(script) << "wait 0.2\nmeasure boot\nwait 0.5\nmeasure end\nwait 0.1\nmeasure later\nwait 0.1\n";
  std::string cmd = std::string(VZ_TEST_BINARY) + " --headless --data-dir " + dir.Path() + "/data --script " + script +
                    " --bench-report " + report + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string text = ReadAll(report);
  // Fixed 1/60 s frames: 0.5 s is 30 frames, and the section still open at the end is kept.
  EXPECT_NE(text.find("section boot 30 "), std::string::npos) << text;
  EXPECT_NE(text.find("section later 6 "), std::string::npos) << text;
  EXPECT_NE(text.find("peak-rss-kib "), std::string::npos) << text;
  EXPECT_EQ(text.find("first-frame-ns"), std::string::npos) << "headless, nothing is presented\n" << text;
}

}  // namespace
}  // namespace vz
