/*
 * Runs text commands against the application, frame by frame. RunScript reads a file, RunLine
 * splits each line and looks its first word up in a verb table shared by all drivers, and the verb
 * calls back into the Driver. Pointer verbs queue their input in screen pixels and run one frame,
 * so the next command sees the effect. An empty string means success; the first error ends the
 * script, and a quit request stops both frames and lines.
 */
#include "engine/Driver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace vz {
namespace {

// A function-local static exists from its first use, so a verb can be registered even during
// static initialisation.
std::map<std::string, Driver::Verb>& Verbs() {
  static std::map<std::string, Driver::Verb> verbs;
  return verbs;
}

std::function<Vec2(Vec2)>& Mapping() {
  static std::function<Vec2(Vec2)> mapping;
  return mapping;
}

// The whole word must be a number: 5s fails because the parse stops before its end, and inf or
// nan, which from_chars accepts, fail the finite check.
bool ParseNumber(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

std::string ExpectArgs(const std::vector<std::string>& args, size_t n, const char* usage) {
  if (args.size() != n) return std::string("usage: ") + usage;
  return {};
}

void RegisterBuiltins() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& v = Verbs();
  v["wait"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 1, "wait SECONDS"); !e.empty()) return e;
    double s;
    if (!ParseNumber(a[0], s) || s < 0) return "wait: not a number of seconds: " + a[0];
    d.Wait(s);
    return {};
  };
  auto point = [](const std::vector<std::string>& a, Vec2& p, const char* usage) -> std::string {
    if (auto e = ExpectArgs(a, 2, usage); !e.empty()) return e;
    double x, y;
    if (!ParseNumber(a[0], x) || !ParseNumber(a[1], y)) return std::string("not a coordinate pair: ") + a[0] + " " + a[1];
    p = {static_cast<float>(x), static_cast<float>(y)};
    return {};
  };
  v["press"] = [point](Driver& d, const std::vector<std::string>& a) -> std::string {
    Vec2 p;
    if (auto e = point(a, p, "press X Y"); !e.empty()) return e;
    d.Press(p);
    return {};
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
  v["quit"] = [](Driver& d, const std::vector<std::string>& a) -> std::string {
    if (auto e = ExpectArgs(a, 0, "quit"); !e.empty()) return e;
    d.App().Quit(0);
    return {};
  };
}

}  // namespace

std::vector<std::string> SplitScriptLine(std::string_view line) {
  std::vector<std::string> words;
  std::string cur;
  // any records that a word has begun even if it has no characters yet, so "" gives an empty
  // argument while a run of blanks gives none.
  bool quoted = false, any = false;
  for (char c : line) {
    if (!quoted && c == '#') break;
    if (c == '"') {
      quoted = !quoted;
      any = true;
      continue;
    }
    if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (any) words.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur += c;
    any = true;
  }
  if (any) words.push_back(cur);
  return words;
}

Driver::Driver(Application& app) : app_(app) { RegisterBuiltins(); }

void Driver::RegisterVerb(const std::string& name, Verb verb) {
  // The built-ins go in first; otherwise the first Driver made later would put them over a
  // replacement registered here.
  RegisterBuiltins();
  Verbs()[name] = std::move(verb);
}

void Driver::SetCanvasMapping(std::function<Vec2(Vec2)> toScreen) { Mapping() = std::move(toScreen); }

Vec2 Driver::CanvasToScreen(Vec2 c) const {
  if (auto& m = Mapping()) return m(c);
  Vec2 screen = app_.ScreenSize();
  // On a 540 by 960 screen the scale is 0.5, so canvas (100, 200) becomes (50, 860), with y now
  // counted from the bottom.
  float scale = screen.x / 1080.0f;
  return {c.x * scale, screen.y - c.y * scale};
}

void Driver::Frames(int count) {
  for (int i = 0; i < count && !app_.QuitRequested(); ++i) app_.Frame();
}

void Driver::Wait(double seconds) {
  if (app_.IsHeadless()) {
    // Rounds up to whole frames; the small subtraction keeps a rounding error from adding one:
    // 30.0000001 steps give 30 frames, not 31.
    Frames(static_cast<int>(std::ceil(seconds / Application::kHeadlessStep - 1e-6)));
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

void Driver::Release() {
  // This position is already in screen pixels, so it skips the canvas mapping.
  Input::Queue(PointerAction::Release, Input::MousePosition());
  Frames(1);
}

std::string Driver::RunLine(std::string_view line) {
  std::vector<std::string> words = SplitScriptLine(line);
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
    // Blank and comment lines count too, so the reported number matches the file.
    ++number;
    std::string error = RunLine(line);
    if (!error.empty()) {
      std::fprintf(stderr, "script %s:%d: %s\n", path.c_str(), number, error.c_str());
      return 3;
    }
  }
  return app_.ExitCode();
}

}  // namespace vz
