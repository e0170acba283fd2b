// vazurur: command line, then the engine's frame loop.

#include <cstdio>
#include <string>
#include <vector>

#include "GameApp.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"

int main(int argc, char** argv) {
  vz::AppConfig config;
  std::string error;
  // Skips argv[0], the program name.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!vz::ParseCommandLine(args, config, error)) {
    std::fprintf(stderr, "vazurur: %s\n%s\n", error.c_str(), vz::CommandLineUsage());
    return 1;
  }
  // Answered before the Application exists, so help needs no working engine.
  if (config.help) {
    std::printf("%s\n%s", vz::CommandLineUsage(), vz::CommandLineHelp());
    return 0;
  }
  vz::Application app(config);
  if (!app.Init(&error)) {
    std::fprintf(stderr, "vazurur: %s\n", error.c_str());
    return 1;
  }
  // Install comes only after a successful Init and before the first scene is created.
  vz::GameApp::Install(app);
  vz::GameApp::CreateFirstScene();
  int code = app.Run();
  // Runs while app is still alive, as app is destroyed when main returns.
  vz::GameApp::Shutdown();
  return code;
}
