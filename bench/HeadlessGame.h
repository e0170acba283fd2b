#pragma once
// The game as the frame benchmarks start it: headless over the build's assets, seeded, its
// record in a temporary folder of its own. VZ_BENCH_ASSET_DIR comes from the benchmark's
// target.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameApp.h"
#include "engine/app/Application.h"

namespace vz::bench {

/// Boots the game at `width` x `height` with its first scene; `freshRecord` starts without a
/// saved game. A game that cannot start ends the benchmark with the reason.
inline std::unique_ptr<Application> BootHeadlessGame(const std::string& folder, int width, int height,
                                                     bool freshRecord) {
  AppConfig c;
  c.headless = true;
  c.assetsDir = VZ_BENCH_ASSET_DIR;
  c.dataDir = (std::filesystem::temp_directory_path() / folder).string();
  if (freshRecord) std::filesystem::remove_all(c.dataDir);
  c.width = width;
  c.height = height;
  c.seed = 7;
  auto app = std::make_unique<Application>(c);
  std::string error;
  if (!app->Init(&error)) {
    std::fprintf(stderr, "init: %s\n", error.c_str());
    std::exit(1);
  }
  GameApp::Install(*app);
  GameApp::CreateFirstScene();
  return app;
}

}  // namespace vz::bench
