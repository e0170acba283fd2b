// One whole frame (the game's update and its drawing) on the heaviest screens, played to
// as a player reaches them: the map shown and while it is dragged, the carriage while it
// runs, the failure and the success screens as they open, and the fruit game with its
// first fruit dropped. Frames are
// kept between draws as the window's are, so only what changed is drawn again. Each runs
// on SDL's software renderer and, where a display with OpenGL is there (Xvfb and Mesa
// will do), on the GL renderer, against the same renderer drawing one full-screen texture.
//
// The screens follow each other in one playthrough, so they run in the order below (a
// filter may leave some out, never reorder them). Every screen runs the same number of
// frames from the same moment, so figures before and after a change compare.
//
// To see what each graphic of a screen costs: VZ_BENCH_HIDE="rays,Confetti" hides every
// node whose name begins with one of these before the screen is measured, and
// VZ_BENCH_FROM=60 plays (and draws) that many frames of it first. VZ_BENCH_FRAMES=180
// measures that many frames instead of 240: with VZ_BENCH_FROM=60, the success screen's
// seconds 1 to 4, as the whole-process walk (bench/process/tour.txt) measures them.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FloorFrame.h"
#include "GameApp.h"
#include "HeadlessGame.h"
#include "SoftwareTarget.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/render/KeptFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "levels/carriage/Level01.h"
#include "player/PlayerPrefsManager.h"
#include "ui/ViewManager.h"

namespace {

using namespace vz;

constexpr int kW = 540, kH = 960;  // the default window

// Four seconds of game time per screen, or VZ_BENCH_FRAMES of them.
int MeasuredFrames() {
  const char* frames = std::getenv("VZ_BENCH_FRAMES");
  const int n = frames ? std::atoi(frames) : 0;
  return n > 0 ? n : 240;
}
const int kFrames = MeasuredFrames();

enum class Stage { Boot, Map, Carriage, Fail, Success, Fruits };

struct Game {
  std::unique_ptr<Application> app;
  std::unique_ptr<Driver> driver;
  Stage stage = Stage::Boot;
  bench::SoftwareTarget soft;
  SDL_Window* window = nullptr;
  SDL_Renderer* gl = nullptr;
  bool glTried = false;
  KeptFrame softFrame, glFrame;  // each renderer's frame, kept as the window's is
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

Game& G() {
  static Game g;
  if (g.app) return g;
  g.app = bench::BootHeadlessGame("vz-screens-bench", kW, kH, true);
  g.driver = std::make_unique<Driver>(*g.app);
  g.soft.Open(kW, kH);
  SDL_SetRenderDrawBlendMode(g.soft.renderer, SDL_BLENDMODE_BLEND);
  return g;
}

// The GL renderer on a hidden window, or null when there is no display with OpenGL.
SDL_Renderer* Gl() {
  Game& g = G();
  if (g.glTried) return g.gl;
  g.glTried = true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  g.window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!g.window) return nullptr;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // as the game asks
  g.gl = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED);
  SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
  SDL_RendererInfo info{};
  if (g.gl && (SDL_GetRendererInfo(g.gl, &info) != 0 || std::string(info.name) != "opengl")) {
    SDL_DestroyRenderer(g.gl);
    g.gl = nullptr;
  }
  if (g.gl) SDL_SetRenderDrawBlendMode(g.gl, SDL_BLENDMODE_BLEND);
  return g.gl;
}

// Hides every shown node whose name begins with one of the comma-separated `prefixes`.
void Hide(std::string_view prefixes) {
  std::vector<std::string_view> names;
  for (size_t at = 0; at <= prefixes.size();) {
    size_t end = std::min(prefixes.find(',', at), prefixes.size());
    if (end > at) names.push_back(prefixes.substr(at, end - at));
    at = end + 1;
  }
  std::vector<Node*> open;
  for (auto& root : Scene::Get().Roots()) open.push_back(root.get());
  while (!open.empty()) {
    Node* n = open.back();
    open.pop_back();
    bool hide = false;
    for (std::string_view name : names) hide = hide || n->Name().starts_with(name);
    if (hide) {
      n->SetActive(false);
      continue;
    }
    for (int c = 0; c < n->ChildCount(); ++c) open.push_back(n->GetChild(c));
  }
}

Level01* Carriage() { return static_cast<Level01*>(ViewManager::GetView(ViewType::Level01)); }

template <class F>
void Until(Game& g, F done, double seconds, const char* what) {
  int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames && !done(); ++i) g.app->Frame();
  if (!done()) Fail(what);
}

// Plays on from the current screen to `want`.
void Reach(Stage want) {
  Game& g = G();
  if (g.stage > want) Fail("the screens run in their order only");
  Driver& d = *g.driver;
  while (g.stage < want) {
    switch (g.stage) {
      case Stage::Boot:
        if (!d.WaitFor("BeginGame", 8)) Fail("no start button on the loading screen");
        d.Wait(0.3);  // the start button bounces in
        if (!d.Tap("BeginGame")) Fail("no start button on the loading screen");
        d.Wait(1);
        if (ViewManager::IsViewOpened(ViewType::LoadingView) || !ViewManager::IsViewOpened(ViewType::MainView))
          Fail("the map did not open");
        if (!d.PressOn("MapImage")) Fail("no map");
        g.stage = Stage::Map;
        break;
      case Stage::Map:
        d.Release();
        d.Wait(0.5);
        PlayerPrefsManager::userData().curLevelIndex = 4;
        if (!d.Tap("BlockBtn")) Fail("no way into the carriage");
        d.Frames(2);
        if (!Carriage()) Fail("the carriage did not open");
        Until(
            g, [] { return Carriage() && Carriage()->isOpen; }, 4, "the carriage did not start");
        g.stage = Stage::Carriage;
        break;
      case Stage::Carriage:
        Until(
            g, [] { return ViewManager::GetView(ViewType::GameFailView) != nullptr; }, 70, "no failure screen");
        g.stage = Stage::Fail;
        break;
      case Stage::Fail: {
        d.Wait(2);
        if (!d.Tap("RetryBtn")) Fail("no retry on the failure screen");
        Until(
            g, [] { return Carriage() && Carriage()->isOpen; }, 4, "the carriage did not start again");
        Vec2 p;
        if (!d.FindTapPoint("WakeBtn", p)) Fail("no wake button");
        d.Press(p);
        Until(
            g, [] { return Carriage()->isCloseView; }, 50, "the passengers did not get through");
        d.Release();
        Until(
            g, [] { return ViewManager::GetView(ViewType::GameSuccessView) != nullptr; }, 6, "no success screen");
        g.stage = Stage::Success;
        break;
      }
      case Stage::Success: {
        ViewManager::OpenView(ViewType::FruitsGameView, {});
        d.Wait(5);  // the opening tips come and go
        if (!ViewManager::GetView(ViewType::FruitsGameView)) Fail("the fruit game did not open");
        // As the whole-process walk plays it: the first fruit dropped onto the plate, the
        // next one hanging over it.
        d.Press({540, 300});
        if (!d.Drag({60, 0}, 0.1)) Fail("the fruit could not be dragged");
        d.Release();
        d.Wait(2);
        g.stage = Stage::Fruits;
        break;
      }
      case Stage::Fruits:
        break;
    }
  }
}

void Frames(benchmark::State& state, Stage stage, SDL_Renderer* r, bool drag) {
  if (!r) {
    state.SkipWithError("no GL renderer here (run under Xvfb)");
    return;
  }
  Reach(stage);
  Game& g = G();
  Vec2 screen{static_cast<float>(kW), static_cast<float>(kH)};
  Vec2 at{540, 960};
  int i = 0;
  KeptFrame& kept = r == g.gl ? g.glFrame : g.softFrame;
  int straight = 0, partial = 0, moved = 0;  // frames drawn straight onto the screen, in part, moved
  if (const char* hide = std::getenv("VZ_BENCH_HIDE")) Hide(hide);
  const char* from = std::getenv("VZ_BENCH_FROM");
  for (int k = from ? std::atoi(from) : 0; k > 0; --k) {
    g.app->Frame();
    Renderer::DrawFrame(r, screen, &kept);
    kept.Present(r);
  }
  const uint64_t rasters = Texture::Rasterisations();
  for (auto _ : state) {
    if (drag) {
      // Back and forth across the map, a little each frame.
      at.x += (i++ / 60) % 2 ? 12.0f : -12.0f;
      g.driver->Move(at);
    } else {
      g.app->Frame();
    }
    Renderer::DrawFrame(r, screen, &kept);
    kept.Present(r);
    if (!kept.IntoKept())
      ++straight;
    else if (Renderer::LastFrame().damaged < 1)
      ++partial;
    if (kept.MovedX() || kept.MovedY()) ++moved;
  }
  const Renderer::FrameStats& f = Renderer::LastFrame();
  state.counters["graphics"] = static_cast<double>(f.graphics);
  state.counters["drawn"] = static_cast<double>(f.drawn);
  state.counters["copies"] = static_cast<double>(f.copies);
  state.counters["fills"] = static_cast<double>(f.fills);
  state.counters["triangles"] = static_cast<double>(f.triangles);
  state.counters["straight"] = straight;
  state.counters["partial"] = partial;
  state.counters["moved"] = moved;
  state.counters["textures"] = static_cast<double>(f.textures);
  state.counters["rasters"] = static_cast<double>(Texture::Rasterisations() - rasters);
}

SDL_Renderer* Soft() { return G().soft.renderer; }

void BM_MapShown_Software(benchmark::State& s) { Frames(s, Stage::Map, Soft(), false); }
void BM_MapShown_GL(benchmark::State& s) { Frames(s, Stage::Map, Gl(), false); }
void BM_MapDragged_Software(benchmark::State& s) { Frames(s, Stage::Map, Soft(), true); }
void BM_MapDragged_GL(benchmark::State& s) { Frames(s, Stage::Map, Gl(), true); }
void BM_Carriage_Software(benchmark::State& s) { Frames(s, Stage::Carriage, Soft(), false); }
void BM_Carriage_GL(benchmark::State& s) { Frames(s, Stage::Carriage, Gl(), false); }
void BM_FailScreen_Software(benchmark::State& s) { Frames(s, Stage::Fail, Soft(), false); }
void BM_FailScreen_GL(benchmark::State& s) { Frames(s, Stage::Fail, Gl(), false); }
void BM_SuccessScreen_Software(benchmark::State& s) { Frames(s, Stage::Success, Soft(), false); }
void BM_SuccessScreen_GL(benchmark::State& s) { Frames(s, Stage::Success, Gl(), false); }
void BM_FruitGame_Software(benchmark::State& s) { Frames(s, Stage::Fruits, Soft(), false); }
void BM_FruitGame_GL(benchmark::State& s) { Frames(s, Stage::Fruits, Gl(), false); }

void BM_OneFullScreenTexture_Software(benchmark::State& s) {
  bench::FullScreenTextureFrames(s, Soft(), kW, kH, SDL_Color{142, 209, 252, 255});
}
void BM_OneFullScreenTexture_GL(benchmark::State& s) {
  if (!Gl()) return s.SkipWithError("no GL renderer here (run under Xvfb)");
  bench::FullScreenTextureFrames(s, Gl(), kW, kH, SDL_Color{142, 209, 252, 255});
}

#define VZ_SCREEN(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Iterations(kFrames)
VZ_SCREEN(BM_OneFullScreenTexture_Software);
VZ_SCREEN(BM_OneFullScreenTexture_GL);
VZ_SCREEN(BM_MapShown_Software);
VZ_SCREEN(BM_MapShown_GL);
VZ_SCREEN(BM_MapDragged_Software);
VZ_SCREEN(BM_MapDragged_GL);
VZ_SCREEN(BM_Carriage_Software);
VZ_SCREEN(BM_Carriage_GL);
VZ_SCREEN(BM_FailScreen_Software);
VZ_SCREEN(BM_FailScreen_GL);
VZ_SCREEN(BM_SuccessScreen_Software);
VZ_SCREEN(BM_SuccessScreen_GL);
VZ_SCREEN(BM_FruitGame_Software);
VZ_SCREEN(BM_FruitGame_GL);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The scene goes before the application and its renderers, as when the game quits.
  Game& g = G();
  g.driver.reset();
  Scene::Get().Clear(true);
  g.softFrame.Release();
  g.glFrame.Release();
  g.soft.Close();
  if (g.gl) {
    Texture::ReleaseFor(g.gl);
    SDL_DestroyRenderer(g.gl);
  }
  if (g.window) SDL_DestroyWindow(g.window);
  g.app.reset();
  return 0;
}
