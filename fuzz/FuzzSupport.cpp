#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "GameApp.h"
#include "engine/app/Application.h"
#include "engine/foundation/Log.h"

namespace vz::fuzz {
namespace {

void RemoveTempDir() {
  std::error_code ec;
  std::filesystem::remove_all(TempDir(), ec);
}

}  // namespace

const std::string& TempDir() {
  // Never freed: the exit handler that removes the folder runs after static destructors.
  static const std::string* path = [] {
    auto* tmpl = new std::string((std::filesystem::temp_directory_path() / "vazurur-fuzz-XXXXXX").string());
    if (!mkdtemp(tmpl->data())) Broken("cannot make a temporary folder");
    std::atexit(RemoveTempDir);
    return tmpl;
  }();
  return *path;
}

void Quiet() {
  static const bool once = [] {
    if (!std::getenv("VZ_FUZZ_LOG")) Log::SetSink([](LogLevel, std::string_view) {});
    // Relative paths a reader might write to end up in the temporary folder.
    if (chdir(TempDir().c_str()) != 0) Broken("cannot enter the temporary folder");
    return true;
  }();
  (void)once;
}

std::unique_ptr<Application> MakeApp() {
  Quiet();
  AppConfig config;
  config.headless = true;
  config.assetsDir = VZ_FUZZ_ASSET_DIR;
  config.dataDir = TempDir() + "/data";
  config.seed = 12345;
  auto app = std::make_unique<Application>(config);
  std::string error;
  if (!app->Init(&error)) Broken("the headless application did not start: " + error);
  return app;
}

Application& GameApp() {
  static Application* app = [] {
    Application* a = MakeApp().release();  // lives as long as the process
    vz::GameApp::Install(*a);
    return a;
  }();
  return *app;
}

void Broken(std::string_view what) {
  std::fprintf(stderr, "fuzz target: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace vz::fuzz
