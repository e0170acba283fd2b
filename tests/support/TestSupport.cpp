/*
 * Starts an application on clean global state and takes it down again. Harness resets the
 * services, picks folders, initialises the application, installs the game and optionally boots it,
 * then attaches a driver. Its destructor undoes this and resets once more, so the next test
 * inherits nothing from the services listed in ResetProcessState.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameApp.h"
#include "engine/assets/Assets.h"
#include "engine/foundation/Time.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GL.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenManager.h"

namespace vz::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vazurur-test-XXXXXX").string();
  // mkdtemp creates the folder and replaces the six X characters in place, so the buffer must be
  // writable.
  char* made = mkdtemp(tmpl.data());
  path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ResetProcessState() {
  Scene::Get().Clear(true);
  PhysicsWorld::ResetForTests();
  Input::Reset();
  Assets::ResetForTests();
  TweenManager::ResetForTests();
  SkeletonGraphic::ResetForTests();
  ParticleSystem::ResetForTests();
  GL::ResetForTests();
  GameApp::ResetForTests();
  Application::SetPlatformOverride(std::nullopt);
  Time::deltaTime = 0;
  Time::time = 0;
  Time::frameCount = 0;
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options o) {
  ResetProcessState();
  if (o.dataDir.empty()) {
    // The temporary folder vanishes at the end of this block; only its unique name lives on, with
    // "-data" appended.
    TempDir tmp;  // take a fresh name, then own the folder ourselves
    dataDir_ = tmp.Path() + "-data";
    ownsDataDir_ = true;
  } else {
    dataDir_ = o.dataDir;
  }
  AppConfig config;
  config.headless = !o.windowed;
  config.assetsDir = o.assetsDir.empty() ? VZ_TEST_ASSET_DIR : o.assetsDir;
  config.dataDir = dataDir_;
  // A fixed seed gives each harness the same starting point for random numbers.
  config.seed = 12345;
  config.width = o.width;
  config.height = o.height;
  config.showColliders = o.showColliders;
  app_ = std::make_unique<Application>(config);
  std::string error;
  if (!app_->Init(&error)) ADD_FAILURE() << "the application failed to start: " << error;
  if (o.installGame) GameApp::Install(*app_);
  if (o.boot) GameApp::CreateFirstScene();
  driver_ = std::make_unique<Driver>(*app_);
}

Harness::~Harness() {
  // The driver refers to the application and so goes before it; the data folder is deleted last,
  // once nothing here runs on it.
  driver_.reset();
  app_.reset();
  ResetProcessState();
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

}  // namespace vz::test
