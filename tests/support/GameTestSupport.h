#pragma once
// The whole game booted headless, as a player starts it, over an asset folder that
// mirrors the build's assets and lets a test add view templates of its own (stand-ins
// for levels that do not exist yet, for example).

#include <functional>
#include <memory>
#include <string>

#include "support/TestSupport.h"
#include "ui/ViewType.h"

namespace vz::test {

class GameHarness {
 public:
  struct Options {
    std::string dataDir;  ///< empty: a fresh folder owned by the harness
    int width = 540, height = 960;
    bool showColliders = false;  ///< as --show-colliders
    bool windowed = false;       ///< a real window on the test environment's video driver
    /// Called after the start-up registrations, before the first frame.
    std::function<void()> beforeBoot;
  };
  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();

  Harness& H() { return *harness_; }
  Driver& Drive() { return harness_->Drive(); }
  void Wait(double s) { harness_->Wait(s); }
  void Frames(int n) { harness_->Frames(n); }
  /// Runs frames until `done` holds or `seconds` of game time pass; true if it held.
  bool WaitUntil(const std::function<bool()>& done, double seconds);
  /// Boots through the loading screen and its start button to the map.
  bool ToMap();
  bool Tap(const std::string& node) { return Drive().Tap(node); }
  /// The script verbs `press NAME`, `drag DX DY S` and `wait-for NAME S`, in-process.
  bool Press(const std::string& node) { return Drive().PressOn(node); }
  bool Drag(Vec2 delta, double seconds) { return Drive().Drag(delta, seconds); }
  bool WaitFor(const std::string& node, double seconds) { return Drive().WaitFor(node, seconds); }
  void Release() { Drive().Release(); }
  /// The script verb `back`: one press of the back key.
  void Back() { Drive().Back(); }
  bool IsOpen(ViewType t) const;
  /// Saves the frame as <VZ_SHOT_DIR>/<name>.png when that variable is set, for a look by eye.
  void MaybeShot(const std::string& name);
  const std::string& DataDir() const { return dataDir_; }
  /// The test's own asset folder (links into the build's assets).
  const std::string& AssetsDir() const { return assets_.Path(); }
  /// Writes a view template into the test's asset folder (the real one stays untouched).
  void WriteView(ViewType type, const std::string& json) const;

 private:
  TempDir assets_;
  std::unique_ptr<TempDir> ownData_;
  std::string dataDir_;
  std::unique_ptr<Harness> harness_;
};

/// The remark of the end tips while they are up, else "".
std::string EndTipsRemark();
/// How often `name` was asked of the audio manager so far.
int SoundCount(const std::string& name);

}  // namespace vz::test
