// The fruit game's frame with 60 fruits resting in the pile: one whole frame (updates,
// physics, tweens, skeletons) and its drawing, against the same software renderer drawing
// one full-screen texture.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "FloorFrame.h"
#include "GameApp.h"
#include "HeadlessGame.h"
#include "SoftwareTarget.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/foundation/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "levels/fruits/FruitsGameLogic.h"
#include "levels/fruits/FruitsGameView.h"
#include "ui/ViewManager.h"

namespace {

using namespace vz;

constexpr int kW = 540, kH = 960;  // the default window
constexpr int kFruits = 60;

struct Scene60 {
  std::unique_ptr<Application> app;
  FruitsGameLogic* logic = nullptr;
  bench::SoftwareTarget target;
  int resting = 0;
};

void Frames(Application& app, int n) {
  for (int i = 0; i < n; ++i) app.Frame();
}

// Boots the game headless, opens the fruit game and lets 60 fruits come to rest on a floor
// across the field (walls at its edges keep the pile together).
Scene60& Bench() {
  static Scene60 s;
  if (s.app) return s;
  s.app = bench::BootHeadlessGame("vz-fruits-bench", kW, kH, false);
  Frames(*s.app, 120);
  ViewManager::OpenView(ViewType::FruitsGameView, {});
  Frames(*s.app, 60 * 5);  // the opening tips come and go
  auto* view = static_cast<FruitsGameView*>(ViewManager::GetView(ViewType::FruitsGameView));
  if (!view) {
    std::fprintf(stderr, "the fruit game did not open\n");
    std::exit(1);
  }
  s.logic = view->GetNode()->GetComponentInChildren<FruitsGameLogic>();
  Node* root = s.logic->fruitsRoot;
  float left = s.logic->FieldLeft(), right = s.logic->FieldRight(), bottom = s.logic->FieldBottom() + 200;
  auto wall = [&](const char* name, Vec2 at, Vec2 size) {
    Node* n = Node::Create(name, s.logic->GetNode());
    n->SetPosition({at.x, at.y, 0});
    n->AddComponent<BoxCollider2D>()->SetSize(size);
  };
  wall("BenchFloor", {(left + right) / 2, bottom - 50}, {right - left, 100});
  wall("BenchWallL", {left - 50, bottom + 1500}, {100, 3000});
  wall("BenchWallR", {right + 50, bottom + 1500}, {100, 3000});
  // The templates, loaded as the game loads them.
  std::map<int, std::shared_ptr<Prefab>> templates;
  for (int t = 0; t < FruitsGameLogic::kFruitsTypeCount; ++t)
    Assets::Load<Prefab>(std::string(FruitsGameLogic::kFruitsFolder) + s.logic->fruitsNames[t] + ".prefab.json",
                         [&templates, t](std::shared_ptr<Prefab> p) { templates[t] = std::move(p); });
  Frames(*s.app, 2);
  for (int i = 0; i < kFruits; ++i) {
    auto& p = templates[i % FruitsGameLogic::kFruitsTypeCount];
    if (!p || !p->Root()) {
      std::fprintf(stderr, "a fruit template is missing\n");
      std::exit(1);
    }
    Node* f = Node::Instantiate(p->Root(), root);
    f->SetActive(true);
    int col = i % 6, row = i / 6;
    f->SetPosition({left + 90 + col * (right - left - 180) / 5, bottom + 150 + row * 230, 0});
    f->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    f->GetComponent<Rigidbody2D>()->SetGravityScale(s.logic->settledGravityScale);
    Frames(*s.app, 6);
  }
  Frames(*s.app, 60 * 8);  // they settle
  for (int i = 0; i < root->ChildCount(); ++i) {
    auto* rb = root->GetChild(i)->GetComponent<Rigidbody2D>();
    if (rb && rb->BodyType() == RigidbodyType2D::Dynamic && !rb->IsAwake()) ++s.resting;
  }
  s.target.Open(kW, kH);
  return s;
}

void BM_FruitPileFrame(benchmark::State& state) {
  Scene60& s = Bench();
  for (auto _ : state) {
    s.app->Frame();
    Renderer::DrawFrame(s.target.renderer, {static_cast<float>(kW), static_cast<float>(kH)});
  }
  state.counters["fruits"] = static_cast<double>(s.logic->fruitsRoot->ChildCount());
  state.counters["asleep"] = s.resting;
}
BENCHMARK(BM_FruitPileFrame)->Unit(benchmark::kMillisecond);

// The same screen with the pile hidden: what the fruits themselves add to the drawing.
void BM_FruitScreenWithoutThePile(benchmark::State& state) {
  Scene60& s = Bench();
  auto show = [&](bool shown) {  // the pictures only: the bodies stay as they rest
    Node* root = s.logic->fruitsRoot;
    for (int i = 0; i < root->ChildCount(); ++i)
      if (auto* img = root->GetChild(i)->GetComponent<Image>()) img->SetEnabled(shown);
  };
  show(false);
  for (auto _ : state) {
    s.app->Frame();
    Renderer::DrawFrame(s.target.renderer, {static_cast<float>(kW), static_cast<float>(kH)});
  }
  show(true);
}
BENCHMARK(BM_FruitScreenWithoutThePile)->Unit(benchmark::kMillisecond);

void BM_FruitPileFrameWithoutDrawing(benchmark::State& state) {
  Scene60& s = Bench();
  for (auto _ : state) s.app->Frame();
}
BENCHMARK(BM_FruitPileFrameWithoutDrawing)->Unit(benchmark::kMillisecond);

void BM_OneFullScreenTexture(benchmark::State& state) {
  // The play field's background picture, drawn over the whole target.
  bench::FullScreenTextureFrames(state, Bench().target.renderer, kW, kH, SDL_Color{250, 230, 200, 255});
}
BENCHMARK(BM_OneFullScreenTexture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Scene60& s = Bench();
  s.target.Close();
  s.app.reset();
  return 0;
}
