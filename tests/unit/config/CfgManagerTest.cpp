// Loading tables through the asset loader, the completion poll, look-ups, and a
// start-up that stops on a missing or malformed table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "config/CfgManager.h"
#include "config/tables/AttCfg.h"
#include "config/tables/DisorderlyCfg.h"
#include "config/tables/SignCfg.h"
#include "config/tables/SkillLvCfg.h"
#include "core/ScheduleHelper.h"
#include "engine/foundation/Log.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Global, like the counter below, because the tasks are free functions: FinishLoadTask is given a
// newly built Action and finds the task by the function it wraps, so there is no object to hold
// the count. SetUp resets both.
int g_pendingRuns = 0;
void PendingTask() { ++g_pendingRuns; }  // never finishes by itself

int g_selfRuns = 0;
// Reports itself finished while Init is still starting tasks, so the task list changes during that
// pass.
void SelfFinishingTask() {
  ++g_selfRuns;
  CfgManager::FinishLoadTask(Action(&SelfFinishingTask));
}

// A headless application over a temporary asset folder holding only the tables a test
// writes; only the tables a test registers are loaded.
class CfgLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pendingRuns = g_selfRuns = 0;
    std::filesystem::create_directories(assets_.Path() + "/Cfg/Auto");
    harness_ =
        std::make_unique<test::Harness>(test::Harness::Options{.installGame = false, .assetsDir = assets_.Path()});
    // Created by hand because installGame is off; the poll that Init starts runs on this
    // scheduler.
    ScheduleHelper::CreateAtStartup();
  }
  void TearDown() override { harness_.reset(); }

  void Write(const std::string& file, const std::string& text) {
    std::ofstream(assets_.Path() + "/Cfg/Auto/" + file, std::ios::binary) << text;
  }
  void InitCounting() {
    // Counts the completion callback, so a test can tell "not yet" (0) from "once" and from
    // "repeated".
    CfgManager::Init([this] { ++callbacks_; });
  }

  test::TempDir assets_;
  std::unique_ptr<test::Harness> harness_;
  // Starts at 0 for each test because gtest builds a new fixture, but SetUp does not reset it.
  int callbacks_ = 0;
};

TEST_F(CfgLoadTest, FilesRecordsByIdAndKeyInFirstAppearanceOrder) {
  // Blank lines, a repeated id (4) and a final line feed.
  Write("Att.txt", "4^1^1^1^1^1\n\n9^2^1^1^1^1\n4^3^1^1^1^1\n\n1^3^1^1^1^1\n");
  // Registers the table's load task. This has to come before Init, which starts the tasks
  // registered so far.
  AttCfg::InitializeOnLoadMethod();
  InitCounting();
  // Init only starts the work; the callback comes from the poll on a later frame.
  EXPECT_EQ(callbacks_, 0);
  harness_->Frames(1);
  ASSERT_EQ(callbacks_, 1);

  auto list = CfgManager::GetCfgList<AttCfg>();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->Id, 4);
  EXPECT_EQ(list[0]->attId, 3) << "the repeated id keeps its first position and its last record";
  EXPECT_EQ(list[1]->Id, 9);
  EXPECT_EQ(list[2]->Id, 1);

  EXPECT_EQ(CfgManager::GetCfg<AttCfg>(4, true)->attId, 3);
  // Keys 3-1 are shared by ids 4 and 1: the later line wins.
  EXPECT_EQ(CfgManager::GetCfgByUniqueKey<AttCfg>(3, 1, true)->Id, 1);
  // Both list overloads join their parts with a dash, so {2, 1} and {"2", "1"} give the same key,
  // "2-1".
  EXPECT_EQ(CfgManager::GetCfgByUniqueKey<AttCfg>(std::vector<int32_t>{2, 1}, true)->Id, 9);
  EXPECT_EQ(CfgManager::GetCfgByUniqueKey<AttCfg>(std::vector<std::string>{"2", "1"}, true)->Id, 9);

  // Look-ups share the registry's records.
  EXPECT_EQ(CfgManager::GetCfg<AttCfg>(9, false).get(), list[1].get());
  EXPECT_EQ(CfgManager::GetCfgObj<AttCfg>().at(9).get(), list[1].get());
}

TEST_F(CfgLoadTest, ContainersAreFreshCopies) {
  Write("Att.txt", "1^1^1^1^1^1\n2^1^2^1^1^1\n");
  AttCfg::InitializeOnLoadMethod();
  InitCounting();
  harness_->Frames(1);
  auto list = CfgManager::GetCfgList<AttCfg>();
  auto obj = CfgManager::GetCfgObj<AttCfg>();
  // Empties only the caller's containers; the full sizes afterwards show that the registry does
  // not hand out its own.
  list.clear();
  obj.erase(1);
  EXPECT_EQ(CfgManager::GetCfgList<AttCfg>().size(), 2u);
  EXPECT_EQ(CfgManager::GetCfgObj<AttCfg>().size(), 2u);
}

TEST_F(CfgLoadTest, LookupMissesLogOnlyWhenAsked) {
  test::ExpectErrorLines();
  Write("Att.txt", "1^1^1^1^1^1\n");
  Write("Sign.txt", "");  // an empty table is a table
  AttCfg::InitializeOnLoadMethod();
  SignCfg::InitializeOnLoadMethod();
  InitCounting();
  // Capturing starts after Init, so the checks for an empty log cover the look-ups alone.
  LogCapture log;

  // Before the tables arrive.
  EXPECT_EQ(CfgManager::GetCfg<AttCfg>(1, false), nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(CfgManager::GetCfg<AttCfg>(1, true), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "AttCfg can not find!"));
  // Containers asked for before the tables are in come back empty, not as an error.
  EXPECT_TRUE(CfgManager::GetCfgList<AttCfg>().empty());
  EXPECT_TRUE(CfgManager::GetCfgObj<AttCfg>().empty());
  harness_->Frames(1);
  // Drops the lines logged so far, so that the checks below cannot match an earlier miss.
  log.Clear();

  EXPECT_EQ(CfgManager::GetCfg<SignCfg>(3, true), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "SignCfg can not find by id : 3"));
  // Two kinds of miss have two messages: a loaded table without the record names the id, and only
  // a table that is not there gets the shorter text. The empty Sign table belongs to the first
  // kind.
  EXPECT_FALSE(log.Has(LogLevel::Error, "SignCfg can not find!"));
  EXPECT_TRUE(CfgManager::GetCfgList<SignCfg>().empty());

  log.Clear();
  EXPECT_EQ(CfgManager::GetCfgByUniqueKey<AttCfg>(1, 2, false), nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(CfgManager::GetCfgByUniqueKey<AttCfg>(std::vector<int32_t>{9, 9}, true), nullptr);
  // A miss by key uses the "by id" wording too, with the joined key in place of the id.
  EXPECT_TRUE(log.Has(LogLevel::Error, "AttCfg can not find by id : 9-9"));
  // A table that was never registered is not a table.
  EXPECT_EQ(CfgManager::GetCfg<DisorderlyCfg>(1, true), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "DisorderlyCfg can not find!"));
}

TEST_F(CfgLoadTest, TableWithoutKeysFilesTheLastRecordUnderTheEmptyKey) {
  Write("Disorderly.txt", "1^100\n2^300\n3^1|30\n");
  DisorderlyCfg::InitializeOnLoadMethod();
  InitCounting();
  harness_->Frames(1);
  // No key parts join to the empty string. All three records are filed under it and each replaces
  // the one before, so id 3 remains.
  auto last = CfgManager::GetCfgByUniqueKey<DisorderlyCfg>(std::vector<int32_t>{}, true);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Id, 3);
  EXPECT_EQ(last->mixedValue, (std::vector<int32_t>{1, 30}));
}

TEST_F(CfgLoadTest, UniqueKeyPairs) {
  Write("Sign.txt", "1^1^1^10\n2^2^1^20\n3^2^2^30\n");
  Write("SkillLv.txt", "1^5^1^10^1^1\n2^5^1^20^1^1\n");
  SignCfg::InitializeOnLoadMethod();
  SkillLvCfg::InitializeOnLoadMethod();
  InitCounting();
  harness_->Frames(1);
  // The key comes from the two columns after the id, so 2-1 is found on the second line,
  // "2^2^1^20".
  EXPECT_EQ(CfgManager::GetCfgByUniqueKey<SignCfg>(2, 1, true)->dropId, 20);
  // Both lines have the key 5-1 and the later one keeps it. The look-ups by id below show that the
  // first record is still there.
  EXPECT_EQ(CfgManager::GetCfgByUniqueKey<SkillLvCfg>(5, 1, true)->Id, 2);
  EXPECT_EQ(CfgManager::GetCfg<SkillLvCfg>(1, true)->SkillDps, std::vector<int32_t>{10});
  EXPECT_EQ(CfgManager::GetCfg<SkillLvCfg>(2, true)->SkillDps, std::vector<int32_t>{20});
}

TEST_F(CfgLoadTest, PollWaitsForTheLastTaskAndRunsTheCallbackOnce) {
  Write("Att.txt", "1^1^1^1^1^1\n");
  AttCfg::InitializeOnLoadMethod();
  // Holds the load open: the table arrives, but this task stays pending until the test finishes
  // it.
  CfgManager::AddLoadTask(Action(&PendingTask));
  // What the boot's callback finds: everything in place already.
  size_t listAtCallback = 0;
  bool readyAtCallback = false;
  CfgManager::Init([&] {
    ++callbacks_;
    listAtCallback = CfgManager::GetCfgList<AttCfg>().size();
    readyAtCallback = CfgManager::IsReady();
  });
  // Checked before any frame has run, so Init itself started the task.
  EXPECT_EQ(g_pendingRuns, 1);

  harness_->Frames(10);
  EXPECT_EQ(callbacks_, 0);
  // The table's own task is done after ten frames; the one left is PendingTask.
  EXPECT_EQ(CfgManager::PendingTaskCount(), 1u);
  // Arrived tables answer by id; the lists come only when everything is in.
  EXPECT_NE(CfgManager::GetCfg<AttCfg>(1, true), nullptr);
  EXPECT_TRUE(CfgManager::GetCfgList<AttCfg>().empty());
  EXPECT_FALSE(CfgManager::IsReady());

  // Built anew from the same function, this Action still finds the task that was added above.
  CfgManager::FinishLoadTask(Action(&PendingTask));
  EXPECT_EQ(callbacks_, 0) << "the callback waits for the poll";
  harness_->Frames(1);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(listAtCallback, 1u);
  EXPECT_TRUE(readyAtCallback);
  harness_->Frames(5);
  EXPECT_EQ(callbacks_, 1);
  // Neither the polling nor the finish started the task a second time.
  EXPECT_EQ(g_pendingRuns, 1);
  EXPECT_TRUE(ScheduleHelper::ActiveTable().empty()) << "the poll cancelled itself";
}

TEST_F(CfgLoadTest, WithNoTablesTheCallbackRunsOnTheFirstTick) {
  InitCounting();
  EXPECT_EQ(callbacks_, 0);
  harness_->Frames(1);
  EXPECT_EQ(callbacks_, 1);
  LogCapture log;
  // The count below stays at 1, so the second callback is dropped along with the call.
  InitCounting();
  harness_->Frames(2);
  EXPECT_EQ(callbacks_, 1) << "a second Init starts nothing";
  EXPECT_TRUE(log.Has(LogLevel::Warning, "CfgManager.Init called again: ignored"));
}

TEST_F(CfgLoadTest, TasksFinishingDuringInitAreStartedOnce) {
  CfgManager::AddLoadTask(Action(&SelfFinishingTask));
  CfgManager::AddLoadTask(Action(&PendingTask));
  InitCounting();
  // The first task leaves the list while Init is going through it. The second must be neither
  // skipped nor started twice because of that, and it alone stays pending.
  EXPECT_EQ(g_selfRuns, 1);
  EXPECT_EQ(g_pendingRuns, 1);
  EXPECT_EQ(CfgManager::PendingTaskCount(), 1u);
}

// Data errors: every case must stop start-up with code 2 and say what is wrong where.
TEST_F(CfgLoadTest, BrokenTableStopsStartUpWithExitCode2) {
  test::ExpectErrorLines();
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nullopt: no file
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"missing file", std::nullopt, {"Cfg/Auto/Att.txt: the table file of AttCfg is missing or cannot be read"}},
      {"too few columns",
       "1^1^1^1^1^1\n\n3^1^1^1^1\n",
       {"Cfg/Auto/Att.txt line 3: too few columns: the line has 5, column 5 (attNumber2) is missing"}},
      {"bad numbers on two lines",
       "1^1^1.5^1^1^1\n2^1^1^1|x^1^1\n",
       {"Cfg/Auto/Att.txt line 1: column 2 (subId): \"1.5\" is not an integer",
        "Cfg/Auto/Att.txt line 2: column 3 (attType): element 2 of \"1|x\", \"x\", is not an integer"}},
      {"carriage returns do not split lines",
       "1^1^1^1^1^1\r\n2^1^1^1^1^1\r\n",
       {}},  // numbers allow surrounding white space, so CR line ends still load
      {"a byte-order mark in front is skipped",
       "\xEF\xBB\xBF"
       "1^1^1^1^1^1\n",
       {}},
      {"a mark elsewhere is no white space",
       "1^1^1^1^1^1\n\xEF\xBB\xBF"
       "2^1^1^1^1^1\n",
       {"Cfg/Auto/Att.txt line 2: column 0 (Id): \"\xEF\xBB\xBF"
        "2\" is not an integer"}},
      {"only an empty line is blank",
       "1^1^1^1^1^1\n \n",
       {"Cfg/Auto/Att.txt line 2: column 0 (Id): \" \" is not an integer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts the application for each case, because a failed load leaves a quit request and a
    // failed table behind.
    TearDown();
    SetUp();
    callbacks_ = 0;
    // The temporary folder belongs to the fixture and outlives TearDown, so the previous case's
    // table has to go. remove does not complain when there is no file.
    std::filesystem::remove(assets_.Path() + "/Cfg/Auto/Att.txt");
    if (c.text) Write("Att.txt", *c.text);
    AttCfg::InitializeOnLoadMethod();
    LogCapture log;
    InitCounting();
    harness_->Frames(3);
    for (const auto& e : c.errors) EXPECT_TRUE(log.Has(LogLevel::Error, e)) << e;
    // The carriage-return and leading-mark cases end here: the callback ran, record 1 is there and
    // nobody asked to quit.
    if (c.errors.empty()) {
      EXPECT_EQ(callbacks_, 1);
      EXPECT_NE(CfgManager::GetCfg<AttCfg>(1, false), nullptr);
      EXPECT_FALSE(harness_->App().QuitRequested());
      continue;
    }
    EXPECT_EQ(callbacks_, 0);
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "start-up stopped: 1 configuration table could not be loaded: Cfg/Auto/Att.txt"));
    EXPECT_EQ(CfgManager::FailedTables(), std::vector<std::string>{"Cfg/Auto/Att.txt"});
    // Holds for the cases whose first line is well formed too: one bad line keeps back the whole
    // table, not just its own record.
    EXPECT_EQ(CfgManager::GetCfg<AttCfg>(1, false), nullptr) << "a broken table files nothing";
    // Asserted, not just expected, so that Run is entered only when a quit is already pending; its
    // return value is then the exit code.
    ASSERT_TRUE(harness_->App().QuitRequested());
    EXPECT_EQ(harness_->App().Run(), 2);
  }
}

TEST_F(CfgLoadTest, ManyBrokenLinesAreReportedInBrief) {
  test::ExpectErrorLines();
  std::string text;
  // Each line has one column, but the bad id in column 0 is met first, so the message is about the
  // number and not about missing columns.
  for (int i = 0; i < 50; ++i) text += "x\n";
  Write("Att.txt", text);
  AttCfg::InitializeOnLoadMethod();
  LogCapture log;
  InitCounting();
  harness_->Frames(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Cfg/Auto/Att.txt line 20: column 0 (Id): \"x\" is not an integer"));
  // Reporting stops after 20 lines of one table. The other 50 - 20 = 30 are only counted, in the
  // closing line checked next.
  EXPECT_FALSE(log.Contains("line 21:"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Cfg/Auto/Att.txt: 30 more malformed lines not shown"));
}

}  // namespace
}  // namespace vz
