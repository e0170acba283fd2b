/*
 * Forwards picture decoding and PNG saving to functions bound at run time from a shared library.
 * The forwarding calls go through Get, which opens the library and fills one process-wide State
 * the first time; later calls reuse that outcome, good or bad. Without the library, loads give
 * null and saving gives -1.
 */
#include "engine/render/ImageLibrary.h"

#include <SDL.h>

#include <string>

#include "engine/foundation/LateLibrary.h"
#include "engine/foundation/Log.h"

namespace vz {
namespace {

struct Api {
  SDL_Surface* (*Load)(const char*) = nullptr;
  SDL_Surface* (*LoadRW)(SDL_RWops*, int) = nullptr;
  SDL_Surface* (*LoadSVG)(SDL_RWops*) = nullptr;
  SDL_Surface* (*LoadSizedSVG)(SDL_RWops*, int, int) = nullptr;
  int (*SavePNG)(SDL_Surface*, const char*) = nullptr;
};

struct State {
  bool tried = false;
  bool ok = false;
  std::string file = ImageLibrary::kFile;
  std::string why;  // why it cannot be had
  Api api;
};

State& S() {
  static State s;
  return s;
}

/// The library's functions, opening it on the first call; null (SDL's error set) without.
const Api* Get() {
  State& s = S();
  if (!s.tried) {
    s.tried = true;
    void* lib = SDL_LoadObject(s.file.c_str());  // kept for the whole run
    Api& a = s.api;
    // One missing function fails the whole set, so callers need not check single pointers.
    s.ok = lib && BindFunction(lib, "IMG_Load", a.Load) && BindFunction(lib, "IMG_Load_RW", a.LoadRW) &&
           BindFunction(lib, "IMG_LoadSVG_RW", a.LoadSVG) && BindFunction(lib, "IMG_LoadSizedSVG_RW", a.LoadSizedSVG) &&
           BindFunction(lib, "IMG_SavePNG", a.SavePNG);
    if (!s.ok) {
      s.why = "cannot load " + s.file + ": " + SDL_GetError();
      s.api = Api{};
      Log::Error("pictures: " + s.why + "; no picture can be decoded or saved");
    }
  }
  if (s.ok) return &s.api;
  // Set again on every failed call, since other SDL calls may have replaced the error meanwhile.
  SDL_SetError("%s", s.why.c_str());
  return nullptr;
}

}  // namespace

SDL_Surface* ImageLibrary::Load(const char* file) {
  const Api* a = Get();
  return a ? a->Load(file) : nullptr;
}

SDL_Surface* ImageLibrary::LoadRW(SDL_RWops* src, int freesrc) {
  const Api* a = Get();
  // A nonzero freesrc hands src over, so it is closed here too; otherwise the stream would leak.
  if (!a && freesrc && src) SDL_RWclose(src);
  return a ? a->LoadRW(src, freesrc) : nullptr;
}

SDL_Surface* ImageLibrary::LoadSVG(SDL_RWops* src) {
  const Api* a = Get();
  return a ? a->LoadSVG(src) : nullptr;
}

SDL_Surface* ImageLibrary::LoadSizedSVG(SDL_RWops* src, int width, int height) {
  const Api* a = Get();
  return a ? a->LoadSizedSVG(src, width, height) : nullptr;
}

int ImageLibrary::SavePNG(SDL_Surface* surface, const char* file) {
  const Api* a = Get();
  return a ? a->SavePNG(surface, file) : -1;
}

// Reads the state without Get, so asking does not open the library.
bool ImageLibrary::Opened() { return S().ok; }

bool ImageLibrary::UseFileForTests(const char* file) {
  if (S().tried) return false;
  S().file = file;
  return true;
}

}  // namespace vz
