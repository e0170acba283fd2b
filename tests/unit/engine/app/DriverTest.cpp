// The command line and script driver, in-process and through the real executable.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Driver.h"
#include "engine/foundation/Time.h"
#include "engine/input/Input.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Checks the way from the command line and a script to the running game: ParseCommandLine fills an
// AppConfig, SplitScriptLine cuts a line into words, Driver::RunLine acts on a line by stepping
// frames, and Input turns queued events into the state a frame sees. Most tests work in-process on
// a harness without the game installed. The GameProcess tests start the real executable and judge
// it by exit code, output and files. The clock and the input are static state, so a fresh Harness
// is made before frames are counted or input is read.
TEST(CommandLineTest, ParsesEveryOption) {
  AppConfig c;
  std::string err;
  ASSERT_TRUE(ParseCommandLine({"--headless", "--assets", "A", "--data-dir", "D", "--script", "S", "--seed", "42",
                                "--window", "720x1280", "--show-colliders", "--bench-report", "R"},
                               c, err))
      << err;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.assetsDir, "A");
  EXPECT_EQ(c.dataDir, "D");
  EXPECT_EQ(c.scriptFile, "S");
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(c.width, 720);
  EXPECT_EQ(c.height, 1280);
  EXPECT_TRUE(c.showColliders);
  EXPECT_EQ(c.benchReport, "R");
  EXPECT_FALSE(AppConfig{}.showColliders) << "off unless asked for";
}

// An option is not accepted as another's value: with --assets --data-dir X the fault is reported
// at --assets, and -h after --data-dir does not ask for help. A plain http host that merely begins
// like the loopback address is refused as well.
TEST(CommandLineTest, RejectsMalformedArguments) {
  // Each with the message it must give: the argument at fault, not its neighbour.
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--nope"}, "unknown argument --nope"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "x1"}, "--seed needs a whole number, not x1"},
      {{"--seed", "-3"}, "--seed needs a whole number, not -3"},
      {{"--window", "720"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "0x0"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "720x"}, "--window needs WIDTHxHEIGHT"},
      {{"--assets"}, "--assets needs a value"},
      {{"--assets", "--data-dir", "X"}, "--assets needs a value"},
      {{"--script", "--headless"}, "--script needs a value"},
      {{"--data-dir", "-h"}, "--data-dir needs a value"},
      {{"--bench-report"}, "--bench-report needs a value"},
      {{"--content-server", "http://example.com"}, "--content-server needs an https:// address"},
      {{"--content-server", "http://127.0.0.1.example.com"}, "--content-server needs an https:// address"},
      {{"--content-server", "ftp://example.com"}, "--content-server needs an https:// address"},
      {{"--content-server", "https://"}, "--content-server needs an https:// address"},
  };
  for (const auto& [args, message] : bad) {
    AppConfig c;
    std::string err;
    EXPECT_FALSE(ParseCommandLine(args, c, err)) << args[0];
    // Searching back from position 0 can match only at the start, so the error must begin with the
    // message but may say more after it.
    EXPECT_EQ(err.rfind(message, 0), 0u) << err;
  }
}

TEST(CommandLineTest, ContentServerTakesHttpsOrTheLoopback) {
  for (const auto& [given, kept] :
       std::vector<std::pair<std::string, std::string>>{{"https://cdn.example.com/za/", "https://cdn.example.com/za"},
                                                        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"}}) {
    AppConfig c;
    std::string err;
    ASSERT_TRUE(ParseCommandLine({"--content-server", given}, c, err)) << err;
    // The kept address has lost its closing slash; plain http passes for the loopback, port
    // included.
    EXPECT_EQ(c.contentServer, kept);
  }
}

TEST(CommandLineTest, HelpInEitherForm) {
  for (const char* form : {"--help", "-h"}) {
    AppConfig c;
    std::string err;
    // Asking for help is a successful parse with a flag set, not an error, and it works after
    // another option too.
    EXPECT_TRUE(ParseCommandLine({"--headless", form}, c, err)) << err;
    EXPECT_TRUE(c.help) << form;
  }
}

TEST(ScriptLineTest, SplitsWordsCommentsAndQuotes) {
  EXPECT_EQ(SplitScriptLine("  wait   1.5 # later"), (std::vector<std::string>{"wait", "1.5"}));
  EXPECT_EQ(SplitScriptLine("# only a comment"), std::vector<std::string>{});
  // The carriage return of a Windows line ending is dropped and does not become a word.
  EXPECT_EQ(SplitScriptLine("tap \"Start Button\"\r"), (std::vector<std::string>{"tap", "Start Button"}));
  // Inside quotes a # is plain text; outside them it starts a comment.
  EXPECT_EQ(SplitScriptLine("tap \"a # b\""), (std::vector<std::string>{"tap", "a # b"}));
  std::string error;
  // A broken line gives no words, just as a comment does, so only the error string tells the two
  // apart.
  EXPECT_EQ(SplitScriptLine("tap \"Start Button", &error), std::vector<std::string>{});
  EXPECT_EQ(error, "a double quote is not closed");
}

TEST(DriverTest, VerbsAndTheirErrors) {
  test::Harness h(test::Harness::Options{.installGame = false});
  Driver& d = h.Drive();
  // RunLine returns an empty string when the line succeeded and the message otherwise.
  EXPECT_EQ(d.RunLine("wait 0.5"), "");
  // Half a second at 60 frames a second is 30 frames, all run before RunLine returns.
  EXPECT_EQ(Time::frameCount, 30);
  EXPECT_EQ(d.RunLine(""), "");
  EXPECT_EQ(d.RunLine("fly 1"), "unknown command: fly");
  // Comparing with the empty string asks only that the line is refused; the wording is left free
  // here.
  EXPECT_NE(d.RunLine("wait"), "");
  EXPECT_NE(d.RunLine("wait soon"), "");
  EXPECT_NE(d.RunLine("press 1"), "");
  EXPECT_NE(d.RunLine("release now"), "");
  EXPECT_EQ(d.RunLine("tap \"Start"), "a double quote is not closed");
  EXPECT_NE(d.RunLine("drag 1 2"), "");
  EXPECT_NE(d.RunLine("drag 1 x 0.5"), "");
  EXPECT_NE(d.RunLine("drag 1 2 -1"), "");
  // The words are well formed, so this refusal comes from the state of the pointer and not from
  // parsing.
  EXPECT_EQ(d.RunLine("drag 10 10 0.5"), "drag: no pointer is held (press first)");
  EXPECT_NE(d.RunLine("wait-for X"), "");
  EXPECT_NE(d.RunLine("wait-for X soon"), "");
  EXPECT_EQ(d.RunLine("measure"), "usage: measure NAME|end");
  EXPECT_EQ(d.RunLine("measure a b"), "usage: measure NAME|end");
}

// Times past a million seconds are refused by name before any frame runs: a frame count that large
// does not fit an int (found by the script fuzz target).
TEST(DriverTest, TimesPastAMillionSecondsAreRefused) {
  test::Harness h(test::Harness::Options{.installGame = false});
  Driver& d = h.Drive();
  // With a pointer held, the drag line below can fail only for its time and not for want of a
  // press.
  ASSERT_EQ(d.RunLine("press 100 100"), "");
  // A million seconds is 60 million frames, which fits an int; 4e9 seconds would be 240 billion.
  // The 1000000.5 case lies just past the limit.
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1e300", "wait: at most 1000000 seconds: 1e300"},
      {"wait 1000000.5", "wait: at most 1000000 seconds: 1000000.5"},
      {"drag 1 2 1e300", "drag: at most 1000000 seconds: 1e300"},
      {"wait-for Nobody 4e9", "wait-for: at most 1000000 seconds: 4e9"},
      {"hold Nobody 1e19", "hold: at most 1000000 seconds: 1e19"},
  };
  for (const auto& [line, error] : cases) {
    int before = Time::frameCount;
    EXPECT_EQ(d.RunLine(line), error) << line;
    EXPECT_EQ(Time::frameCount, before) << line << ": no frame runs for a refused line";
  }
}

TEST(DriverTest, DragMovesTheHeldPointerAStepEachFrame) {
  test::Harness h(test::Harness::Options{.installGame = false});
  Driver& d = h.Drive();
  ASSERT_EQ(d.RunLine("press 100 200"), "");
  std::vector<Vec2> seen;
  // The Early hook notes where the pointer is in each frame of the drag, turned back into the
  // canvas units the script uses.
  int hook = h.App().AddFrameHook(FramePhase::Early, [&] { seen.push_back(d.ScreenToCanvas(Input::MousePosition())); });
  int before = Time::frameCount;
  ASSERT_EQ(d.RunLine("drag 300 -120 0.1"), "");
  // Taken off before the second drag, so that seen holds the first drag's frames alone.
  h.App().RemoveFrameHook(hook);
  EXPECT_EQ(Time::frameCount - before, 6) << "0.1 s of game time is six frames";
  ASSERT_EQ(seen.size(), 6u);
  for (size_t i = 0; i < seen.size(); ++i) {
    // The steps are even and the last lands on the end. At i = 2, f is 0.5 and the pointer is at
    // 250, 140.
    float f = (i + 1) / 6.0f;
    EXPECT_NEAR(seen[i].x, 100 + 300 * f, 1e-3) << i;
    EXPECT_NEAR(seen[i].y, 200 - 120 * f, 1e-3) << i;
  }
  EXPECT_TRUE(Input::GetMouseButton()) << "still held after the drag";
  // Zero seconds is one step, straight to the end; a second drag starts where the first ended.
  ASSERT_EQ(d.RunLine("drag -400 0 0"), "");
  // Six frames of the first drag and one of the second.
  EXPECT_EQ(Time::frameCount - before, 7);
  // Drag distances are relative: 100 + 300 - 400 = 0.
  EXPECT_NEAR(d.ScreenToCanvas(Input::MousePosition()).x, 0, 1e-3);
}

TEST(DriverTest, PointerVerbsDriveTheInputState) {
  test::Harness h(test::Harness::Options{.installGame = false});
  Driver& d = h.Drive();
  ASSERT_EQ(d.RunLine("press 540 960"), "");
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  // Canvas centre is the screen centre; screen y runs up from the bottom.
  EXPECT_EQ(Input::MousePosition(), (Vec2{270, 480}));
  ASSERT_EQ(d.RunLine("move 0 0"), "");
  // The press counts as new for one frame only; the move came in a later one, where the button is
  // merely held.
  EXPECT_FALSE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  // The canvas origin is the top left, which on a screen 960 high with y running up is y = 960.
  EXPECT_EQ(Input::MousePosition(), (Vec2{0, 960}));
  ASSERT_EQ(d.RunLine("release"), "");
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_FALSE(Input::GetMouseButton());
  // A release also shows for one frame, so one more frame clears it.
  h.Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonUp());
}

TEST(ApplicationTest, TheFirstPictureWaitsForTheFirstScreenWithinALimit) {
  struct Case {
    const char* name;
    bool wait, ready;
    // Pictures presented in ten frames. Ready is told just before the fifth, so frames 5 to 10
    // draw, which makes 6.
    int shownAfterTen;
  };
  for (const Case& c : {Case{"no wait", false, false, 10}, Case{"waiting", true, false, 0},
                        Case{"ready at the fifth frame", true, true, 6}}) {
    SCOPED_TRACE(c.name);
    test::Harness h(test::Harness::Options{.installGame = false, .windowed = true});
    Application& app = h.App();
    if (c.wait) app.WaitForFirstScreen();
    for (int i = 1; i <= 10; ++i) {
      if (c.ready && i == 5) app.FirstScreenReady();
      app.Frame();
    }
    EXPECT_EQ(app.PresentedFrames(), c.shownAfterTen);
    app.WaitForFirstScreen();  // too late once a picture is up
    app.Frame();
    // In the waiting case no picture is up yet and the count stays 0; in the others the late
    // request has no effect and one more is drawn.
    EXPECT_EQ(app.PresentedFrames(), c.shownAfterTen + (c.shownAfterTen > 0 ? 1 : 0));
  }
  // A first screen that never comes: the window draws all the same.
  test::Harness h(test::Harness::Options{.installGame = false, .windowed = true});
  // FirstScreenReady is not called here, so only the frame limit can end the wait.
  h.App().WaitForFirstScreen();
  while (Time::frameCount < Application::kFirstScreenFrameLimit + 2) h.App().Frame();
  EXPECT_GT(h.App().PresentedFrames(), 0);
}

TEST(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
  test::Harness h(test::Harness::Options{.installGame = false});
  Input::Queue(PointerAction::Press, {1, 1});
  Input::Queue(PointerAction::Release, {1, 1});
  h.Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButtonUp());
  // Both edges are reported for the frame, but the state after it is that of the last event: not
  // held.
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_EQ(Input::FrameEvents().size(), 2u);
}

// With multi-touch off, the first finger alone is the pointer: its release ends the press though
// finger 2 is still down, and finger 2's own release adds nothing. With it on, the position
// follows the latest event of either finger and the button stays held until the last finger lifts.
// So when finger 1 goes up the pointer jumps back to A, still held, and the release comes later at
// C.
TEST(InputTest, TwoFingersUnderTheMultiTouchRule) {
  // Finger 1 down at A, finger 2 down at B and moved to C, finger 1 up, finger 2 up: one
  // frame each. What the pointer is after each, with multi-touch off and on.
  const Vec2 A{10, 10}, B{200, 200}, C{300, 100};
  struct Step {
    int64_t finger;
    PointerAction action;
    Vec2 at;
  };
  const Step steps[] = {{1, PointerAction::Press, A},
                        {2, PointerAction::Press, B},
                        {2, PointerAction::Move, C},
                        {1, PointerAction::Release, A},
                        {2, PointerAction::Release, C}};
  struct Seen {
    bool held, down, up;
    Vec2 position;
  };
  struct Case {
    bool multiTouch;
    Seen after[5];
  } cases[] = {
      {false,
       {{true, true, false, A},
        {true, false, false, A},
        {true, false, false, A},
        {false, false, true, A},
        {false, false, false, A}}},
      {true,
       {{true, true, false, A},
        {true, false, false, B},
        {true, false, false, C},
        {true, false, false, A},
        {false, false, true, C}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiTouch ? "multi-touch on" : "multi-touch off");
    test::Harness h(test::Harness::Options{.installGame = false});
    Input::SetMultiTouchEnabled(c.multiTouch);
    // One event a frame, so the down and up flags belong to that step alone.
    for (int i = 0; i < 5; ++i) {
      Input::QueueTouch(steps[i].finger, steps[i].action, steps[i].at);
      h.Frames(1);
      EXPECT_EQ(Input::GetMouseButton(), c.after[i].held) << "step " << i;
      EXPECT_EQ(Input::GetMouseButtonDown(), c.after[i].down) << "step " << i;
      EXPECT_EQ(Input::GetMouseButtonUp(), c.after[i].up) << "step " << i;
      EXPECT_EQ(Input::MousePosition(), c.after[i].position) << "step " << i;
    }
    EXPECT_FALSE(Input::TouchActive());
  }
  // The setting is static and would outlast this test, so it is left on for the tests that follow.
  Input::SetMultiTouchEnabled(true);
}

TEST(InputTest, TheBackKeyCountsFreshPressesOnly) {
  // What the key did in each frame, and whether the frame saw a press and a held key.
  using A = KeyAction;
  struct Frame {
    std::vector<A> actions;
    bool down, held;
  };
  // A repeat keeps a held key held but is no new press, and without a press before it has no
  // effect. A second Down with no Up between counts as fresh, so a lost release does not swallow
  // the next press.
  const std::vector<std::pair<const char*, std::vector<Frame>>> cases = {
      {"press and release in one frame", {{{A::Down, A::Up}, true, false}, {{}, false, false}}},
      {"held down while it repeats",
       {{{A::Down}, true, true},
        {{A::Repeat}, false, true},
        {{A::Repeat, A::Repeat}, false, true},
        {{A::Up}, false, false}}},
      {"a release alone", {{{A::Up}, false, false}}},
      {"a repeat alone", {{{A::Repeat}, false, false}}},
      {"a second press whose release went unseen", {{{A::Down}, true, true}, {{A::Down}, true, true}}},
  };
  for (const auto& [name, frames] : cases) {
    SCOPED_TRACE(name);
    test::Harness h(test::Harness::Options{.installGame = false});
    for (size_t i = 0; i < frames.size(); ++i) {
      // All of a frame's actions are queued before it runs; Down and Up together still report a
      // press, with the key no longer held.
      for (A a : frames[i].actions) Input::QueueKey(Key::Back, a);
      h.Frames(1);
      EXPECT_EQ(Input::GetKeyDown(Key::Back), frames[i].down) << "frame " << i;
      EXPECT_EQ(Input::GetKey(Key::Back), frames[i].held) << "frame " << i;
    }
  }
}

TEST(DriverTest, TheBackVerbIsOnePressOfTheKey) {
  test::Harness h(test::Harness::Options{.installGame = false});
  Driver& d = h.Drive();
  int presses = 0, frames = 0;
  // The hook counts from inside the frame, so it shows both how many frames the verb ran and what
  // game code would see in them.
  int hook = h.App().AddFrameHook(FramePhase::Early, [&] {
    ++frames;
    if (Input::GetKeyDown(Key::Back)) ++presses;
  });
  ASSERT_EQ(d.RunLine("back"), "");
  // Down and up share a single frame, so the verb costs no more than that.
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(Input::GetKey(Key::Back)) << "released again";
  ASSERT_EQ(d.RunLine("back"), "");
  EXPECT_EQ(presses, 2);
  // An extra word is refused with the usage line.
  EXPECT_EQ(d.RunLine("back twice"), "usage: back");
  h.App().RemoveFrameHook(hook);
}

TEST(InputTest, EscapeAndThePhoneBackButtonAreTheBackKey) {
  // A real window on SDL's dummy video driver, fed the platform's key events.
  const char* was = std::getenv("SDL_VIDEODRIVER");
  // Copied at once, since the pointer from getenv may not survive the setenv below.
  std::string before = was ? was : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The destructor puts the variable back even when an ASSERT leaves the test early. The had flag
  // keeps a variable that was unset apart from one set to empty. As it is declared before the
  // Application, it runs after the window has been torn down.
  struct Restore {
    std::string value;
    bool had;
    ~Restore() { had ? setenv("SDL_VIDEODRIVER", value.c_str(), 1) : unsetenv("SDL_VIDEODRIVER"); }
  } restore{before, was != nullptr};
  AppConfig config;
  // A headless run would not show that SDL's key events reach Input, so a window is asked for.
  config.headless = false;
  test::TempDir data;
  config.dataDir = data.Path();
  Application app(config);
  std::string error;
  ASSERT_TRUE(app.Init(&error)) << error;
  struct Case {
    const char* name;
    SDL_Keycode sym;
    Uint32 type;
    Uint8 repeat;
    bool down;
  } cases[] = {
      {"Esc", SDLK_ESCAPE, SDL_KEYDOWN, 0, true},     {"Esc repeating", SDLK_ESCAPE, SDL_KEYDOWN, 1, false},
      {"Esc up", SDLK_ESCAPE, SDL_KEYUP, 0, false},   {"the back button", SDLK_AC_BACK, SDL_KEYDOWN, 0, true},
      {"another key", SDLK_a, SDL_KEYDOWN, 0, false},
  };
  // The cases share one Application and their order matters: the repeat follows an Esc that is
  // still down, and Esc is let go before the back button is tried.
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    e.key.type = c.type;
    e.key.state = c.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = c.repeat;
    e.key.keysym.sym = c.sym;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    app.Frame();
    EXPECT_EQ(Input::GetKeyDown(Key::Back), c.down) << c.name;
  }
}

// The real executable, headless.
int RunGame(const std::string& script, std::string* err = nullptr) {
  test::TempDir dir;
  std::string path = dir.Path() + "/s.txt";
  // The unnamed stream is closed at the end of this statement, so the script is fully on disk
  // before the game starts.
  std::ofstream(path) << script;
  std::string errPath = dir.Path() + "/err.txt";
  // Only the error stream goes to a file; saved data goes into the same temporary directory, so
  // one run does not see another's.
  std::string cmd =
      std::string(VZ_TEST_BINARY) + " --headless --data-dir " + dir.Path() + "/data --script " + path + " 2>" + errPath;
  int status = std::system(cmd.c_str());
  if (err) {
    std::ifstream in(errPath);
    err->assign(std::istreambuf_iterator<char>(in), {});
  }
  // A game killed by a signal has no exit code; -1 cannot be mistaken for one, as those run from 0
  // to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameProcessTest, ScriptRunsToQuit) { EXPECT_EQ(RunGame("wait 1\nquit\n"), 0); }

TEST(GameProcessTest, AFailedLineExitsThreeNamingIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1\n# note\njump 2\nquit\n", ":3: unknown command: jump"},
      {"wait 0.1\ntap \"BeginGame\nquit\n", ":2: a double quote is not closed"},
      {"wait-for NoSuchButton 0.2\nquit\n",
       ":1: wait-for: no shown node named NoSuchButton caught touches within 0.2 s"},
      {"press NoSuchButton\n", ":1: no shown node named NoSuchButton catches touches"},
  };
  for (const auto& [script, message] : cases) {
    std::string err;
    // A failed line ends the run with code 3, so the quit after it is not reached to turn that
    // into 0.
    EXPECT_EQ(RunGame(script, &err), 3) << script;
    EXPECT_NE(err.find(message), std::string::npos) << err;
  }
}

TEST(GameProcessTest, TheSameScriptAndSeedRepeatExactly) {
  // Through the loading screen and the map into the carriage, holding the wake button a
  // while: the frame drawn at the end and the saved record come out the same every run.
  const std::string script =
      "wait-for BeginGame 6\nwait 0.3\ntap BeginGame\nwait-for Pin_carriage 2\ntap Pin_carriage\n"
      "wait-for WakeBtn 3\nwait 2.2\npress WakeBtn\nwait 6\nrelease\nwait 0.5\nshot {dir}/end.png\nquit\n";
  // Separate directories, so the second run does not start from the record the first one saved.
  test::TempDir runs[2];
  std::string pictures[2], records[2];
  for (int i = 0; i < 2; ++i) {
    std::string dir = runs[i].Path();
    std::string text = script;
    // The script is shared, and only the place of the picture differs; 5 is the length of {dir}.
    text.replace(text.find("{dir}"), 5, dir);
    std::ofstream(dir + "/s.txt") << text;
    // Both runs get seed 7, so whatever is drawn from it must come out alike.
    std::string cmd = std::string(VZ_TEST_BINARY) + " --headless --seed 7 --data-dir " + dir + "/data --script " + dir +
                      "/s.txt 2>" + dir + "/err.txt";
    int status = std::system(cmd.c_str());
    ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << i;
    auto read = [](const std::string& path) {
      // Read as binary, so the bytes are compared as they were written.
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    pictures[i] = read(dir + "/end.png");
    records[i] = read(dir + "/data/userDataKey");
  }
  // Two unreadable files would both read as empty and compare equal, so the picture must first
  // have a real size.
  ASSERT_GT(pictures[0].size(), 10000u);
  // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of two pictures.
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the last frames differ";
  // As with the pictures, two missing records would otherwise pass as equal.
  ASSERT_FALSE(records[0].empty());
  EXPECT_EQ(records[0], records[1]);
}

TEST(GameProcessTest, HelpPrintsTheOptionsAndEnds) {
  test::TempDir dir;
  std::string out = dir.Path() + "/out.txt";
  for (const char* form : {"--help", "-h"}) {
    // Only standard output is redirected, so the help must be printed there. The file is emptied
    // for each form, so the second cannot pass on the first one's text.
    int status = std::system((std::string(VZ_TEST_BINARY) + " " + form + " >" + out).c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << form;
    std::ifstream in(out);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("--data-dir DIR"), std::string::npos) << text;
  }
}

TEST(GameProcessTest, MissingScriptExitsThree) {
  std::string cmd = std::string(VZ_TEST_BINARY) + " --headless --script /nonexistent/script.txt 2>/dev/null";
  int status = std::system(cmd.c_str());
  // A script that cannot be opened ends with the same code as a line that fails.
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(CommandLineTest, PlatformToRunAs) {
  const std::pair<const char*, RuntimePlatform> cases[] = {{"android", RuntimePlatform::Android},
                                                           {"ios", RuntimePlatform::IPhonePlayer}};
  for (const auto& [name, platform] : cases) {
    AppConfig c;
    std::string err;
    ASSERT_TRUE(ParseCommandLine({"--platform", name}, c, err)) << err;
    EXPECT_EQ(c.platform, platform) << name;
  }
  AppConfig c;
  std::string err;
  EXPECT_TRUE(ParseCommandLine({}, c, err));
  // The platform is optional: with no argument it stays empty instead of naming a default.
  EXPECT_FALSE(c.platform) << "the real platform unless asked";
  // Names are matched with their case, so Android with a capital is refused.
  EXPECT_FALSE(ParseCommandLine({"--platform", "Android"}, c, err));
  EXPECT_EQ(err, "--platform needs android or ios, not Android");
  EXPECT_FALSE(ParseCommandLine({"--platform"}, c, err));
}

}  // namespace
}  // namespace vz
