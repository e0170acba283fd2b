// The benchmark report: which frames count towards which section, what CPU time a frame is
// charged, which present is the first frame, and the file the benchmark runner reads.

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/BenchReport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// The clock's reading in nanoseconds. The seconds are widened to 64 bits before the
// multiplication, which would overflow 32 bits after about two seconds.
int64_t Now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Report {
  std::vector<std::string> keys;                          ///< first words, in file order
  std::map<std::string, std::vector<std::string>> lines;  ///< key (or "section NAME") -> the other words
};

// Splits each line into words and files them under the first one. For sections the name joins the
// key, so "section map 4 ..." is found under "section map" with the numbers alone as its words. A
// key written twice shows twice in `keys`, but `lines` holds only the later one.
Report Read(const std::string& path) {
  Report r;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key, w;
    words >> key;
    std::vector<std::string> rest;
    while (words >> w) rest.push_back(w);
    if (key == "section") {
      key += " " + rest.front();
      rest.erase(rest.begin());
    }
    r.keys.push_back(key);
    r.lines[key] = rest;
  }
  return r;
}

// The report is static state shared by the whole program, so each test opens its own file and
// TearDown closes it again, whatever the test did.
class BenchReportTest : public ::testing::Test {
 protected:
  void SetUp() override { BenchReport::Open(path_); }
  void TearDown() override {
    // The probe may refer to a local variable of the test body, which is gone by now, so it is
    // removed before the report is closed.
    BenchReport::SetFirstScreenProbe(nullptr);
    BenchReport::Close();
  }
  static void Frame(bool presented = true) {
    BenchReport::FrameBegin();
    BenchReport::FrameEnd(presented);
  }
  Report Closed() {
    EXPECT_TRUE(BenchReport::Close());
    return Read(path_);
  }

  test::TempDir dir_;
  // Declared after dir_ because members are initialised in that order and the path is built from
  // the folder.
  std::string path_ = dir_.Path() + "/report.txt";
};

TEST_F(BenchReportTest, FramesCountTowardsTheSectionTheyRanIn) {
  Frame();  // before any section
  BenchReport::SetSection("map");
  for (int i = 0; i < 3; ++i) Frame();
  BenchReport::SetSection("");
  Frame();
  Frame();
  BenchReport::SetSection("success");
  Frame(false);                    // drawn or not, a frame is a frame
  BenchReport::SetSection("map");  // a section may be measured again
  Frame();
  Report r = Closed();
  ASSERT_TRUE(r.lines.count("section map"));
  ASSERT_TRUE(r.lines.count("section success"));
  // Three frames from the first visit and one from the second. The frame before any section and
  // the two in between are charged to neither name.
  EXPECT_EQ(r.lines["section map"][0], "4");
  EXPECT_EQ(r.lines["section success"][0], "1");
  EXPECT_EQ(r.lines["section map"].size(), 5u) << "frames, CPU mean and median, wall mean, peak memory";
  EXPECT_GT(std::stol(r.lines["section map"][4]), 0) << "the peak when the section ended";
  std::vector<std::string> sections;
  for (auto& k : r.keys)
    if (k.rfind("section ", 0) == 0) sections.push_back(k);
  EXPECT_EQ(sections, (std::vector<std::string>{"section map", "section success"})) << "in the order they began";
  ASSERT_TRUE(r.lines.count("peak-rss-kib"));
  EXPECT_GT(std::stol(r.lines["peak-rss-kib"][0]), 0);
}

TEST_F(BenchReportTest, AFrameIsChargedTheMainThreadsCpuNotTheTimeItWaited) {
  BenchReport::SetSection("busy");
  BenchReport::FrameBegin();
  // Measured on the thread's CPU clock, so the loop does 3 ms of real work even if the thread is
  // interrupted. On a wall clock an interruption would count as work.
  int64_t until = Now(CLOCK_THREAD_CPUTIME_ID) + 3000000;  // 3 ms of work
  while (Now(CLOCK_THREAD_CPUTIME_ID) < until) {
  }
  BenchReport::FrameEnd(true);
  BenchReport::SetSection("idle");
  BenchReport::FrameBegin();
  usleep(30000);  // a frame that waits (for the display, say)
  BenchReport::FrameEnd(true);
  Report r = Closed();
  const auto& busy = r.lines["section busy"];
  const auto& idle = r.lines["section idle"];
  ASSERT_EQ(busy.size(), 5u);
  ASSERT_EQ(idle.size(), 5u);
  EXPECT_GE(std::stod(busy[1]), 3.0) << "mean CPU ms";
  EXPECT_GE(std::stod(busy[2]), 3.0) << "median CPU ms";
  // The limit is half of the 30 ms sleep: well above what a sleeping frame costs, yet low enough
  // to fail if the wait were charged.
  EXPECT_LT(std::stod(idle[1]), 15.0) << "the wait is not CPU";
  EXPECT_GE(std::stod(idle[3]), 30.0) << "but it is wall time";
}

TEST_F(BenchReportTest, TheFirstFrameIsTheFirstPresentShowingTheFirstScreen) {
  bool shown = false;
  BenchReport::SetFirstScreenProbe([&] { return shown; });
  Frame();  // presented, the screen not up yet
  shown = true;
  Frame(false);  // up, but nothing presented
  int64_t before = Now(CLOCK_MONOTONIC);
  // The only frame that can count: the earlier two lacked either the screen or the present. The
  // frame after it would record a time past `after`, so the upper bound catches a later present
  // replacing the first.
  Frame();
  int64_t after = Now(CLOCK_MONOTONIC);
  Frame();
  Report r = Closed();
  ASSERT_TRUE(r.lines.count("first-frame-ns"));
  int64_t at = std::stoll(r.lines["first-frame-ns"][0]);
  EXPECT_GE(at, before);
  EXPECT_LE(at, after);
}

TEST_F(BenchReportTest, AFrameThatSaysWhenItPresentedCountsFromThenNotFromItsEnd) {
  BenchReport::FrameBegin();
  BenchReport::Presented();
  // Read just after the call, so the recorded time can't be later than this.
  int64_t presented = Now(CLOCK_MONOTONIC);
  // Five milliseconds pass before the frame ends. A time taken in FrameEnd would therefore lie
  // clearly past `presented` and fail the last check.
  while (Now(CLOCK_MONOTONIC) - presented < 5'000'000) {
  }  // the frame's work after its present
  BenchReport::FrameEnd(true);
  BenchReport::FrameBegin();
  BenchReport::Presented();  // only the first counts
  BenchReport::FrameEnd(true);
  Report r = Closed();
  ASSERT_TRUE(r.lines.count("first-frame-ns"));
  EXPECT_LE(std::stoll(r.lines["first-frame-ns"][0]), presented);
}

TEST_F(BenchReportTest, WithoutAProbeTheFirstPresentCountsAndNoPresentMeansNoLine) {
  Frame(false);
  Report none = Closed();
  EXPECT_FALSE(none.lines.count("first-frame-ns")) << "a headless run presents nothing";
  // Opened again at the same path, which is fine because the first report has already been read
  // into `none`. The new run must not inherit that its predecessor presented nothing.
  BenchReport::Open(path_);
  int64_t before = Now(CLOCK_MONOTONIC);
  Frame();
  Report first = Closed();
  ASSERT_TRUE(first.lines.count("first-frame-ns"));
  EXPECT_GE(std::stoll(first.lines["first-frame-ns"][0]), before);
}

TEST_F(BenchReportTest, NotesKeepTheirFirstValue) {
  BenchReport::Note("font", "/a/font.ttc");
  BenchReport::Note("font", "/b/other.ttf");
  BenchReport::Note("renderer", "software");
  Report r = Closed();
  EXPECT_EQ(r.lines["font"], std::vector<std::string>{"/a/font.ttc"});
  EXPECT_EQ(r.lines["renderer"], std::vector<std::string>{"software"});
}

TEST(BenchReportOff, RecordsNothingAndWritesNothingUnlessOpened) {
  // Holds only if no earlier test left a report open, which is why the fixture closes its own.
  EXPECT_FALSE(BenchReport::Active());
  BenchReport::Note("font", "x");
  BenchReport::SetSection("map");
  BenchReport::FrameBegin();
  BenchReport::FrameEnd(true);
  EXPECT_TRUE(BenchReport::Close()) << "nothing to write is no failure";
  test::TempDir dir;
  std::string path = dir.Path() + "/r.txt";
  // Opening starts from nothing: the note and the section given while the report was off must not
  // turn up in this file.
  BenchReport::Open(path);
  EXPECT_TRUE(BenchReport::Close());
  Report r = Read(path);
  EXPECT_FALSE(r.lines.count("font")) << "a note from before opening";
  EXPECT_FALSE(r.lines.count("section map"));
}

TEST(BenchReportOff, AReportThatCannotBeWrittenSaysSo) {
  // Open returns nothing that is checked here. The failure shows at Close, so a caller that wants
  // to know has to look at its result.
  BenchReport::Open("/nonexistent-folder/report.txt");
  EXPECT_FALSE(BenchReport::Close());
}

}  // namespace
}  // namespace vz
