/*
 * Drives the HelloWorld component from package files to the moment the packaged script's entry
 * runs, and judges the outcome mainly by captured log lines. A test writes a signed package into a
 * temporary assets folder, or also serves one over local HTTP, then adds the component and
 * advances frames or game time through the harness. The order matters: files, public key and
 * server address have to be in place before the component is added. Tests that loop over cases
 * reset the process state and build a new harness for each case, since the key, the accepted
 * version and the schedule are reached through static calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/ScheduleHelper.h"
#include "engine/foundation/AppSettings.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hotfix/HelloWorld.h"
#include "hotfix/HotFixPackage.h"
#include "support/ErrorLineGuard.h"
#include "support/HotFixSupport.h"
#include "support/TestSupport.h"
#include "unit/platform/LocalHttpServer.h"

namespace vz {
namespace {

// The text given to test::GreetingSource shows up in the log behind this prefix, so the two
// spellings must stay in step.
const std::string kGreeting = "[HotFix] greeting from the package";

// A headless game whose assets folder holds only the package a test writes.
class HelloWorldTest : public ::testing::Test {
 protected:
  // The key is set in the body, when key_ already exists, so that packages signed with key_ pass
  // their check.
  HelloWorldTest() : harness_(test::Harness::Options{.assetsDir = assets_.Path()}) {
    HotFixPackage::SetPublicKeyForTests(key_.PublicHex());
  }

  // Call this after the package is written. The node is kept in node_ so that a test can destroy
  // the loader later.
  HelloWorld* AddLoader() {
    node_ = Node::Create("HotFix");
    return node_->AddComponent<HelloWorld>();
  }
  int Greetings() const { return log_.Count(LogLevel::Info, kGreeting); }
  bool LoadFailed() const {
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // rfind a prefix test.
    for (const auto& line : log_.Lines())
      if (line.level == LogLevel::Error && line.text.rfind("加载热更DLL失败", 0) == 0) return true;
    return false;
  }

  // Has to stay ahead of harness_: members are built in declaration order, and the harness options
  // read assets_.Path().
  test::TempDir assets_;
  test::Harness harness_;
  test::SigningKey key_;
  LogCapture log_;
  Node* node_ = nullptr;
};

TEST_F(HelloWorldTest, ASignedPackageRunsItsEntryOneSecondAfterLoading) {
  test::WritePackage(assets_.Path(), test::MakePackage(test::GreetingSource("greeting from the package"), 1, key_));
  HelloWorld* loader = AddLoader();
  harness_.Frames(1);
  EXPECT_TRUE(log_.Has(LogLevel::Info, "LoadHotFixAsset"));
  harness_.Frames(6);  // the four assets arrive one per frame
  ASSERT_TRUE(loader->appdomain && loader->appdomain->HasAssembly());
  ASSERT_NE(loader->EntryCallId(), 0);
  // The entry is scheduled by now, and the next two waits bracket its delay: 0.9 s is too early,
  // 1.1 s is past it. The three further seconds would expose a call that repeats.
  harness_.Wait(0.9);
  EXPECT_EQ(Greetings(), 0) << "not before a second has passed";
  harness_.Wait(0.2);
  EXPECT_EQ(Greetings(), 1);
  harness_.Wait(3);
  EXPECT_EQ(Greetings(), 1) << "called once";
  EXPECT_EQ(HotFixPackage::AcceptedVersion(), 1);
}

TEST_F(HelloWorldTest, TheAssetsAreReadPackageFirstThenSymbols) {
  test::WritePackage(assets_.Path(), test::MakePackage(test::GreetingSource("greeting from the package"), 1, key_));
  HelloWorld* loader = AddLoader();
  // The frame counts are exact: after two frames fs is filled while p is still empty, and the
  // third frame fills p. Loading in another order, or several assets in one frame, breaks this
  // test.
  harness_.Frames(2);
  EXPECT_TRUE(loader->fs.has_value());
  EXPECT_FALSE(loader->p.has_value()) << "the symbol file is asked for once the package is in";
  harness_.Frames(1);
  EXPECT_TRUE(loader->p.has_value());
}

// Every way a package can fail its check: the load fails with the error and nothing runs.
TEST_F(HelloWorldTest, AnythingUnverifiedFailsTheLoadAndNothingRuns) {
  test::ExpectErrorLinesStartingWith("加载热更DLL失败");
  test::SigningKey stranger;
  const std::string source = test::GreetingSource("greeting from the package");
  struct Case {
    const char* what;
    void (*change)(test::TestPackage&);
    // Zero means that no version is accepted beforehand. The packages below are built as version
    // 4, so only the row with 5 makes them too old.
    long acceptedBefore;
    bool strangerSigns;
    const char* reason;
  } cases[] = {
      {"one changed byte in the package", [](test::TestPackage& p) { p.package[p.package.size() - 5] ^= 1; }, 0, false,
       "package signature"},
      {"one changed byte in the symbols", [](test::TestPackage& p) { p.symbols[3] ^= 1; }, 0, false,
       "symbol file signature"},
      {"no package signature", [](test::TestPackage& p) { p.packageSignature.clear(); }, 0, false, "not signed"},
      {"no symbols signature", [](test::TestPackage& p) { p.symbolsSignature.clear(); }, 0, false, "not signed"},
      {"signed by another key", [](test::TestPackage&) {}, 0, true, "does not match"},
      {"older than the accepted version", [](test::TestPackage&) {}, 5, false, "older than the accepted version 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset comes before the key and the accepted version are set, so that nothing from the
    // previous row decides this one.
    test::ResetProcessState();
    test::Harness harness(test::Harness::Options{.assetsDir = assets_.Path()});
    HotFixPackage::SetPublicKeyForTests(key_.PublicHex());
    if (c.acceptedBefore) HotFixPackage::Accept(c.acceptedBefore);
    test::TestPackage package = test::MakePackage(source, 4, c.strangerSigns ? stranger : key_);
    // The change is made after signing, so the signatures still describe the unaltered bytes.
    // Flipping a single bit with ^= 1 is enough to make the check fail.
    c.change(package);
    test::WritePackage(assets_.Path(), package);
    LogCapture log;
    Node::Create("HotFix")->AddComponent<HelloWorld>();
    harness.Wait(3);
    bool failed = false;
    // Each error line must be the load failure with the expected reason, which the check inside
    // the loop enforces. The check after the loop catches the case where no error line was logged
    // at all.
    for (const auto& line : log.Lines()) {
      if (line.level != LogLevel::Error) continue;
      failed = line.text.rfind("加载热更DLL失败", 0) == 0 && line.text.find(c.reason) != std::string::npos &&
               line.text.find("make hotfix") != std::string::npos;
      EXPECT_TRUE(failed) << line.text;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(log.Count(LogLevel::Info, kGreeting), 0);
    EXPECT_TRUE(ScheduleHelper::ActiveTable().empty() || ScheduleHelper::ActiveTable().size() < 2);
  }
}

// The signatures alone would let this pair through, as each file matches its own. Only comparing
// version 3 of the package with version 2 of the symbols refuses it.
TEST_F(HelloWorldTest, APackageAndSymbolsOfDifferentVersionsAreRefused) {
  test::ExpectErrorLinesStartingWith("加载热更DLL失败");
  test::TestPackage newer = test::MakePackage(test::GreetingSource("greeting from the package"), 3, key_);
  const test::TestPackage older = test::MakePackage(test::GreetingSource("greeting from the package"), 2, key_);
  newer.symbols = older.symbols;  // both validly signed, from two releases
  newer.symbolsSignature = older.symbolsSignature;
  test::WritePackage(assets_.Path(), newer);
  AddLoader();
  harness_.Wait(3);
  EXPECT_TRUE(LoadFailed());
  EXPECT_TRUE(log_.Contains("different versions"));
  EXPECT_EQ(Greetings(), 0);
}

TEST_F(HelloWorldTest, TheAcceptedVersionIsKeptInTheDataFolder) {
  test::WritePackage(assets_.Path(), test::MakePackage(test::GreetingSource("greeting from the package"), 7, key_));
  AddLoader();
  harness_.Wait(2);
  EXPECT_EQ(Greetings(), 1);
  EXPECT_TRUE(std::filesystem::exists(harness_.DataDir() + "/hotfix_version.txt"));
  // With the remembered state dropped, the 7 has to be read back from what the first run stored.
  HotFixPackage::ResetForTests();  // what a restart forgets
  EXPECT_EQ(HotFixPackage::AcceptedVersion(), 7);
}

TEST_F(HelloWorldTest, AFailingScriptIsLoggedWithItsLineAndTheGameGoesOn) {
  test::ExpectErrorLinesStartingWith("热更脚本出错");
  // Each row pairs a function body with a text its error line must contain. The first two loops
  // never end by themselves; the second keeps each string reachable through t, so garbage
  // collection cannot free them. The last two index globals that the script environment does not
  // provide.
  const char* bodies[][2] = {
      {"  while true do end", "instruction budget"},
      {"  local t = {} while true do t[#t + 1] = string.rep('x', 4096) end", "memory cap"},
      {"  local f = io.open('/etc/passwd')", "Test.lua:3: attempt to index a nil value (global 'io')"},
      {"  return socket.connect('127.0.0.1', 80)", "Test.lua:3: attempt to index a nil value (global 'socket')"},
  };
  for (const auto& b : bodies) {
    SCOPED_TRACE(b[0]);
    test::ResetProcessState();
    test::Harness harness(test::Harness::Options{.assetsDir = assets_.Path()});
    HotFixPackage::SetPublicKeyForTests(key_.PublicHex());
    // The body lands on the third line of the script, after the project table and the function
    // header, which is why the expected messages say Test.lua:3.
    const std::string source = std::string("HotFix_Project = { InstanceClass = {} }\n") +
                               "function HotFix_Project.InstanceClass.StaticFunTest()\n" + b[0] + "\nend\n";
    test::WritePackage(assets_.Path(), test::MakePackage(source, 1, key_));
    LogCapture log;
    Node::Create("HotFix")->AddComponent<HelloWorld>();
    int ticks = 0;
    // An interval of 0 ticks once a frame, so the counter shows whether the schedule survives the
    // script error: three more frames must add exactly three.
    ScheduleHelper::Schedule([&ticks] { ++ticks; }, 0, ScheduleHelper::Repeatforever);
    // Long enough to pass the one-second delay before the entry is called.
    harness.Wait(1.5);
    bool logged = false;
    for (const auto& line : log.Lines())
      logged = logged || (line.level == LogLevel::Error && line.text.rfind("热更脚本出错", 0) == 0 &&
                          line.text.find(b[1]) != std::string::npos);
    EXPECT_TRUE(logged);
    const int before = ticks;
    harness.Frames(3);
    EXPECT_EQ(ticks, before + 3) << "the game's frames go on";
  }
}

TEST_F(HelloWorldTest, AMissingPackageOrSymbolFileIsAWarning) {
  struct Case {
    const char* remove;
    const char* warning;
  } cases[] = {
      {"HotFix_Project.dll.txt", "热更资源缺失: ILScripts/HotFix_Project.dll.txt"},
      {"HotFix_Project.pdb.txt", "热更资源缺失: ILScripts/HotFix_Project.pdb.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    test::ResetProcessState();
    test::Harness harness(test::Harness::Options{.assetsDir = assets_.Path()});
    // Both rows share one folder, so writing the whole package again also restores the file that
    // the previous row removed.
    test::WritePackage(assets_.Path(), test::MakePackage(test::GreetingSource("greeting from the package"), 1, key_));
    std::filesystem::remove(assets_.Path() + "/ILScripts/" + c.remove);
    LogCapture log;
    Node::Create("HotFix")->AddComponent<HelloWorld>();
    harness.Wait(2);
    bool warned = false;
    for (const auto& line : log.Lines())
      warned = warned || (line.level == LogLevel::Warning && line.text.rfind(c.warning, 0) == 0);
    EXPECT_TRUE(warned);
    EXPECT_EQ(log.Count(LogLevel::Info, kGreeting), 0);
  }
}

TEST_F(HelloWorldTest, OnlyADevelopmentBuildOpensTheDebugPortOnceLoaded) {
  test::WritePackage(assets_.Path(), test::MakePackage(test::GreetingSource("greeting from the package"), 1, key_));
  // The port is requested in every build. Where the debug service is not compiled in, the request
  // must have no effect and the loader holds no debugger.
  HelloWorld::debugPort = HelloWorld::kDebugPort;
  HelloWorld* loader = AddLoader();
  harness_.Frames(8);
  ASSERT_TRUE(loader->appdomain->HasAssembly());
  if (!DebugService::kCompiledIn) {
    EXPECT_EQ(loader->Debugger(), nullptr);
    return;
  }
  // With the service compiled in, a null debugger means the port could not be opened, which
  // depends on the machine, so the test is skipped instead of failed.
  if (!loader->Debugger()) GTEST_SKIP() << "port 56000 is held by another process";
  EXPECT_EQ(loader->Debugger()->BoundAddress(), "127.0.0.1:56000");
  Node::Destroy(node_);
  harness_.Frames(1);
  EXPECT_FALSE(log_.Contains("is busy"));
}

// Destroyed at every step of the sequence: nothing fires afterwards, and ASan sees no use
// of the destroyed component.
TEST_F(HelloWorldTest, DestroyedAtAnyStepLeavesNothingBehind) {
  test::WritePackage(assets_.Path(), test::MakePackage(test::GreetingSource("greeting from the package"), 1, key_));
  // The counts stop the sequence while assets are still arriving and after loading, but before the
  // entry has run, so no greeting is expected for any of them.
  for (int frames : {1, 2, 3, 4, 5, 8, 30}) {
    SCOPED_TRACE(frames);
    test::ResetProcessState();
    test::Harness harness(test::Harness::Options{.assetsDir = assets_.Path()});
    HotFixPackage::SetPublicKeyForTests(key_.PublicHex());
    LogCapture log;
    Node* node = Node::Create("HotFix");
    HelloWorld* loader = node->AddComponent<HelloWorld>();
    harness.Frames(frames);
    // Read before the destruction, because the loader must not be touched afterwards. Zero means
    // that the entry was not scheduled yet, and then there is no call to look up.
    const int32_t entry = loader->EntryCallId();
    Node::Destroy(node);
    harness.Frames(1);
    if (entry != 0) {
      const auto& table = ScheduleHelper::ActiveTable();
      const auto it = table.find(entry);
      // A cancelled call may be gone from the table or still be listed with isValid cleared; both
      // count as cancelled.
      EXPECT_TRUE(it == table.end() || !it->second.isValid) << "the entry call is cancelled";
    }
    // Two seconds outlast the one-second delay, so a call that survived the destruction would
    // leave its greeting in the log.
    harness.Wait(2);
    EXPECT_EQ(log.Count(LogLevel::Info, kGreeting), 0);
  }
}

}  // namespace
}  // namespace vz

namespace vz {
namespace {

// A content server on 127.0.0.1 in front of the shipped files: which package runs.
class ContentServerTest : public HelloWorldTest {
 protected:
  // The signatures are served next to the package and the symbols, under the same ILScripts paths
  // as in the assets folder, so a download can be checked like the shipped files.
  void Serve(const test::TestPackage& p) {
    server_.Serve("/ILScripts/HotFix_Project.dll.txt", p.package);
    server_.Serve("/ILScripts/HotFix_Project.pdb.txt", p.symbols);
    server_.Serve("/ILScripts/HotFix_Project.dll.sig.txt", p.packageSignature);
    server_.Serve("/ILScripts/HotFix_Project.pdb.sig.txt", p.symbolsSignature);
  }
  // Runs after the fixture's constructor, so the folder and the key exist. Each test begins with a
  // valid version 1 on disk to fall back on and with the server address configured.
  void SetUp() override {
    test::WritePackage(assets_.Path(), test::MakePackage(test::GreetingSource("shipped one"), 1, key_));
    AppSettings::contentServer = server_.Url("");
  }
  // The HTTP exchange needs real time: frames with short sleeps, up to `seconds` of it.
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    // The limit counts rounds of one frame and a 2 ms sleep: 5 seconds give 2500 rounds.
    for (int i = 0; i < seconds * 500; ++i) {
      if (done()) return true;
      harness_.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Catches a condition that became true in the very last round.
    return done();
  }
  int Said(const std::string& what) const { return log_.Count(LogLevel::Info, "[HotFix] " + what); }
  test::LocalHttpServer server_;
};

TEST_F(ContentServerTest, ANewerSignedPackageReplacesTheShippedOneAndIsCached) {
  Serve(test::MakePackage(test::GreetingSource("served one"), 2, key_));
  AddLoader();
  ASSERT_TRUE(WaitUntil([this] { return Said("served one") == 1; }, 5));
  EXPECT_EQ(Said("shipped one"), 0);
  EXPECT_EQ(HotFixPackage::AcceptedVersion(), 2);
  EXPECT_TRUE(std::filesystem::exists(harness_.DataDir() + "/HotFixCache/HotFix_Project.dll.txt"));

  // The next start, with the server gone: the cached package, not the older shipped one.
  Node::Destroy(node_);
  AppSettings::contentServer = test::LocalHttpServer::RefusingUrl();
  // Without clearing, the greeting of the first run would satisfy the wait at once.
  log_.Clear();
  AddLoader();
  ASSERT_TRUE(WaitUntil([this] { return Said("served one") == 1; }, 5));
  EXPECT_EQ(Said("shipped one"), 0);
}

TEST_F(ContentServerTest, ATamperedOrUnsignedServedPackageLeavesTheShippedOne) {
  test::TestPackage tampered = test::MakePackage(test::GreetingSource("served one"), 2, key_);
  tampered.package[tampered.package.size() - 8] ^= 1;
  test::SigningKey stranger;
  // The first package is altered after signing with the right key; the second is intact but signed
  // with a key the game does not know.
  const test::TestPackage cases[] = {tampered, test::MakePackage(test::GreetingSource("served one"), 2, stranger)};
  for (const auto& served : cases) {
    Serve(served);
    log_.Clear();
    AddLoader();
    ASSERT_TRUE(WaitUntil([this] { return Said("shipped one") == 1; }, 5));
    EXPECT_EQ(Said("served one"), 0);
    EXPECT_TRUE(log_.Contains("热更包未通过校验 (content server)"));
    // A package that fails its check must not reach the cache, because a later start loads from
    // there.
    EXPECT_FALSE(std::filesystem::exists(harness_.DataDir() + "/HotFixCache/HotFix_Project.dll.txt"));
    // The frame lets the destruction take effect before the next pass adds another loader.
    Node::Destroy(node_);
    harness_.Frames(1);
  }
}

TEST_F(ContentServerTest, AnUnreachableServerFallsBackToTheShippedFiles) {
  // Replaces the working address from SetUp, and has to do so before the loader is added.
  AppSettings::contentServer = test::LocalHttpServer::RefusingUrl();
  AddLoader();
  ASSERT_TRUE(WaitUntil([this] { return Said("shipped one") == 1; }, 5));
  EXPECT_TRUE(log_.Contains("热更服务器无法取得"));
}

}  // namespace
}  // namespace vz
