#pragma once
// Driver: plays the game from outside, for scripts (--script) and in-process tests.
// Coordinates are canvas units, 1080 wide, origin at the top-left, y down.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace vz {

class Application;

class Driver {
 public:
  /// A script verb: gets the driver and the words after the verb; returns an error
  /// message, or an empty string when it went well.
  using Verb = std::function<std::string(Driver&, const std::vector<std::string>& args)>;

  explicit Driver(Application& app);

  Application& App() { return app_; }

  /// Runs frames for `seconds` of game time (whole frames, at least the time asked for).
  void Wait(double seconds);
  void Frames(int count);
  void Press(Vec2 canvas);
  void Move(Vec2 canvas);
  void Release();
  Vec2 CanvasToScreen(Vec2 canvas) const;

  /// Runs a script file; returns the exit code (3 for a failed line, with the message on
  /// stderr naming the line).
  int RunScript(const std::string& path);
  /// Runs one script line; returns an error message or an empty string.
  std::string RunLine(std::string_view line);

  /// Adds (or replaces) a verb; the UI layer adds tap, hold, shot and expect-view.
  static void RegisterVerb(const std::string& name, Verb verb);
  /// How canvas units map to screen pixels (origin bottom-left); the UI layer installs the
  /// canvas's own mapping. The default matches the width to 1080.
  static void SetCanvasMapping(std::function<Vec2(Vec2 canvasTopLeft)> toScreen);

 private:
  Application& app_;
};

/// Splits a line into words; "#" starts a comment; double quotes group words.
std::vector<std::string> SplitScriptLine(std::string_view line);

}  // namespace vz
