#pragma once
// Application: the window (or none, headless), the frame loop and its phases.
//
// One frame, in order:
//   input  -> first-frame calls (Start) -> updates -> delayed steps -> physics
//   -> tweens and animations -> late work (LateUpdate, view sorting) -> destroys -> render
// Asset callbacks and network answers (the HTTP poll) are delivered in the Early phase,
// before the updates. What the modules below need of the application (asset root, data
// folder, screen size, headless) is pushed down into AppSettings, never read up from here.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/render/KeptFrame.h"

struct SDL_Window;
struct SDL_Renderer;

namespace vz {

enum class RuntimePlatform { Android, IPhonePlayer, Other };

struct AppConfig {
  bool headless = false;
  std::string assetsDir;   ///< empty: the assets folder next to the executable
  std::string dataDir;     ///< empty: the platform's per-user folder for the game
  std::string scriptFile;  ///< empty: no script
  std::optional<uint64_t> seed;
  int width = 540;
  int height = 960;
  std::string title = "Vazurur";
  /// The window's icon, a picture under the asset root; empty: none.
  std::string icon = "Icons/vazurur-128.png";
  bool help = false;           ///< --help or -h: print the usage and end
  bool showColliders = false;  ///< --show-colliders: outline every box collider (developer aid)
  /// Runs the desktop build as if on this phone platform (a simulated publisher SDK
  /// stands in for the real one); nullopt: the platform it really runs on.
  std::optional<RuntimePlatform> platform;
  /// Where newer hot-fix files may be fetched from ("https://..."); empty: none.
  std::string contentServer;
  /// --bench-report FILE: where the run's figures for the benchmarks go; empty: none.
  std::string benchReport;
};

enum class FramePhase { Early, Physics, Animation, Late, EndOfFrame, Render };

class Application {
 public:
  /// Fixed step of headless runs, in seconds.
  static constexpr float kHeadlessStep = 1.0f / 60.0f;

  explicit Application(AppConfig config);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The running application; null before one is made.
  static Application* Current();

  /// Opens the window (unless headless) and seeds the random source. False with a message
  /// on failure.
  bool Init(std::string* error);
  /// Runs the script if there is one, else frames until Quit. Returns the exit code.
  int Run();
  /// Runs one frame: a fixed 1/60 s headless, the measured time in a window.
  void Frame();
  /// Runs one frame advancing game time by exactly `deltaSeconds`.
  void FrameWithDelta(float deltaSeconds);

  /// The player switched away (window minimised or unfocused, app in the background):
  /// game time stands still and every playing sound is held silent until they return
  /// (AudioSystem::SetSuspended). Listeners hear each change once.
  void SetAway(bool away);
  bool Away() const { return away_; }
  /// Runs `listener(away)` on every change of Away. Returns an id for removal.
  int AddAwayListener(std::function<void(bool away)> listener);
  void RemoveAwayListener(int id);

  /// Ends the run after the current frame with this exit code.
  void Quit(int exitCode = 0);
  bool QuitRequested() const { return quit_; }
  int ExitCode() const { return exitCode_; }

  const AppConfig& Config() const { return config_; }
  bool IsHeadless() const { return config_.headless; }
  /// The folder assets are loaded from, ending in "/".
  const std::string& AssetRoot() const { return assetRoot_; }
  /// The folder the key-value store writes to, ending in "/".
  const std::string& DataDir() const { return dataDir_; }
  /// Size of the screen (the window's drawable area) in pixels.
  Vec2 ScreenSize() const { return screen_; }
  /// Changes the screen size (a resized window; tests of the canvas rules).
  void SetScreenSize(Vec2 pixels);

  /// The window's first picture waits for the first screen: until FirstScreenReady (or
  /// kFirstScreenFrameLimit frames) frames are neither drawn nor presented nor paced, so
  /// the boot's steps, each waiting a frame for what it asked for, run back to back.
  void WaitForFirstScreen();
  void FirstScreenReady();
  static constexpr long long kFirstScreenFrameLimit = 120;
  /// Frames drawn and presented in the window so far.
  int PresentedFrames() const { return presentedFrames_; }

  /// Runs `hook` every frame in `phase`, in the order added. Returns an id for removal.
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

  static RuntimePlatform Platform();
  /// Pretends to run on another platform (tests); nullopt restores the real one.
  static void SetPlatformOverride(std::optional<RuntimePlatform> platform);
  /// Opens a web page in the system browser. Only addresses the game holds as settings
  /// are ever passed here. Headless runs only log the request.
  static bool OpenURL(const std::string& url);
  /// Every address OpenURL was asked for (tests read it).
  static const std::vector<std::string>& OpenedURLs();

  SDL_Window* Window() const { return window_; }
  /// Pixel size of the icon the window was given; zero without a window or an icon, and
  /// until the first frame is presented (the icon waits for it).
  Vec2 WindowIconSize() const { return iconSize_; }
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  /// Hands the folders, the screen size and the headless flag down to the modules.
  void PushSettings() const;
  void PumpEvents();
  void RunHooks(FramePhase phase);
  void PaceFrame();
  /// Gives the window the configured icon; a missing one is a warning, not a failure.
  void SetWindowIcon();
  bool iconPending_ = false;  ///< the icon is given after the first present

  AppConfig config_;
  std::string assetRoot_;
  std::string dataDir_;
  Vec2 screen_;
  Vec2 iconSize_;
  bool quit_ = false;
  bool away_ = false;
  std::vector<std::pair<int, std::function<void(bool)>>> awayListeners_;
  int nextAwayListener_ = 1;
  int exitCode_ = 0;
  bool sdlStarted_ = false;
  int dataLock_ = -1;  ///< the data folder's advisory lock, held for the whole run
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  KeptFrame kept_;  // the window's frame, redrawn where it changed
  uint64_t lastCounter_ = 0;
  bool waitingForFirstScreen_ = false;
  int presentedFrames_ = 0;
  /// True while the first picture still waits for the first screen.
  bool HoldingFirstPicture() const;
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
};

}  // namespace vz
