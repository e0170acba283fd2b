#pragma once
// The game's composition root: what runs at application start, before the first scene's
// components, and the reset of every process-wide service between in-process test runs.

#include <memory>

namespace vz {

class Application;
class CommonSDK;

class GameApp {
 public:
  /// Start-up registrations, before any component of the first scene runs. Call once
  /// after Application::Init.
  static void Install(Application& app);
  /// The first scene: the node with the boot component and the build switches.
  static void CreateFirstScene();
  /// What must happen when the game ends however it ends short of a kill (quit, the
  /// window's close button, SIGINT, SIGTERM, SIGHUP): the record's last changes are written.
  static void Shutdown();
  /// A desktop run as a phone (--platform, and the soak's phone runs): the publisher binding
  /// over the simulated SDK, which starts after a second, fetches its A/B configuration,
  /// answers the settings jump and puts its developer panel over the game.
  static std::unique_ptr<CommonSDK> SimulatedPhoneSdk();
  /// Clears the static state of every service. Test harness only.
  static void ResetForTests();
};

}  // namespace vz
