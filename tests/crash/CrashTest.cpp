// vz_crashtest: starts the game headless on a data folder of its own, lets it change the
// record every frame (gold up by one, the level on at every fifth gold) while its save poll
// writes, and kills it with SIGKILL at a random moment, start-up included; again and again
// on the same folder, as a phone that loses power or an app killed from the task list.
// After every kill it reads the record with the game's own reader and counts records that
// cannot be read, records whose gold and level come from different saves, and changes lost.
//
//   vz_crashtest [--runs N] [--seed N] [--assets DIR] [--keep]
//
// The game runs in a child process: this program started again with --child.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GameApp.h"
#include "engine/app/Application.h"
#include "engine/foundation/Log.h"
#include "player/PlayerPrefsManager.h"
#include "player/UserData.h"
#include "player/WarehouseProxy.h"

namespace vz::crash {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The save poll's period, as the game schedules it; with one change a frame, a kill may
// lose the changes of one period and the change in flight (announced, perhaps not made).
constexpr double kSavePoll = 0.1;
// How long past a typical start the kill may come: dozens of changes and several saves.
constexpr double kChangingMs = 400;
const int kLossBound = static_cast<int>(std::ceil(kSavePoll / Application::kHeadlessStep)) + 2;

// The level after `from` advanced `steps` times (5 wraps to 1), as the game moves it.
int AdvanceLevel(int from, long steps) { return static_cast<int>((from - 1 + steps) % 5) + 1; }
// Fifth golds in (from, to]: the level moved on at each.
long FifthsBetween(long from, long to) { return to / 5 - from / 5; }

// ---- the game, changing its record until it is killed ---------------------------------

constexpr int kWarehouseEntries = 20000;
constexpr int32_t kFirstBulkItem = 900000;

int Child(const std::string& dataDir, const std::string& assets, uint64_t seed) {
  AppConfig config;
  config.headless = true;
  config.dataDir = dataDir;
  config.assetsDir = assets;
  config.seed = seed;
  Application app(config);
  std::string error;
  if (!app.Init(&error)) {
    std::printf("refused %s\n", error.c_str());
    return 2;
  }
  GameApp::Install(app);
  GameApp::CreateFirstScene();
  for (int i = 0; i < 600 && !PlayerPrefsManager::Initialised(); ++i) app.Frame();
  if (!PlayerPrefsManager::Initialised()) {
    std::printf("refused the record was never loaded\n");
    return 2;
  }
  UserData& d = PlayerPrefsManager::userData();
  // A long-time player's full warehouse: a record this size takes a while to write, so
  // kills land inside writes often enough to show a save path that can be torn.
  for (int32_t id = 1; static_cast<int>(d.warehouseItems.size()) < kWarehouseEntries; ++id)
    if (WarehouseProxy::GetItemCount(kFirstBulkItem + id) == 0) WarehouseProxy::GetItem(kFirstBulkItem + id, id);
  std::printf("start %ld %d\n", std::lround(d.gold), d.curLevelIndex);
  std::fflush(stdout);
  char line[64];
  // Only SIGKILL is meant to end it; anything else (Ctrl-C on the killer) ends it as a player would.
  while (!app.QuitRequested()) {
    long next = std::lround(d.gold) + 1;
    // Announced before it is made: the parent's count of changes is never short.
    int n = std::snprintf(line, sizeof line, "set %ld\n", next);
    if (::write(STDOUT_FILENO, line, static_cast<size_t>(n)) != n) return 2;
    PlayerPrefsManager::AddGold(1);
    if (next % 5 == 0) PlayerPrefsManager::AddLevel();
    app.Frame();
  }
  GameApp::Shutdown();
  return 0;
}

// ---- the killer ----------------------------------------------------------------------

struct Options {
  int runs = 1000;
  uint64_t seed = 0;
  std::string assets = VZ_CRASH_ASSET_DIR;
  bool keep = false;
};

struct Record {
  bool present = false, readable = false;
  long gold = 0;
  int level = 1;
  std::string problem;
};

// Read as the game reads it at start.
Record ReadRecord(const std::string& dataDir) {
  Record r;
  fs::path path = fs::path(dataDir) / PlayerPrefsManager::userDataKey;
  std::ifstream in(path, std::ios::binary);
  if (!in) return r;
  r.present = true;
  std::stringstream text;
  text << in.rdbuf();
  UserData d;
  UserData::ReadResult read = UserData::FromJson(text.str(), d);
  r.readable = read.ok && read.badMembers.empty();
  r.problem = read.ok ? (read.badMembers.empty() ? "" : "bad member " + read.badMembers.front()) : read.problem;
  r.gold = std::lround(d.gold);
  r.level = d.curLevelIndex;
  return r;
}

struct Run {
  bool started = false, refused = false;
  long startGold = 0;
  int startLevel = 1;
  std::optional<long> lastSet;
  std::string refusal;
};

void ParseLines(std::string& pending, Run& run) {
  size_t nl;
  while ((nl = pending.find('\n')) != std::string::npos) {
    std::string line = pending.substr(0, nl);
    pending.erase(0, nl + 1);
    long a = 0;
    int b = 0;
    if (std::sscanf(line.c_str(), "set %ld", &a) == 1) {
      run.lastSet = a;
    } else if (std::sscanf(line.c_str(), "start %ld %d", &a, &b) == 2) {
      run.started = true;
      run.startGold = a;
      run.startLevel = b;
    } else if (line.rfind("refused ", 0) == 0) {
      run.refused = true;
      run.refusal = line.substr(8);
    }
  }
}

// Reads what is there without waiting; false at the end of the pipe.
bool Drain(int fd, std::string& pending) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      pending.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

int Parent(const Options& o) {
  std::string work = (fs::temp_directory_path() / "vazurur-crash-XXXXXX").string();
  if (!mkdtemp(work.data())) {
    std::perror("vz_crashtest: cannot make a folder");
    return 2;
  }
  std::string dataDir = work + "/data", log = work + "/game.log";
  fs::create_directories(dataDir);
  std::printf("crashtest: seed %llu, %d kills, data folder %s\n", static_cast<unsigned long long>(o.seed), o.runs,
              dataDir.c_str());
  std::fflush(stdout);

  std::mt19937_64 rng(o.seed);
  double bootMs = 300;  // how long a start takes until the record is live; learnt as it goes
  long prevGold = 0;
  int prevLevel = 1;
  bool recordExists = false;
  int bootKills = 0, saveKills = 0, unreadable = 0, inconsistent = 0, refused = 0, wrongStarts = 0;
  long changes = 0, lost = 0, mostLost = 0;
  auto began = Clock::now();

  for (int i = 0; i < o.runs; ++i) {
    int pipeFd[2];
    if (::pipe2(pipeFd, O_CLOEXEC) != 0) {
      std::perror("vz_crashtest: pipe");
      return 2;
    }
    std::string seedText = std::to_string(o.seed + static_cast<uint64_t>(i));
    auto forked = Clock::now();
    pid_t pid = ::fork();
    if (pid < 0) {
      std::perror("vz_crashtest: fork");
      return 2;
    }
    if (pid == 0) {
      // A killer that dies itself takes the game along.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::dup2(pipeFd[1], STDOUT_FILENO);
      int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (logFd >= 0) ::dup2(logFd, STDERR_FILENO);
      ::execl("/proc/self/exe", "vz_crashtest", "--child", dataDir.c_str(), o.assets.c_str(), seedText.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipeFd[1]);
    ::fcntl(pipeFd[0], F_SETFL, O_NONBLOCK);

    // Anywhere from the first instruction to well into the changes.
    double killAt = std::uniform_real_distribution<double>(0, bootMs * 1.25 + kChangingMs)(rng);
    Run run;
    std::string pending;
    bool open = true;
    for (;;) {
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - forked).count();
      if (ms >= killAt || !open) break;
      pollfd p{pipeFd[0], POLLIN, 0};
      ::poll(&p, 1, std::max(1, static_cast<int>(killAt - ms)));
      bool wasStarted = run.started;
      open = Drain(pipeFd[0], pending);
      ParseLines(pending, run);
      if (run.started && !wasStarted) {
        double boot = std::chrono::duration<double, std::milli>(Clock::now() - forked).count();
        bootMs = bootMs * 0.9 + boot * 0.1;
      }
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Drain(pipeFd[0], pending);
    ParseLines(pending, run);
    ::close(pipeFd[0]);

    if (run.refused || (WIFEXITED(status) && !run.started)) {
      ++refused;
      std::fprintf(stderr, "crashtest: run %d: the game did not start: %s (see %s)\n", i,
                   run.refused ? run.refusal.c_str() : "it ended early", log.c_str());
      if (refused > 5) break;
      continue;
    }
    (run.started ? saveKills : bootKills)++;
    if (run.started && (run.startGold != prevGold || run.startLevel != prevLevel)) {
      ++wrongStarts;
      std::fprintf(stderr, "crashtest: run %d: the game started with gold %ld level %d, the record held %ld %d\n", i,
                   run.startGold, run.startLevel, prevGold, prevLevel);
    }

    Record r = ReadRecord(dataDir);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dataDir, ec))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) {
        ++unreadable;
        std::fprintf(stderr, "crashtest: run %d: the game kept an unreadable record aside: %s\n", i, e.path().c_str());
        fs::rename(e.path(), fs::path(work) / e.path().filename(), ec);
      }
    if (!r.present) {
      // Written at every start: only a kill before the first one may leave none.
      if (recordExists) {
        ++unreadable;
        std::fprintf(stderr, "crashtest: run %d: the record is gone\n", i);
      }
      continue;
    }
    recordExists = true;
    if (!r.readable) {
      ++unreadable;
      std::string kept = work + "/unreadable-" + std::to_string(i) + ".json";
      fs::copy_file(fs::path(dataDir) / PlayerPrefsManager::userDataKey, kept, ec);
      std::fprintf(stderr, "crashtest: run %d: the record cannot be read (%s), kept as %s\n", i, r.problem.c_str(),
                   kept.c_str());
      fs::remove(fs::path(dataDir) / PlayerPrefsManager::userDataKey, ec);
      prevGold = 0, prevLevel = 1, recordExists = false;
      continue;
    }
    long upTo = run.lastSet.value_or(prevGold);
    long made = upTo - prevGold, lostNow = upTo - r.gold;
    bool consistent =
        r.gold >= prevGold && r.gold <= upTo && r.level == AdvanceLevel(prevLevel, FifthsBetween(prevGold, r.gold));
    if (!consistent) {
      ++inconsistent;
      std::fprintf(stderr,
                   "crashtest: run %d: the record holds gold %ld level %d; it was %ld %d before, the last change "
                   "made was to %ld\n",
                   i, r.gold, r.level, prevGold, prevLevel, upTo);
    } else {
      changes += made;
      lost += lostNow;
      mostLost = std::max(mostLost, lostNow);
    }
    prevGold = r.gold;
    prevLevel = r.level;
  }

  int stale = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dataDir, ec))
    if (e.path().filename().string().ends_with(".tmp")) ++stale;
  double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  bool ok = unreadable == 0 && inconsistent == 0 && refused == 0 && wrongStarts == 0 && mostLost <= kLossBound;
  std::printf("crashtest: %d kills in %.1f s: %d during start-up, %d while changing and saving\n",
              bootKills + saveKills, seconds, bootKills, saveKills);
  std::printf("unreadable records: %d\n", unreadable);
  std::printf("records mixing two saves: %d; starts that did not find the record as left: %d; refused starts: %d\n",
              inconsistent, wrongStarts, refused);
  std::printf(
      "changes lost: %ld of %ld made, at most %ld at one kill (allowed: %d, one save poll's and the one in "
      "flight)\n",
      lost, changes, mostLost, kLossBound);
  std::printf("temporary files left by the last kill: %d (the next start clears them)\n", stale);
  std::printf("crashtest: %s (seed %llu)\n", ok ? "ok" : "FAILED", static_cast<unsigned long long>(o.seed));
  if (ok && !o.keep) {
    fs::remove_all(work, ec);
  } else {
    std::printf("crashtest: the folder is kept: %s\n", work.c_str());
  }
  return ok ? 0 : 1;
}

}  // namespace vz::crash

int main(int argc, char** argv) {
  using namespace vz::crash;
  if (argc == 5 && std::string(argv[1]) == "--child") {
    vz::Log::SetVerbose(false);
    return Child(argv[2], argv[3], std::strtoull(argv[4], nullptr, 10));
  }
  Options o;
  std::random_device rd;
  o.seed = (static_cast<uint64_t>(rd()) << 32 | rd()) % 1000000000ULL;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    char* end = nullptr;
    if (a == "--keep") {
      o.keep = true;
    } else if (a == "--runs" && more) {
      o.runs = static_cast<int>(std::strtol(argv[++i], &end, 10));
      if (*end || o.runs <= 0) return std::fprintf(stderr, "vz_crashtest: --runs wants a positive number\n"), 2;
    } else if (a == "--seed" && more) {
      o.seed = std::strtoull(argv[++i], &end, 10);
      if (*end) return std::fprintf(stderr, "vz_crashtest: --seed wants a number\n"), 2;
    } else if (a == "--assets" && more) {
      o.assets = argv[++i];
    } else {
      std::fprintf(stderr,
                   "vz_crashtest: unknown or incomplete option %s\nusage: vz_crashtest [--runs N] [--seed N] "
                   "[--assets DIR] [--keep]\n",
                   a.c_str());
      return 2;
    }
  }
  return Parent(o);
}
