#pragma once

namespace vz {

/// Game time, advanced once per frame by the application.
struct Time {
  /// Seconds the current frame advances the game: 1/60 in headless runs.
  static inline float deltaTime = 0;
  /// Seconds of game time since start, at the beginning of the current frame.
  static inline double time = 0;
  /// Frames begun since start.
  static inline long long frameCount = 0;
  /// Frames per second the window paces itself to.
  static inline int targetFrameRate = 60;
};

}  // namespace vz
