#pragma once
// Shared test support: fresh process state, a headless application, temporary folders.

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"

namespace vz::test {

/// A headless application with the game's start-up run, and a driver for it. Every
/// service starts from a fresh state, and is reset again when the harness goes.
class Harness {
 public:
  struct Options {
    bool installGame = true;  ///< run the game's start-up registrations
    bool boot = false;        ///< also create the first scene, so the game boots as it does for a player
    std::string dataDir;      ///< empty: a fresh temporary folder
    std::string assetsDir;    ///< empty: the build's assets
    int width = 540, height = 960;
    bool showColliders = false;  ///< as --show-colliders
    /// A real window and renderer, on the video driver the test environment names (dummy).
    bool windowed = false;
  };
  Harness();
  explicit Harness(Options options);
  ~Harness();

  Application& App() { return *app_; }
  Driver& Drive() { return *driver_; }
  void Wait(double seconds) { driver_->Wait(seconds); }
  void Frames(int n) { driver_->Frames(n); }
  const std::string& DataDir() const { return dataDir_; }

 private:
  std::string dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<Application> app_;
  std::unique_ptr<Driver> driver_;
};

/// A new empty folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

/// Clears the static state of every engine and game service.
void ResetProcessState();

}  // namespace vz::test
