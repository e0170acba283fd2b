/*
 * Plays a text script against the running game. A line is split into words, the first word picks a
 * verb from a table shared by all drivers, and the verb queues input and runs frames on the
 * application. Queued input needs a frame to be played, which is why Press, Move, Release and Back
 * each run one after queueing. Verbs answer with an empty string on success or a message, which
 * RunScript prints before ending with exit code 3. Durations are counted in fixed frames when
 * headless and by game time in a window.
 */
#include "engine/app/Driver.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "engine/app/Application.h"
#include "engine/foundation/BenchReport.h"
#include "engine/foundation/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {

// Built on first use, so a verb can be registered during static initialisation, before main has
// started.
std::map<std::string, Driver::Verb>& Verbs() {
  static std::map<std::string, Driver::Verb> verbs;
  return verbs;
}

// Scale of the first shown canvas: script coordinates are that canvas's units.
float CanvasScale(const Application& app) {
  // Zero means no canvas has been met yet; the walk goes on, but later canvases no longer change
  // the scale.
  float scale = 0;
  Renderer::Walk([&](const Renderer::Visit& v) {
    if (scale == 0) scale = v.canvas->ScaleFactor();
  });
  // With no canvas shown, the screen width decides: 540 pixels give a scale of 0.5.
  return scale > 0 ? scale : app.ScreenSize().x / 1080.0f;
}

// The whole text must be the number, so "1.5s" fails. from_chars accepts "inf" and "nan", hence
// the isfinite test. After a failure `out` may have been written and must not be used.
bool ParseNumber(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Longest stretch of game time one line may ask for: over eleven days, which scripts use to
// mean "until the game is stopped". More is a typo, and a frame count past int's range
// cannot be played at all.
constexpr double kMaxLineSeconds = 1e6;

// A number of seconds for `verb`, or why the text is not one.
std::string ParseSeconds(const std::string& s, const char* verb, double& out) {
  if (!ParseNumber(s, out) || out < 0) return std::string(verb) + ": not a number of seconds: " + s;
  if (out > kMaxLineSeconds)
    return std::string(verb) + ": at most " + std::to_string(static_cast<int>(kMaxLineSeconds)) + " seconds: " + s;
  return {};
}

// Headless frames that cover `seconds` of game time (whole frames, at least the time asked
// for), saturating rather than overflowing for callers that pass a huge time.
int FramesFor(double seconds) {
  // The small subtraction stops a quotient a hair above a whole number from costing an extra
  // frame. 0.02 s is about 1.2 steps and becomes 2 frames; 1 s becomes 60.
  double frames = std::ceil(seconds / Application::kHeadlessStep - 1e-6);
  if (!(frames > 0)) return 0;
  // Compared before the cast, because converting a double outside int's range is undefined
  // behaviour.
  return frames >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(frames);
}

std::string ExpectArgs(const std::vector<std::string>& args, size_t n, const char* usage) {
  if (args.size() != n) return std::string("usage: ") + usage;
  return {};
}

// Fills the table once. A second filling would overwrite any built-in that RegisterVerb has
// replaced since.
void RegisterBuiltins() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& v = Verbs();
  v["wait"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 1, "wait SECONDS"); !e.empty()) return e;
    double s;
    if (auto e = ParseSeconds(a[0], "wait", s); !e.empty()) return e;
    d.Wait(s);
    return {};
  };
  // Shared by press and move, which capture it by value because their handlers outlive this
  // function.
  auto point = [](const std::vector<std::string>& a, Vec2& p, const char* usage) -> std::string {
    if (auto e = ExpectArgs(a, 2, usage); !e.empty()) return e;
    double x, y;
    if (!ParseNumber(a[0], x) || !ParseNumber(a[1], y))
      return std::string("not a coordinate pair: ") + a[0] + " " + a[1];
    p = {static_cast<float>(x), static_cast<float>(y)};
    return {};
  };
  v["press"] = [point](Driver& d, const std::vector<std::string>& a) -> std::string {
    // A single argument is always a node name, even if it looks like a number. A name with spaces
    // needs quotes, or it would count as several arguments.
    if (a.size() == 1) return d.PressOn(a[0]) ? std::string() : "no shown node named " + a[0] + " catches touches";
    Vec2 p;
    if (auto e = point(a, p, "press X Y, or press NAME"); !e.empty()) return e;
    d.Press(p);
    return {};
  };
  v["drag"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 3, "drag DX DY SECONDS"); !e.empty()) return e;
    double dx, dy, s;
    if (!ParseNumber(a[0], dx) || !ParseNumber(a[1], dy)) return "drag: not a distance pair: " + a[0] + " " + a[1];
    if (auto e = ParseSeconds(a[2], "drag", s); !e.empty()) return e;
    // The distance is relative to where the held pointer is now, so there is nothing to start from
    // without a press.
    if (!d.Drag({static_cast<float>(dx), static_cast<float>(dy)}, s)) return "drag: no pointer is held (press first)";
    return {};
  };
  v["wait-for"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 2, "wait-for NAME SECONDS"); !e.empty()) return e;
    double s;
    if (auto e = ParseSeconds(a[1], "wait-for", s); !e.empty()) return e;
    if (d.WaitFor(a[0], s)) return {};
    return "wait-for: no shown node named " + a[0] + " caught touches within " + a[1] + " s";
  };
  v["move"] = [point](Driver& d, const std::vector<std::string>& a) -> std::string {
    Vec2 p;
    if (auto e = point(a, p, "move X Y"); !e.empty()) return e;
    d.Move(p);
    return {};
  };
  v["release"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 0, "release"); !e.empty()) return e;
    d.Release();
    return {};
  };
  v["tap"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 1, "tap NAME"); !e.empty()) return e;
    return d.Tap(a[0]) ? std::string() : "no shown node named " + a[0] + " catches touches";
  };
  v["hold"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 2, "hold NAME SECONDS"); !e.empty()) return e;
    double s;
    if (auto e = ParseSeconds(a[1], "hold", s); !e.empty()) return e;
    return d.Hold(a[0], s) ? std::string() : "no shown node named " + a[0] + " catches touches";
  };
  v["shot"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 1, "shot FILE"); !e.empty()) return e;
    return d.Shot(a[0]);
  };
  v["back"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 0, "back"); !e.empty()) return e;
    d.Back();
    return {};
  };
  v["focus"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 1, "focus lost|gained"); !e.empty()) return e;
    if (a[0] != "lost" && a[0] != "gained") return "focus: expected lost or gained, not " + a[0];
    d.App().SetAway(a[0] == "lost");
    return {};
  };
  v["measure"] = [](Driver&, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 1, "measure NAME|end"); !e.empty()) return e;
    // The word "end" is turned into an empty name, so no section can itself be called "end".
    BenchReport::SetSection(a[0] == "end" ? std::string() : a[0]);
    return {};
  };
  v["quit"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 0, "quit"); !e.empty()) return e;
    d.App().Quit(0);
    return {};
  };
}

}  // namespace

std::vector<std::string> SplitScriptLine(std::string_view line, std::string* error) {
  std::vector<std::string> words;
  std::string cur;
  // `any` records that a word has begun, which an empty `cur` can't show: "" in quotes yields an
  // empty word, while repeated blanks yield none.
  bool quoted = false, any = false;
  for (char c : line) {
    // Outside quotes this cuts the line even in mid-word, so a name containing '#' has to be
    // quoted.
    if (!quoted && c == '#') break;
    // Quotes switch blank handling off without ending the word: ab"c d"e becomes the one word abc
    // de. There is no escape for a quote character itself.
    if (c == '"') {
      quoted = !quoted;
      any = true;
      continue;
    }
    // The carriage return counts as a blank, so files with Windows line endings leave nothing
    // stuck to the last word.
    if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (any) words.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur += c;
    any = true;
  }
  if (quoted) {
    // A forgotten closing quote would otherwise swallow the rest of the line silently.
    if (error) *error = "a double quote is not closed";
    // The words read so far are dropped, so a caller that passes no `error` sees the same result
    // as for a blank line.
    return {};
  }
  if (any) words.push_back(cur);
  return words;
}

Driver::Driver(Application& app) : app_(app) { RegisterBuiltins(); }

void Driver::RegisterVerb(const std::string& name, Verb verb) {
  // The built-ins go in first so that `verb` replaces one of the same name; otherwise the first
  // Driver made later would put the built-in back.
  RegisterBuiltins();
  Verbs()[name] = std::move(verb);
}

// The y axis is flipped and counted from the opposite edge. At scale 0.5 on a screen 960 high,
// canvas (100, 200) becomes screen (50, 860). ScreenToCanvas is the exact reverse, and the two
// must change together.
Vec2 Driver::CanvasToScreen(Vec2 c) const {
  float scale = CanvasScale(app_);
  return {c.x * scale, app_.ScreenSize().y - c.y * scale};
}

Vec2 Driver::ScreenToCanvas(Vec2 s) const {
  float scale = CanvasScale(app_);
  return {s.x / scale, (app_.ScreenSize().y - s.y) / scale};
}

// Finds the centre of the first node in walk order that has this name and catches touches, in the
// canvas units Press expects. `canvas` is left alone when nothing matches.
bool Driver::FindTapPoint(const std::string& name, Vec2& canvas) const {
  bool found = false;
  Renderer::Walk([&](const Renderer::Visit& v) {
    // The walk can't be stopped from here, so `found` makes the remaining visits do nothing and
    // keeps the first match.
    if (found || !v.raycastable || !v.graphic->raycastTarget) return;
    Node* n = v.graphic->GetNode();
    if (n->Name() != name) return;
    Vec2 min, size;
    n->LocalRect(min, size);
    // The middle of the local rectangle is used because the node's origin need not lie there: min
    // (0, 0) with size (100, 40) gives (50, 20).
    Vec2 world = n->LocalToWorld().MultiplyPoint(Vec3(min + size * 0.5f)).xy();
    canvas = ScreenToCanvas(v.canvas->WorldToScreen(world));
    found = true;
  });
  return found;
}

// Press and release fall in two successive frames. The point is looked up once, so a node that
// moves in between is not followed.
bool Driver::Tap(const std::string& name) {
  Vec2 p;
  if (!FindTapPoint(name, p)) return false;
  Press(p);
  Release();
  return true;
}

bool Driver::Hold(const std::string& name, double seconds) {
  Vec2 p;
  if (!FindTapPoint(name, p)) return false;
  Press(p);
  // The wait comes on top of the frame Press has already run.
  Wait(seconds);
  Release();
  return true;
}

bool Driver::PressOn(const std::string& name) {
  Vec2 p;
  if (!FindTapPoint(name, p)) return false;
  Press(p);
  return true;
}

bool Driver::Drag(Vec2 delta, double seconds) {
  if (!Input::GetMouseButton()) return false;
  // Each step is measured from this fixed start instead of being added to the last one, so
  // rounding doesn't build up and the final move lands on the full distance.
  Vec2 from = ScreenToCanvas(Input::MousePosition());
  if (app_.IsHeadless()) {
    // At least one step, so a drag of 0 s still moves. A drag of 30 units over 0.05 s takes 3
    // frames and moves to 10, 20 and 30.
    int steps = std::max(1, FramesFor(seconds));
    for (int i = 1; i <= steps && !app_.QuitRequested(); ++i) Move(from + delta * (static_cast<float>(i) / steps));
    return true;
  }
  double start = Time::time;
  for (;;) {
    // Frames in a window vary in length, so progress follows game time, which the frame inside
    // Move advances. Zero seconds skips the division and jumps to the end.
    double f = seconds > 0 ? std::min(1.0, (Time::time - start) / seconds) : 1.0;
    Move(from + delta * static_cast<float>(f));
    // Tested after the move, so the full distance is played before returning.
    if (f >= 1.0 || app_.QuitRequested()) return true;
  }
}

bool Driver::WaitFor(const std::string& name, double seconds) {
  Vec2 p;
  // Looked for before any frame runs, so a node already shown costs no time and even a limit of 0
  // s can succeed.
  if (FindTapPoint(name, p)) return true;
  if (app_.IsHeadless()) {
    int frames = FramesFor(seconds);
    for (int i = 0; i < frames && !app_.QuitRequested(); ++i) {
      app_.Frame();
      if (FindTapPoint(name, p)) return true;
    }
    return false;
  }
  double end = Time::time + seconds;
  while (Time::time < end && !app_.QuitRequested()) {
    app_.Frame();
    // The search follows every frame, including the one that passes the deadline, so a node
    // appearing in that last frame still counts.
    if (FindTapPoint(name, p)) return true;
  }
  return false;
}

// Runs no frame, so game time doesn't move between the previous line and the picture.
std::string Driver::Shot(const std::string& path) {
  std::string error;
  if (!Renderer::SaveScreenshot(path, app_.ScreenSize(), &error)) return error;
  return {};
}

void Driver::Frames(int count) {
  // A requested quit stops the count early, and input queued after that is never played by this
  // driver.
  for (int i = 0; i < count && !app_.QuitRequested(); ++i) app_.Frame();
}

void Driver::Wait(double seconds) {
  if (app_.IsHeadless()) {
    // Counting fixed steps makes the wait the same number of frames on fast and slow machines.
    Frames(FramesFor(seconds));
    return;
  }
  double end = Time::time + seconds;
  while (Time::time < end && !app_.QuitRequested()) app_.Frame();
}

void Driver::Press(Vec2 canvas) {
  Input::Queue(PointerAction::Press, CanvasToScreen(canvas));
  Frames(1);
}

void Driver::Move(Vec2 canvas) {
  Input::Queue(PointerAction::Move, CanvasToScreen(canvas));
  Frames(1);
}

// Both halves of the key press are queued for the same frame, unlike Tap, which spreads its two
// over two frames.
void Driver::Back() {
  Input::QueueKey(Key::Back, KeyAction::Down);
  Input::QueueKey(Key::Back, KeyAction::Up);
  Frames(1);
}

void Driver::Release() {
  // Let go where the pointer is now, so the release adds no movement of its own after a drag.
  Input::Queue(PointerAction::Release, Input::MousePosition());
  Frames(1);
}

std::string Driver::RunLine(std::string_view line) {
  std::string error;
  std::vector<std::string> words = SplitScriptLine(line, &error);
  if (!error.empty()) return error;
  // Blank lines and lines holding only a comment succeed without running a frame.
  if (words.empty()) return {};
  auto& verbs = Verbs();
  auto it = verbs.find(words[0]);
  if (it == verbs.end()) return "unknown command: " + words[0];
  std::vector<std::string> args(words.begin() + 1, words.end());
  return it->second(*this, args);
}

int Driver::RunScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "script %s: cannot open the file\n", path.c_str());
    return 3;
  }
  std::string line;
  int number = 0;
  while (!app_.QuitRequested() && std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    ++number;
    std::string error = RunLine(line);
    if (!error.empty()) {
      std::fprintf(stderr, "script %s:%d: %s\n", path.c_str(), number, error.c_str());
      return 3;
    }
  }
  // Reached by a quit or by running out of lines; a script needs no closing quit.
  return app_.ExitCode();
}

}  // namespace vz
