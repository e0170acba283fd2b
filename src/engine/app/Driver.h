#pragma once
// Driver: plays the game from outside, for scripts (--script) and in-process tests.
// Coordinates are canvas units, 1080 wide, origin at the top-left, y down.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/Math.h"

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
  Vec2 ScreenToCanvas(Vec2 screen) const;
  /// Press and release at the centre of the first shown node named `name` that catches
  /// touches (depth-first over the UI); false when there is none.
  bool Tap(const std::string& name);
  /// Press on the node, wait `seconds`, release; false when there is none.
  bool Hold(const std::string& name, double seconds);
  /// Press at the centre of the node, as Tap finds it, and keep holding; false when there is none.
  bool PressOn(const std::string& name);
  /// Moves the held pointer by `delta` canvas units over `seconds` of game time, a step
  /// each frame (at least one); false when no pointer is held.
  bool Drag(Vec2 delta, double seconds);
  /// Runs frames until a shown node named `name` catches touches, for at most `seconds`
  /// of game time; false when it never did.
  bool WaitFor(const std::string& name, double seconds);
  /// Where `name` would be tapped, in canvas units; false when there is none.
  bool FindTapPoint(const std::string& name, Vec2& canvas) const;
  /// One press of the back key (Esc, the phone's back button): down and up, and a frame.
  void Back();
  /// Saves the current frame as PNG; an error message or "".
  std::string Shot(const std::string& path);

  /// Runs a script file; returns the exit code (3 for a failed line, with the message on
  /// stderr naming the line).
  int RunScript(const std::string& path);
  /// Runs one script line; returns an error message or an empty string.
  std::string RunLine(std::string_view line);

  /// Adds (or replaces) a verb; the UI layer adds tap, hold, shot and expect-view.
  static void RegisterVerb(const std::string& name, Verb verb);

 private:
  Application& app_;
};

/// Splits a line into words; "#" starts a comment; double quotes group words. A quote
/// left open empties the words and, when `error` is given, says so there.
std::vector<std::string> SplitScriptLine(std::string_view line, std::string* error = nullptr);

}  // namespace vz
