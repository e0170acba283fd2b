#pragma once

#include <string>

#include "engine/foundation/Math.h"

namespace vz {

/// What the application hands the modules below it: set when it starts (and when the
/// window resizes), restored to these defaults when it ends. The modules read them here
/// and never reach up to the application.
struct AppSettings {
  /// The folder assets load from, ending in "/"; empty before an application has one.
  static inline std::string assetRoot;
  /// The folder the key-value store writes to, ending in "/"; empty before one is set.
  static inline std::string dataDir;
  /// Base address of the content server newer hot-fix files come from; empty: none.
  static inline std::string contentServer;
  /// Size of the screen (the window's drawable area) in pixels.
  static inline Vec2 screenSize{1080, 1920};
  /// No window and no audio device: sounds follow game time instead of the clock.
  static inline bool headless = true;

  static void Restore() {
    assetRoot.clear();
    dataDir.clear();
    contentServer.clear();
    screenSize = {1080, 1920};
    headless = true;
  }
};

}  // namespace vz
