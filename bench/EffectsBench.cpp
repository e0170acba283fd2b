// The effects' cost per frame on the map and over the screens: a full-screen confetti burst
// held at its cap of live strips, and the map with its trail and running arrows against the
// map without them, all against the same software renderer drawing one full-screen texture.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "FloorFrame.h"
#include "GameApp.h"
#include "HeadlessGame.h"
#include "SoftwareTarget.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "graphics/ConfettiBurst.h"
#include "graphics/UICLineRenderer.h"
#include "ui/ViewManager.h"
#include "ui/screens/MainView.h"

namespace {

using namespace vz;

constexpr int kW = 540, kH = 960;                          // the default window
constexpr int kStrips = 2 * ConfettiBurst::kMaxParticles;  // both cannons of the success screen

struct MapScene {
  std::unique_ptr<Application> app;
  std::unique_ptr<Driver> driver;
  MainView* map = nullptr;
  bench::SoftwareTarget target;
};

// Boots the game headless and goes through the loading screen to the map.
MapScene& Bench() {
  static MapScene s;
  if (s.app) return s;
  s.app = bench::BootHeadlessGame("vz-effects-bench", kW, kH, false);
  s.driver = std::make_unique<Driver>(*s.app);
  if (!s.driver->WaitFor("BeginGame", 8) || !s.driver->Tap("BeginGame")) {
    std::fprintf(stderr, "the loading screen did not offer its start button\n");
    std::exit(1);
  }
  s.driver->Wait(1);
  s.map = static_cast<MainView*>(ViewManager::GetView(ViewType::MainView));
  if (!s.map || !s.map->pathLine || s.map->pathLine->uIlines.empty()) {
    std::fprintf(stderr, "the map or its trail is missing\n");
    std::exit(1);
  }
  s.target.Open(kW, kH);
  return s;
}

void FrameAndDraw(MapScene& s) {
  s.app->Frame();
  Renderer::DrawFrame(s.target.renderer, {static_cast<float>(kW), static_cast<float>(kH)});
}

void BM_MapWithTrailAndArrows(benchmark::State& state) {
  MapScene& s = Bench();
  for (auto _ : state) FrameAndDraw(s);
  state.counters["trail_vertices"] = s.map->pathLine->vertCount;
}
BENCHMARK(BM_MapWithTrailAndArrows)->Unit(benchmark::kMillisecond);

void BM_MapWithoutTrail(benchmark::State& state) {
  MapScene& s = Bench();
  s.map->pathLine->SetEnabled(false);
  for (auto _ : state) FrameAndDraw(s);
  s.map->pathLine->SetEnabled(true);
}
BENCHMARK(BM_MapWithoutTrail)->Unit(benchmark::kMillisecond);

// Confetti over the whole map, held at its cap: strips everywhere on the screen, living
// long enough that none is replaced while it is measured.
void BM_MapWithConfettiAtItsCap(benchmark::State& state) {
  MapScene& s = Bench();
  Node* fx = Node::Create("BenchConfetti", s.map->GetNode());
  fx->SetSizeDelta({0, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->def = ConfettiBurst::Def(90);
  ps->def.looping = true;
  ps->def.burstCount = kStrips;
  ps->def.maxParticles = kStrips;
  ps->def.emitBoxSize = {1080, 1920};
  ps->def.startSpeed = 60;
  ps->def.gravity = {0, -60};
  ps->def.lifetimeSeconds = 600;
  ps->def.lifetimeSpread = 0;
  for (int i = 0; i < 10; ++i) s.app->Frame();  // plays, and fills to the cap
  for (auto _ : state) FrameAndDraw(s);
  state.counters["strips"] = ps->ParticleCount();
  Node::Destroy(fx);
  s.app->Frame();
}
BENCHMARK(BM_MapWithConfettiAtItsCap)->Unit(benchmark::kMillisecond);

void BM_OneFullScreenTexture(benchmark::State& state) {
  bench::FullScreenTextureFrames(state, Bench().target.renderer, kW, kH, SDL_Color{142, 209, 252, 255});
}
BENCHMARK(BM_OneFullScreenTexture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  MapScene& s = Bench();
  s.target.Close();
  s.driver.reset();
  s.app.reset();
  return 0;
}
