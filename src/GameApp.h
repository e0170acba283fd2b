#pragma once
// The game's composition root: what runs at application start, before the first scene's
// components, and the reset of every process-wide service between in-process test runs.

namespace vz {

class Application;

class GameApp {
 public:
  /// Start-up registrations, then the first scene. Call once after Application::Init.
  static void Install(Application& app);
  /// Clears the static state of every service. Test harness only.
  static void ResetForTests();
};

}  // namespace vz
