// A script file, run by the driver as --script runs one, on a headless application of its
// own per input (each run is a process of its own). Game time is capped per input, so a
// script asking for hours still ends, and "shot" writes into the temporary folder whatever
// name the line gives.

#include <fstream>

#include "FuzzSupport.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "platform/kirali/SimulatedKiraliVerbs.h"
#include "ui/ScriptVerbs.h"

namespace {

constexpr int kMaxFrames = 300;

void RegisterVerbs() {
  vz::RegisterUiScriptVerbs();
  vz::RegisterSimulatedKiraliVerbs();
  vz::Driver::RegisterVerb("shot", [](vz::Driver& d, const std::vector<std::string>& a) -> std::string {
    if (a.size() != 1) return "usage: shot FILE";
    return d.Shot(vz::fuzz::TempDir() + "/shot.png");
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterVerbs(), true);
  (void)registered;
  const std::string path = vz::fuzz::TempDir() + "/script.txt";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::unique_ptr<vz::Application> app = vz::fuzz::MakeApp();
  int frames = 0;
  app->AddFrameHook(vz::FramePhase::Late, [&] {
    if (++frames >= kMaxFrames) app->Quit(0);
  });
  vz::Driver driver(*app);
  int code = driver.RunScript(path);
  if (code != 0 && code != 3) vz::fuzz::Broken("a script ended with exit code " + std::to_string(code));
  return 0;
}
