// A game killed at any moment while it keeps saving leaves a stored record that parses
// and is never older than the last save that had completed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "config/CfgManager.h"
#include "engine/assets/KeyValueStore.h"
#include "engine/foundation/Log.h"
#include "player/PlayerPrefsManager.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// The child: the real game services on `dataDir`, adding one gold and saving, over and
// over; after each completed save it reports the gold it saved.
[[noreturn]] void RunSaver(const std::string& dataDir, int reportFd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  Log::SetVerbose(false);
  {
    test::Harness h(test::Harness::Options{.dataDir = dataDir});
    CfgManager::Init(nullptr);
    h.Frames(1);
    PlayerPrefsManager::Init();
    for (int i = 0; i < 100000; ++i) {
      PlayerPrefsManager::AddGold(1);
      uint64_t writes = KeyValueStore::WriteCount();
      while (KeyValueStore::WriteCount() == writes) h.Frames(1);
      int32_t saved = static_cast<int32_t>(PlayerPrefsManager::userData().gold);
      if (::write(reportFd, &saved, sizeof saved) != sizeof saved) break;
    }
  }
  ::_exit(0);
}

TEST(SaveCrashSafety, KilledWhileSavingNeverLosesACompletedSave) {
  test::TempDir data;
  std::mt19937 rng(20241004);
  std::uniform_int_distribution<int> pause(0, 4000);  // microseconds after the first report
  int32_t lastCompleted = 0;
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      RunSaver(data.Path(), fds[1]);
    }
    ::close(fds[1]);
    // Wait until the child saves once, so every round kills it among its saves.
    int32_t value = 0;
    ssize_t n;
    while ((n = ::read(fds[0], &value, sizeof value)) < 0 && errno == EINTR) {
    }
    ASSERT_EQ(n, static_cast<ssize_t>(sizeof value)) << "round " << round << ": the child never saved";
    EXPECT_GT(value, lastCompleted) << "each start goes on from the stored record";
    lastCompleted = value;
    ::usleep(static_cast<useconds_t>(pause(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself";
    while ((n = ::read(fds[0], &value, sizeof value)) == static_cast<ssize_t>(sizeof value)) lastCompleted = value;
    ::close(fds[0]);

    // Read the record as the next start would.
    test::Harness reader(test::Harness::Options{.installGame = false, .dataDir = data.Path()});
    auto text = KeyValueStore::GetString(PlayerPrefsManager::userDataKey);
    ASSERT_TRUE(text.has_value()) << "round " << round;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "round " << round << ": torn record: " << *text;
    ASSERT_TRUE(j.contains("gold") && j.contains("isExpressAD")) << *text;
    int32_t stored = static_cast<int32_t>(j["gold"].get<double>());
    ASSERT_GE(stored, lastCompleted) << "round " << round << ": a completed save was lost";
    ASSERT_LE(stored, lastCompleted + 1) << "round " << round << ": at most the save in flight is newer";
    lastCompleted = stored;
  }
  // Each start clears what the killed writer before it left; only the last may remain.
  int stale = 0;
  for (const auto& e : std::filesystem::directory_iterator(data.Path())) stale += e.path().extension() == ".tmp";
  EXPECT_LE(stale, 1);
}

}  // namespace
}  // namespace vz
