// vz_soak: a monkey that plays the real game headless, as a careless player would: random
// taps on what catches touches and at random points, drags, holds, back presses, switching
// away and back, across every screen. A run is seeded, so a failing one repeats with the
// same seed. Every so often, and at the end, it checks the game is not stuck (the map comes
// back within a bounded number of back or close presses) and that the saved record reads.
// Built under AddressSanitizer, a crash or a leak ends the run with the sanitizer's report.
//
//   vz_soak [--seed N] [--minutes M | --seconds S] [--actions N] [--window WxH] [--platform desktop|android|ios]
//   [--keep] [--trace]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameApp.h"
#include "engine/app/AndroidBridge.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/assets/KeyValueStore.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "platform/Platform.h"
#include "platform/kirali/KiraliSdk.h"
#include "platform/kirali/SimulatedKirali.h"
#include "player/PlayerPrefsManager.h"
#include "player/UserData.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define VZ_SOAK_LSAN 1
#else
#define VZ_SOAK_LSAN 0
#endif

namespace vz::soak {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Back presses after which the map must be back; where one changes nothing, a close button
// is pressed too (or a second passes, where none is offered). The deepest path is a level's
// result over its tips.
constexpr int kMaxReturnAttempts = 12;
// Actions between two checks of the map and the record.
constexpr int kCheckEvery = 60;
// One action never takes this long, even under the sanitizers: beyond it the game hangs.
constexpr int kWatchdogSeconds = 120;

struct Options {
  uint64_t seed = 0;
  double seconds = 300;
  long maxActions = -1;
  int width = 0, height = 0;  // 0: picked by the seed
  bool keep = false;
  bool trace = false;    // print every action and the screens after it
  std::string platform;  // "desktop", "android", "ios"; empty: picked by the seed
};

enum class Act { TapNode, TapPoint, Drag, Hold, Back, Close, Wait, Away, Resize, Sdk, Count };
const char* ActName(Act a) {
  static const char* names[] = {"tap-node", "tap-point", "drag", "hold",   "back",
                                "close",    "wait",      "away", "resize", "sdk"};
  return names[static_cast<int>(a)];
}

struct Target {
  Node* node;
  bool reacts;  // it or a parent answers a tap or a press
  std::string name;
  Vec2 min, max;  // canvas units, y down, within the screen
};

bool ParseWindow(const std::string& s, int& w, int& h) {
  return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 4096 && h <= 4096;
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& error) {
  std::random_device rd;
  o.seed = (static_cast<uint64_t>(rd()) << 32 | rd()) % 1000000000ULL;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    char* end = nullptr;
    if (a == "--keep") {
      o.keep = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--seed" && value(v)) {
      o.seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end) return error = "--seed wants a number: " + v, false;
    } else if ((a == "--minutes" || a == "--seconds") && value(v)) {
      double d = std::strtod(v.c_str(), &end);
      if (v.empty() || *end || !(d > 0)) return error = a + " wants a positive number: " + v, false;
      o.seconds = a == "--minutes" ? d * 60 : d;
    } else if (a == "--actions" && value(v)) {
      o.maxActions = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || o.maxActions <= 0) return error = "--actions wants a positive number: " + v, false;
    } else if (a == "--platform" && value(v)) {
      if (v != "desktop" && v != "android" && v != "ios")
        return error = "--platform wants desktop, android or ios", false;
      o.platform = v;
    } else if (a == "--window" && value(v)) {
      if (!ParseWindow(v, o.width, o.height)) return error = "--window wants WxH: " + v, false;
    } else {
      return error = "unknown or incomplete option: " + a, false;
    }
  }
  return true;
}

class Monkey {
 public:
  Monkey(const Options& o, const std::string& dataDir) : o_(o), dataDir_(dataDir), rng_(o.seed) {}

  int Run();

 private:
  Driver& D() { return game_->Drive(); }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  Vec2 CanvasSize() { return D().ScreenToCanvas({D().App().ScreenSize().x, 0}); }

  std::vector<Target> Targets();
  Vec2 PointIn(const Target& t) {
    return {static_cast<float>(Uniform(t.min.x, t.max.x)), static_cast<float>(Uniform(t.min.y, t.max.y))};
  }
  Vec2 RandomPoint() {
    Vec2 s = CanvasSize();
    return {static_cast<float>(Uniform(0, s.x)), static_cast<float>(Uniform(0, s.y))};
  }
  Vec2 SomePoint() {
    auto t = Targets();
    if (!t.empty() && Int(0, 3) > 0) return PointIn(t[Int(0, static_cast<int>(t.size()) - 1)]);
    return RandomPoint();
  }
  bool TapClose();
  std::string ScreenState();
  bool Restart(std::string& why);
  void Step();
  void NoteScreens();
  bool AtMap();
  bool ReturnToMap(std::string& why);
  bool RecordReadable(std::string& why);
  std::string OpenViews();
  std::string ShownTargets();
  bool Fail(const std::string& what);

  Options o_;
  std::string dataDir_;
  std::mt19937_64 rng_;
  std::unique_ptr<test::GameHarness> game_;
  std::map<std::string, bool> open_;
  std::map<std::string, long> visits_;
  long acts_[static_cast<int>(Act::Count)] = {};
  long actions_ = 0;
  long mapChecks_ = 0, recordChecks_ = 0;
  int mostPresses_ = 0;
  int stay_ = 0;
  bool phone_ = false;  // actions left to stay with the level just opened
  long restarts_ = 0;
  double playedBefore_ = 0;  // game time of the runs before a restart
  test::GameHarness::Options harnessOptions_;
  std::map<std::string, long> errors_, warnings_;
  std::string lastAction_;

 public:
  std::atomic<long> heartbeat{0};
  std::atomic<bool> done{false};
};

bool Reacts(Node* n) {
  for (; n; n = n->Parent())
    for (auto& c : n->Components())
      if (c->IsActiveAndEnabled() &&
          (dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<IPointerDownHandler*>(c.get())))
        return true;
  return false;
}

std::vector<Target> Monkey::Targets() {
  std::vector<Target> out;
  Driver& d = D();
  Vec2 screen = CanvasSize();
  Renderer::Walk([&](const Renderer::Visit& v) {
    if (!v.raycastable || !v.graphic->raycastTarget) return;
    Node* n = v.graphic->GetNode();
    Vec2 min, size;
    n->LocalRect(min, size);
    Mat4 m = n->LocalToWorld();
    Vec2 a = d.ScreenToCanvas(v.canvas->WorldToScreen(m.MultiplyPoint(Vec3(min + size * 0.1f)).xy()));
    Vec2 b = d.ScreenToCanvas(v.canvas->WorldToScreen(m.MultiplyPoint(Vec3(min + size * 0.9f)).xy()));
    // A finger reaches only what is on the screen: a map part scrolled out of view is not a target.
    Vec2 lo{std::max(0.0f, std::min(a.x, b.x)), std::max(0.0f, std::min(a.y, b.y))};
    Vec2 hi{std::min(screen.x, std::max(a.x, b.x)), std::min(screen.y, std::max(a.y, b.y))};
    if (lo.x <= hi.x && lo.y <= hi.y) out.push_back({n, Reacts(n), n->Name(), lo, hi});
  });
  return out;
}

bool Monkey::TapClose() {
  // The topmost close or back button that a tap at its centre really reaches; where a
  // result window covers them, the button that dismisses it.
  auto targets = Targets();
  for (const auto& names : {std::vector<std::string>{"CloseBtn", "BackBtn"},
                            std::vector<std::string>{"ResultBtn", "ContinueBtn", "RetryBtn"}}) {
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
      if (std::find(names.begin(), names.end(), t->name) == names.end()) continue;
      Vec2 centre = (t->min + t->max) * 0.5f;
      Node* hit = EventSystem::RaycastTop(D().CanvasToScreen(centre));
      while (hit && hit != t->node) hit = hit->Parent();
      if (!hit) continue;
      D().Press(centre);
      D().Release();
      return true;
    }
  }
  return false;
}

std::string Monkey::ScreenState() { return OpenViews() + " / " + ShownTargets(); }

bool Monkey::Restart(std::string& why) {
  // The game ended as a player may end it (the back key on the map, say): it saves, and
  // the next start must find the record and reach the map again.
  ++restarts_;
  playedBefore_ += Time::time;
  GameApp::Shutdown();
  game_.reset();
  if (!RecordReadable(why)) return false;
  game_ = std::make_unique<test::GameHarness>(harnessOptions_);
  if (game_->ToMap()) return true;
  why = "the game started again did not reach the map; open: " + OpenViews();
  return false;
}

void Monkey::Step() {
  // Weights per action, in the order of Act.
  int sdk = phone_ ? 2 : 0;  // the publisher SDK's events, on a phone
  const int weights[] = {44, 10, 14, 7, 8, 4, 9, 2, 2, sdk};
  // Staying with a level for a while: no way out, no resizing; taps and waits, so a
  // level now and then gets played to one of its endings.
  static const int staying[] = {50, 6, 12, 6, 0, 0, 16, 0, 0, 0};
  const int* w = stay_ > 0 ? staying : weights;
  int total = 0;
  for (int i = 0; i < static_cast<int>(Act::Count); ++i) total += w[i];
  int pick = Int(0, total - 1), a = 0;
  while (pick >= w[a]) pick -= w[a++];
  Act act = static_cast<Act>(a);
  if (stay_ > 0) --stay_;
  std::ostringstream what;
  what << ActName(act);
  switch (act) {
    case Act::TapNode: {
      auto t = Targets();
      if (t.empty()) {
        D().Wait(0.2);
        break;
      }
      // Mostly what answers a tap (buttons, pins, answers), so levels get played on.
      std::vector<const Target*> pool;
      bool reacting = Int(0, 3) > 0;
      for (const Target& x : t)
        if ((!reacting || x.reacts) && (stay_ == 0 || (x.name != "CloseBtn" && x.name != "BackBtn")))
          pool.push_back(&x);
      if (pool.empty())
        for (const Target& x : t) pool.push_back(&x);
      const Target& target = *pool[Int(0, static_cast<int>(pool.size()) - 1)];
      Vec2 p = PointIn(target);
      what << " " << target.name;
      D().Press(p);
      D().Frames(Int(0, 3));
      D().Release();
      break;
    }
    case Act::TapPoint: {
      Vec2 p = RandomPoint();
      what << " " << p.x << "," << p.y;
      D().Press(p);
      D().Release();
      break;
    }
    case Act::Drag: {
      Vec2 p = SomePoint();
      Vec2 delta{static_cast<float>(Uniform(-700, 700)), static_cast<float>(Uniform(-900, 900))};
      double s = Uniform(0.05, 1.2);
      what << " from " << p.x << "," << p.y << " by " << delta.x << "," << delta.y << " in " << s;
      D().Press(p);
      D().Drag(delta, s);
      if (Int(0, 2) == 0) D().Wait(Uniform(0, 1));
      D().Release();
      break;
    }
    case Act::Hold: {
      Vec2 p = SomePoint();
      double s = Uniform(0.3, 4);
      what << " " << p.x << "," << p.y << " for " << s;
      D().Press(p);
      D().Wait(s);
      D().Release();
      break;
    }
    case Act::Back:
      D().Back();
      break;
    case Act::Close:
      if (!TapClose()) D().Wait(0.2);
      break;
    case Act::Wait: {
      double s = Uniform(0.05, 3);
      what << " " << s;
      D().Wait(s);
      break;
    }
    case Act::Away: {
      double s = Uniform(0, 2);
      what << " " << s;
      D().App().SetAway(true);
      D().Wait(s);
      D().App().SetAway(false);
      break;
    }
    case Act::Resize: {
      // Portrait shapes, as the game is held: phones from 16:9 to 19.5:9, and a short tablet.
      static const Vec2 sizes[] = {{540, 960}, {1080, 1920}, {1080, 2340}, {720, 1280}, {768, 1024}};
      Vec2 s = sizes[Int(0, 4)];
      what << " " << s.x << "x" << s.y;
      D().App().SetScreenSize(s);
      D().Frames(1);
      break;
    }
    case Act::Sdk: {
      // As game code or the phone would raise them; "antiaddiction auto" saves and quits.
      static const char* events[] = {"sdk reward",
                                     "sdk fullscreen",
                                     "sdk push 通知 今天也要加油",
                                     "sdk click 通知 今天也要加油",
                                     "sdk web hello",
                                     "sdk ab B",
                                     "sdk realname adult",
                                     "sdk realname minor",
                                     "sdk realname fail",
                                     "sdk antiaddiction notice",
                                     "sdk antiaddiction auto"};
      const char* line = events[Int(0, 10)];
      what << " " << (line + 4);
      std::string error = D().RunLine(line);
      if (!error.empty()) what << " (" << error << ")";
      break;
    }
    case Act::Count:
      break;
  }
  ++acts_[static_cast<int>(act)];
  lastAction_ = what.str();
}

void Monkey::NoteScreens() {
  for (const auto& [name, type] : EnumNames<ViewType>::entries) {
    bool now = ViewManager::IsViewOpened(type);
    bool& was = open_[std::string(name)];
    if (now && !was) {
      ++visits_[std::string(name)];
      bool level = type != ViewType::MainView && type != ViewType::LoadingView && type != ViewType::RoleMapView &&
                   type != ViewType::SettingInfoView && type != ViewType::StartTipsView &&
                   type != ViewType::EndTipsView && type != ViewType::GameSuccessView && type != ViewType::GameFailView;
      if (level && stay_ == 0 && Int(0, 1) == 0) stay_ = Int(15, 60);
    }
    was = now;
  }
}

bool Monkey::AtMap() {
  if (!ViewManager::IsViewOpened(ViewType::MainView)) return false;
  for (const auto& [name, type] : EnumNames<ViewType>::entries)
    if (type != ViewType::MainView && ViewManager::IsViewOpened(type)) return false;
  return true;
}

std::string Monkey::OpenViews() {
  std::string s;
  for (const auto& [name, type] : EnumNames<ViewType>::entries)
    if (ViewManager::IsViewOpened(type)) s += (s.empty() ? "" : ", ") + std::string(name);
  return s.empty() ? "none" : s;
}

std::string Monkey::ShownTargets() {
  std::string s;
  for (const Target& t : Targets()) s += (s.empty() ? "" : ", ") + t.name;
  return s.empty() ? "none" : s;
}

bool Monkey::ReturnToMap(std::string& why) {
  if (Input::GetMouseButton()) D().Release();
  int presses = 0;
  for (int attempt = 0;; ++attempt) {
    NoteScreens();
    if (D().App().QuitRequested() && !Restart(why)) return false;
    if (AtMap()) {
      stay_ = 0;
      mostPresses_ = std::max(mostPresses_, presses);
      ++mapChecks_;
      return true;
    }
    if (attempt == kMaxReturnAttempts) break;
    std::string before = ScreenState();
    D().Back();
    ++presses;
    D().Wait(0.6);  // the screen closes and the one beneath settles
    if (D().App().QuitRequested() || ScreenState() != before) continue;
    // The back key changed nothing here: a close button, or time for the screen to move on.
    if (TapClose()) {
      ++presses;
      D().Wait(0.6);
    } else {
      D().Wait(1);
    }
  }
  why = "the map did not come back within " + std::to_string(presses) + " back or close presses; open: " + OpenViews() +
        "; touchable: " + ShownTargets();
  return false;
}

bool Monkey::RecordReadable(std::string& why) {
  // The file as the next start would find it.
  std::ifstream in(fs::path(dataDir_) / PlayerPrefsManager::userDataKey, std::ios::binary);
  if (!in) {
    // Saved at start-up already: a missing record is lost progress.
    why = "there is no saved record";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  UserData read;
  UserData::ReadResult r = UserData::FromJson(text.str(), read);
  if (!r.ok || !r.badMembers.empty()) {
    why = "the saved record is unreadable: " + (r.ok ? "bad member " + r.badMembers.front() : r.problem);
    return false;
  }
  for (const auto& e : fs::directory_iterator(dataDir_))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) {
      why = "the game found its record unreadable and kept it aside: " + e.path().string();
      return false;
    }
  ++recordChecks_;
  return true;
}

bool Monkey::Fail(const std::string& what) {
  std::fprintf(stderr, "soak: FAULT after %ld actions (seed %llu, last action: %s): %s\n", actions_,
               static_cast<unsigned long long>(o_.seed), lastAction_.c_str(), what.c_str());
  std::string shot = dataDir_ + "/soak-fault.png";
  if (game_ && D().Shot(shot).empty()) std::fprintf(stderr, "soak: the screen then: %s\n", shot.c_str());
  return false;
}

int Monkey::Run() {
  Log::Sink previous = Log::SetSink([this](LogLevel level, std::string_view text) {
    std::string line(text);
    // The map traces the saved level at error level by design.
    if (line.rfind("level---------------------->", 0) == 0) return;
    if (level == LogLevel::Error) {
      if (errors_[line]++ == 0) std::fprintf(stderr, "soak: error line at action %ld: %s\n", actions_, line.c_str());
    } else if (level == LogLevel::Warning) {
      ++warnings_[line];
    }
  });
  int w = o_.width, h = o_.height;
  if (w == 0) {
    static const int sizes[][2] = {{540, 960}, {1080, 1920}, {1080, 2340}};
    const int* s = sizes[o_.seed % 3];
    w = s[0], h = s[1];
  }
  std::printf("soak: seed %llu, window %dx%d, %.0f s%s, data folder %s\n", static_cast<unsigned long long>(o_.seed), w,
              h, o_.seconds,
              o_.maxActions > 0 ? (", at most " + std::to_string(o_.maxActions) + " actions").c_str() : "",
              dataDir_.c_str());
  std::fflush(stdout);

  std::string platform = o_.platform;
  if (platform.empty()) {
    static const char* platforms[] = {"desktop", "android", "ios"};
    platform = platforms[(o_.seed / 3) % 3];
  }
  phone_ = platform != "desktop";
  if (phone_) {
    RuntimePlatform p = platform == "android" ? RuntimePlatform::Android : RuntimePlatform::IPhonePlayer;
    // As --platform: the simulated publisher SDK stands in for the phone's.
    harnessOptions_.beforeBoot = [p] {
      Application::SetPlatformOverride(p);
      Platform::SetPhoneFactory(GameApp::SimulatedPhoneSdk);
    };
  }
  std::printf("soak: platform %s\n", platform.c_str());
  harnessOptions_.dataDir = dataDir_;
  harnessOptions_.width = w;
  harnessOptions_.height = h;
  game_ = std::make_unique<test::GameHarness>(harnessOptions_);
  bool ok = true;
  std::string why;
  auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  if (!game_->ToMap()) {
    ok = Fail("the game did not reach the map from the loading screen; open: " + OpenViews());
  }
  int sinceCheck = 0;
  while (ok && elapsed() < o_.seconds && (o_.maxActions < 0 || actions_ < o_.maxActions)) {
    Step();
    ++actions_;
    heartbeat = actions_;
    NoteScreens();
    if (o_.trace)
      std::printf("%ld %.2f %s -> %s\n", actions_, playedBefore_ + Time::time, lastAction_.c_str(),
                  OpenViews().c_str());
    if (D().App().QuitRequested() && !Restart(why)) {
      ok = Fail(why);
      break;
    }
    if (++sinceCheck >= kCheckEvery && stay_ == 0) {
      sinceCheck = 0;
      if (!ReturnToMap(why) || !RecordReadable(why)) ok = Fail(why);
    }
  }
  if (ok && (!ReturnToMap(why) || !RecordReadable(why))) ok = Fail(why);
  double seconds = elapsed(), played = playedBefore_ + Time::time;

  // As the game ends for a player: the last changes are written, then everything goes.
  if (game_) GameApp::Shutdown();
  game_.reset();
  Log::SetSink(std::move(previous));
  done = true;
#if VZ_SOAK_LSAN
  // Whatever the game still holds unreachable now has leaked; the report comes above the
  // summary, and the run fails.
  if (__lsan_do_recoverable_leak_check() != 0) {
    std::fprintf(stderr, "soak: FAULT: the game leaked memory (the report above)\n");
    ok = false;
  }
#endif

  // The record as the next start would find it, read with the game's own reader.
  if (ok && !RecordReadable(why)) {
    std::fprintf(stderr, "soak: FAULT: at the end: %s\n", why.c_str());
    ok = false;
  }

  std::printf("soak: %ld actions in %.1f s (%.0f s of game time)\n", actions_, seconds, played);
  std::printf("actions:");
  for (int a = 0; a < static_cast<int>(Act::Count); ++a) std::printf(" %s %ld", ActName(static_cast<Act>(a)), acts_[a]);
  std::printf("\nscreens opened:");
  for (const auto& [name, type] : EnumNames<ViewType>::entries)
    std::printf(" %s %ld", std::string(name).c_str(), visits_[std::string(name)]);
  std::printf(
      "\nmap checks: %ld passed (at most %d back or close presses needed); record checks: %ld readable; "
      "the game ended and started again %ld times\n",
      mapChecks_, mostPresses_, recordChecks_, restarts_);
  long errorCount = 0, warningCount = 0;
  for (auto& [line, n] : errors_) errorCount += n;
  for (auto& [line, n] : warnings_) warningCount += n;
  std::printf("log: %ld error lines (%zu distinct), %ld warnings (%zu distinct)\n", errorCount, errors_.size(),
              warningCount, warnings_.size());
  for (auto& [line, n] : warnings_) std::printf("  warning x%ld: %s\n", n, line.c_str());
  std::printf("soak: %s (seed %llu)\n", ok ? "ok" : "FAILED", static_cast<unsigned long long>(o_.seed));
  return ok ? 0 : 1;
}

}  // namespace vz::soak

int main(int argc, char** argv) {
  using namespace vz::soak;
  Options o;
  std::string error;
  if (!ParseArgs(argc, argv, o, error)) {
    std::fprintf(stderr,
                 "vz_soak: %s\nusage: vz_soak [--seed N] [--minutes M | --seconds S] [--actions N] "
                 "[--window WxH] [--platform desktop|android|ios] [--keep] [--trace]\n",
                 error.c_str());
    return 2;
  }
  std::string tmpl = (fs::temp_directory_path() / "vazurur-soak-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("vz_soak: cannot make a data folder");
    return 2;
  }
  int code;
  {
    Monkey monkey(o, tmpl);
    // A hang inside one action (an endless loop in the game) would never reach a check.
    std::thread watchdog([&] {
      long last = -1;
      auto since = Clock::now();
      while (!monkey.done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        long now = monkey.heartbeat;
        if (now != last) last = now, since = Clock::now();
        if (Clock::now() - since > std::chrono::seconds(kWatchdogSeconds)) {
          std::fprintf(stderr, "soak: FAULT: action %ld has run for %d s: the game hangs (seed %llu)\n", now + 1,
                       kWatchdogSeconds, static_cast<unsigned long long>(o.seed));
          std::_Exit(1);
        }
      }
    });
    code = monkey.Run();
    monkey.done = true;
    watchdog.join();
  }
  if (code == 0 && !o.keep) {
    std::error_code ec;
    fs::remove_all(tmpl, ec);
  } else {
    std::printf("soak: the data folder is kept: %s\n", tmpl.c_str());
  }
  return code;
}
