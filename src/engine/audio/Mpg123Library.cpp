/*
 * Loads libmpg123 on demand and keeps its functions in a table for the rest of the run. Get does
 * the work once: open the file, bind the names, initialize the library, and remember success or
 * failure in State for later calls. Opened looks at that state and loads nothing.
 */
#include "engine/audio/Mpg123Library.h"

#include <SDL.h>

#include <string>

#include "engine/foundation/LateLibrary.h"
#include "engine/foundation/Log.h"

namespace vz {
namespace {

struct State {
  bool tried = false;
  bool ok = false;
  std::string file = Mpg123Library::kFile;
  Mpg123Library api;
};

State& S() {
  static State s;
  return s;
}

// All the names must be found; the first failure ends the chain and Get then gives up the library.
bool BindAll(void* lib, Mpg123Library& m) {
  return BindFunction(lib, "mpg123_init", m.Init) && BindFunction(lib, "mpg123_new", m.New) &&
         BindFunction(lib, "mpg123_delete", m.Delete) && BindFunction(lib, "mpg123_param", m.Param) &&
         BindFunction(lib, "mpg123_format_none", m.FormatNone) && BindFunction(lib, "mpg123_format", m.Format) &&
         BindFunction(lib, "mpg123_rates", m.Rates) && BindFunction(lib, "mpg123_open", m.Open) &&
         BindFunction(lib, "mpg123_close", m.Close) && BindFunction(lib, "mpg123_getformat", m.GetFormat) &&
         BindFunction(lib, "mpg123_scan", m.Scan) && BindFunction(lib, "mpg123_length", m.Length) &&
         BindFunction(lib, "mpg123_seek", m.Seek) && BindFunction(lib, "mpg123_read", m.Read) &&
         BindFunction(lib, "mpg123_strerror", m.StrError) &&
         BindFunction(lib, "mpg123_plain_strerror", m.PlainStrError);
}

}  // namespace

const Mpg123Library* Mpg123Library::Get() {
  State& s = S();
  if (s.tried) return s.ok ? &s.api : nullptr;
  // Marks the attempt rather than its success, so a missing file is looked for and logged once.
  s.tried = true;
  void* lib = SDL_LoadObject(s.file.c_str());  // kept for the whole run
  if (!lib) {
    Log::Error("audio: cannot load " + s.file + ": " + SDL_GetError() + "; the game stays silent");
    return nullptr;
  }
  s.ok = BindAll(lib, s.api);
  if (!s.ok) {
    Log::Error("audio: " + s.file + " lacks a function: " + SDL_GetError() + "; the game stays silent");
    // Drops the pointers bound before the failure, so the table is either complete or empty.
    s.api = Mpg123Library{};
    return nullptr;
  }
  // A no-op in current versions, required by older ones before any handle is made.
  s.api.Init();
  return &s.api;
}

bool Mpg123Library::Opened() { return S().ok; }

void Mpg123Library::UseFileForTests(const char* file) {
  // After the first Get the name has been used, so a later change is ignored.
  if (!S().tried) S().file = file;
}

}  // namespace vz
