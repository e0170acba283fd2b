#include "engine/app/Application.h"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/app/Driver.h"
#include "engine/assets/Assets.h"
#include "engine/assets/HttpClient.h"
#include "engine/audio/AudioSystem.h"
#include "engine/foundation/AppSettings.h"
#include "engine/foundation/BenchReport.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenManager.h"

namespace vz {
namespace {
Application* g_current = nullptr;
std::optional<RuntimePlatform> g_platformOverride;
std::vector<std::string> g_openedUrls;
volatile std::sig_atomic_t g_signalled = 0;

void OnSignal(int) { g_signalled = 1; }

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// The per-user folder the game saves in. On desktop Linux it follows the XDG rules, which
// SDL does not quite: an empty or relative XDG_DATA_HOME is to be ignored (SDL would save
// under "/Vazurur" or a folder relative to wherever the game was started).
std::string UserDataFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    if (home && home[0] == '/') base = std::string(home) + "/.local/share";
  }
  if (!base.empty()) return WithSlash(base) + "Vazurur/Vazurur/";
#endif
  char* pref = SDL_GetPrefPath("Vazurur", "Vazurur");
  std::string dir = WithSlash(pref ? pref : "./save");
  SDL_free(pref);
  return dir;
}
}  // namespace

Application::Application(AppConfig config) : config_(std::move(config)) {
  screen_ = {static_cast<float>(config_.width), static_cast<float>(config_.height)};
  g_current = this;
  PushSettings();
}

Application::~Application() {
  if (!BenchReport::Close()) Log::Error("cannot write the bench report " + config_.benchReport);
  Scene::Get().Clear(true);
  if (away_) AudioSystem::SetSuspended(false);  // the next application starts audible
  PhysicsWorld::ResetForTests();
  Input::Reset();
  EventSystem::Reset();
  Assets::ResetForTests();
  GlyphCache::ResetForTests();
  TweenManager::ResetForTests();
  SkeletonGraphic::ResetForTests();
  ParticleSystem::ResetForTests();
  Renderer::ReleaseOffscreen();
  if (renderer_) {
    kept_.Release();
    Texture::ReleaseFor(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (dataLock_ >= 0) ::close(dataLock_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (g_current == this) {
    g_current = nullptr;
    AppSettings::Restore();
  }
}

void Application::PushSettings() const {
  AppSettings::assetRoot = assetRoot_;
  AppSettings::dataDir = dataDir_;
  AppSettings::contentServer = config_.contentServer;
  AppSettings::screenSize = screen_;
  AppSettings::headless = config_.headless;
}

Application* Application::Current() { return g_current; }

bool Application::Init(std::string* error) {
  if (!config_.benchReport.empty()) BenchReport::Open(config_.benchReport);
  if (config_.seed) Random::Seed(*config_.seed);
  if (config_.platform) SetPlatformOverride(config_.platform);
  Time::deltaTime = 0;
  Time::time = 0;
  Time::frameCount = 0;

  if (!config_.assetsDir.empty()) {
    assetRoot_ = WithSlash(config_.assetsDir);
  } else {
    char* base = SDL_GetBasePath();
    assetRoot_ = WithSlash(std::string(base ? base : "./") + "assets");
    SDL_free(base);
  }
  if (!config_.dataDir.empty()) {
    dataDir_ = WithSlash(config_.dataDir);
  } else {
    dataDir_ = UserDataFolder();
  }
  PushSettings();
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) {
    if (error) *error = "cannot create the data folder " + dataDir_ + ": " + ec.message();
    return false;
  }
  // One game per data folder: a second one would write over the first one's progress.
  // The lock is advisory, on the folder itself (no file is left behind), and goes with
  // the process however it ends.
  dataLock_ = ::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dataLock_ < 0 || ::flock(dataLock_, LOCK_EX | LOCK_NB) != 0) {
    bool taken = errno == EWOULDBLOCK;
    if (error)
      *error = taken ? "another Vazurur is already running on the data folder " + dataDir_
                     : "cannot lock the data folder " + dataDir_ + ": " + std::strerror(errno);
    return false;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGHUP, OnSignal);

  if (config_.headless) return true;

  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The phone's back button reaches the game as a key instead of ending the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // Without a display SDL falls back to drivers that draw nowhere; a game nobody can see
  // must not run unasked. Asking for one by SDL_VIDEODRIVER still works.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string driverName = driver ? driver : "";
  if ((driverName == "offscreen" || driverName == "dummy") && !(asked && driverName == asked)) {
    if (error) *error = "no display to open the window on (use --headless to run without one)";
    return false;
  }
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                             config_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  // Decoding the icon is not needed for the first picture: it follows right after it.
  iconPending_ = true;
  // A GPU renderer gets draws in batches (consecutive copies of one texture in one call)
  // even when SDL_RENDER_DRIVER names it, where SDL stops batching in case the program
  // makes GL calls of its own: the game makes none. SDL_RENDER_BATCHING still decides.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    if (error) *error = std::string("cannot create the renderer: ") + SDL_GetError();
    return false;
  }
  // Untextured shapes (masks, tints) carry their transparency in the vertex colours.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) BenchReport::Note("renderer", info.name);
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void Application::SetWindowIcon() {
  if (config_.icon.empty()) return;
  std::string path = assetRoot_ + config_.icon;
  SDL_Surface* icon = ImageLibrary::Load(path.c_str());
  if (!icon) {
    Log::Warning("window icon: cannot load " + path + ": " + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);  // the window keeps its own copy
  iconSize_ = {static_cast<float>(icon->w), static_cast<float>(icon->h)};
  SDL_FreeSurface(icon);
}

int Application::Run() {
  if (!config_.scriptFile.empty()) {
    Driver driver(*this);
    int code = driver.RunScript(config_.scriptFile);
    return quit_ && exitCode_ != 0 ? exitCode_ : code;
  }
  while (!quit_) Frame();
  return exitCode_;
}

void Application::Frame() {
  if (config_.headless) {
    FrameWithDelta(kHeadlessStep);
    return;
  }
  uint64_t now = SDL_GetPerformanceCounter();
  double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  // A long stall (a dragged window, a breakpoint) must not fast-forward the game.
  FrameWithDelta(static_cast<float>(std::clamp(dt, 0.0, 0.1)));
  if (!HoldingFirstPicture()) PaceFrame();
}

void Application::WaitForFirstScreen() {
  if (presentedFrames_ == 0) waitingForFirstScreen_ = true;
}

void Application::FirstScreenReady() { waitingForFirstScreen_ = false; }

bool Application::HoldingFirstPicture() const {
  // Bounded, so a boot that never shows a screen still draws and does not spin.
  return waitingForFirstScreen_ && Time::frameCount < kFirstScreenFrameLimit;
}

void Application::SetAway(bool away) {
  if (away == away_) return;
  away_ = away;
  // Music and sounds hold where they are, and only those resume on return.
  AudioSystem::SetSuspended(away);
  // The next frame's time counts from the return, not from the last frame while away.
  if (!away && !config_.headless) lastCounter_ = SDL_GetPerformanceCounter();
  auto listeners = awayListeners_;  // a listener may remove itself
  for (auto& [id, listener] : listeners)
    if (listener) listener(away);
}

int Application::AddAwayListener(std::function<void(bool)> listener) {
  awayListeners_.emplace_back(nextAwayListener_, std::move(listener));
  return nextAwayListener_++;
}

void Application::RemoveAwayListener(int id) {
  std::erase_if(awayListeners_, [id](const auto& l) { return l.first == id; });
}

void Application::FrameWithDelta(float dt) {
  // Away, the frames go on (events, drawing) but nothing in the game moves or counts down.
  if (away_) dt = 0;
  BenchReport::FrameBegin();
  Time::deltaTime = dt;
  Time::time += dt;
  ++Time::frameCount;
  Scene& scene = Scene::Get();

  PumpEvents();
  Input::BeginFrame();
  EventSystem::Process();
  Assets::DeliverPending();
  HttpClient::Poll();  // network answers arrive with the asset callbacks, before the updates
  RunHooks(FramePhase::Early);
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunDelayedSteps();
  PhysicsWorld::Step(dt);
  RunHooks(FramePhase::Physics);
  TweenManager::Update(dt);
  SkeletonGraphic::UpdateAll(dt);  // completion and event listeners run here
  ParticleSystem::UpdateAll(dt);   // a stopped one-shot effect may destroy its node here
  RunHooks(FramePhase::Animation);
  scene.RunLateUpdates();
  RunHooks(FramePhase::Late);  // view sorting reads the frame's final state
  RunHooks(FramePhase::EndOfFrame);
  scene.FlushDestroys();
  TweenManager::StartPending();  // made after the tween pass: drawn at their start already
  RunHooks(FramePhase::Render);
  if (renderer_ && !HoldingFirstPicture()) {
    // The first frame's pictures are kept on disk for the next start's first frame.
    bool first = presentedFrames_ == 0;
    RasterCache::SetActive(first);
    GlyphCache::SetActive(first);
    // The first picture goes straight onto the screen: there is nothing before it to keep
    // it for, and the kept frame's texture is made by the next frame, after the player
    // sees something.
    Renderer::DrawFrame(renderer_, screen_, first ? nullptr : &kept_);
    RasterCache::SetActive(false);
    GlyphCache::SetActive(false);
    if (first)
      SDL_RenderPresent(renderer_);
    else
      kept_.Present(renderer_);
    // The player sees the frame now: the icon and the kept glyphs after it are not in the
    // start-up figure (the icon's decoder alone is 2.5 ms of libraries opened).
    BenchReport::Presented();
    ++presentedFrames_;
    waitingForFirstScreen_ = false;
    if (iconPending_) {
      iconPending_ = false;
      SetWindowIcon();
    }
    // The glyphs it drew are kept for the next start's first frame, after the player sees it.
    if (first) GlyphCache::Write();
  }
  BenchReport::FrameEnd(renderer_ != nullptr);
  if (g_signalled) Quit(0);
}

void Application::PaceFrame() {
  // Away, nothing moves: a few frames a second keep the window drawn and notice the
  // return, without spending the battery on frames nobody watches.
  constexpr double kAwayFrameRate = 10;
  double rate = Time::targetFrameRate;
  if (away_ && (rate <= 0 || rate > kAwayFrameRate)) rate = kAwayFrameRate;
  if (rate <= 0) return;
  double budget = 1.0 / rate;
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) /
                 static_cast<double>(SDL_GetPerformanceFrequency());
  if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000.0));
}

void Application::PumpEvents() {
  if (!sdlStarted_) return;
  SDL_Event e;
  auto toScreen = [this](float x, float y) { return Vec2{x, screen_.y - y}; };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Quit(0);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (config_.scriptFile.empty()) SetAway(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (config_.scriptFile.empty()) SetAway(false);
        break;
      case SDL_WINDOWEVENT:
        // A script run is driven by its own `focus` verb, not by where the desktop's focus is.
        if (config_.scriptFile.empty()) {
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetAway(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
            SetAway(false);
        }
        // A window shown again, uncovered or resized may have a new surface: the frame
        // kept on it is drawn whole.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          kept_.Invalidate();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
          int w = 0, h = 0;
          SDL_GetRendererOutputSize(renderer_, &w, &h);
          SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        kept_.Invalidate();  // its pixels are gone: the next frame draws everything
        break;
      case SDL_RENDER_DEVICE_RESET:
        kept_.Release();  // its texture is gone too; the next frame makes a new one
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          KeyAction action = e.type == SDL_KEYUP ? KeyAction::Up : e.key.repeat ? KeyAction::Repeat : KeyAction::Down;
          Input::QueueKey(Key::Back, action);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        if (e.button.which == SDL_TOUCH_MOUSEID || Input::TouchActive()) break;
        // Window coordinates to drawable pixels (they differ on high-density screens).
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        float sx = screen_.x / static_cast<float>(ww), sy = screen_.y / static_cast<float>(wh);
        if (e.type == SDL_MOUSEMOTION) {
          Input::Queue(PointerAction::Move, toScreen(e.motion.x * sx, e.motion.y * sy));
        } else if (e.button.button == SDL_BUTTON_LEFT) {
          Input::Queue(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
                       toScreen(e.button.x * sx, e.button.y * sy));
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vec2 p = toScreen(e.tfinger.x * screen_.x, e.tfinger.y * screen_.y);
        PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Press
                               : e.type == SDL_FINGERUP ? PointerAction::Release
                                                        : PointerAction::Move;
        Input::QueueTouch(static_cast<int64_t>(e.tfinger.fingerId), action, p);
        break;
      }
      default:
        break;
    }
  }
}

void Application::SetScreenSize(Vec2 pixels) {
  screen_ = pixels;
  AppSettings::screenSize = pixels;
}

void Application::Quit(int exitCode) {
  if (!quit_) exitCode_ = exitCode;
  quit_ = true;
}

int Application::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void Application::RemoveFrameHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Application::RunHooks(FramePhase phase) {
  // A hook may add or remove hooks; run the ones that stood when the phase began.
  std::vector<int> ids;
  for (auto& h : hooks_)
    if (h.phase == phase) ids.push_back(h.id);
  for (int id : ids) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (it == hooks_.end()) continue;
    auto fn = it->fn;  // the hook may remove itself
    fn();
  }
}

RuntimePlatform Application::Platform() {
  if (g_platformOverride) return *g_platformOverride;
  std::string name = SDL_GetPlatform();
  if (name == "Android") return RuntimePlatform::Android;
  if (name == "iOS") return RuntimePlatform::IPhonePlayer;
  return RuntimePlatform::Other;
}

void Application::SetPlatformOverride(std::optional<RuntimePlatform> platform) { g_platformOverride = platform; }

bool Application::OpenURL(const std::string& url) {
  g_openedUrls.push_back(url);
  Log::Info("open url: " + url);
  if (!g_current || g_current->IsHeadless()) return true;
  return SDL_OpenURL(url.c_str()) == 0;
}

const std::vector<std::string>& Application::OpenedURLs() { return g_openedUrls; }

}  // namespace vz
