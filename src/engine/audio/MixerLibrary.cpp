/*
 * Loads SDL_mixer on demand and hands out a table of its functions. The first Get opens the file,
 * fills the table through BindAll and records the outcome in one shared State; later calls answer
 * from that record. Opened reads the record without causing a load, and UseFileForTests can change
 * the file name until Get has run.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <string>

#include "engine/foundation/LateLibrary.h"
#include "engine/foundation/Log.h"

namespace vz {
namespace {

struct State {
  bool tried = false;
  bool ok = false;
  std::string file = MixerLibrary::kFile;
  MixerLibrary api;
};

// A local static is built on first use, so code that runs during static initialization elsewhere
// can call this too.
State& S() {
  static State s;
  return s;
}

// The chain stops at the first function that cannot be bound. One missing name makes the whole
// library unusable, so callers need not test single pointers.
bool BindAll(void* lib, MixerLibrary& m) {
  return BindFunction(lib, "Mix_Init", m.Init) && BindFunction(lib, "Mix_Quit", m.Quit) &&
         BindFunction(lib, "Mix_OpenAudioDevice", m.OpenAudioDevice) &&
         BindFunction(lib, "Mix_QuerySpec", m.QuerySpec) && BindFunction(lib, "Mix_CloseAudio", m.CloseAudio) &&
         BindFunction(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
         BindFunction(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) && BindFunction(lib, "Mix_FreeChunk", m.FreeChunk) &&
         BindFunction(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
         BindFunction(lib, "Mix_HaltChannel", m.HaltChannel) && BindFunction(lib, "Mix_Pause", m.Pause) &&
         BindFunction(lib, "Mix_Resume", m.Resume) && BindFunction(lib, "Mix_ExpireChannel", m.ExpireChannel) &&
         BindFunction(lib, "Mix_Playing", m.Playing) && BindFunction(lib, "Mix_Paused", m.Paused) &&
         BindFunction(lib, "Mix_Volume", m.Volume) && BindFunction(lib, "Mix_SetPanning", m.SetPanning) &&
         BindFunction(lib, "Mix_SetDistance", m.SetDistance) &&
         BindFunction(lib, "Mix_UnregisterAllEffects", m.UnregisterAllEffects) &&
         BindFunction(lib, "Mix_LoadMUS", m.LoadMUS) && BindFunction(lib, "Mix_FreeMusic", m.FreeMusic) &&
         BindFunction(lib, "Mix_MusicDuration", m.MusicDuration) && BindFunction(lib, "Mix_PlayMusic", m.PlayMusic) &&
         BindFunction(lib, "Mix_HaltMusic", m.HaltMusic) && BindFunction(lib, "Mix_PauseMusic", m.PauseMusic) &&
         BindFunction(lib, "Mix_ResumeMusic", m.ResumeMusic) && BindFunction(lib, "Mix_VolumeMusic", m.VolumeMusic) &&
         BindFunction(lib, "Mix_PlayingMusic", m.PlayingMusic) && BindFunction(lib, "Mix_PausedMusic", m.PausedMusic);
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
  State& s = S();
  if (s.tried) return s.ok ? &s.api : nullptr;
  // Set before loading, so a failure is remembered as well: later calls return null without trying
  // or logging again.
  s.tried = true;
  void* lib = SDL_LoadObject(s.file.c_str());  // kept for the whole run
  if (!lib) {
    Log::Error("audio: cannot load " + s.file + ": " + SDL_GetError() + "; the game stays silent");
    return nullptr;
  }
  s.ok = BindAll(lib, s.api);
  if (!s.ok) {
    Log::Error("audio: " + s.file + " lacks a function: " + SDL_GetError() + "; the game stays silent");
    // Some pointers may be bound already; this leaves no half-filled table behind.
    s.api = MixerLibrary{};
    return nullptr;
  }
  return &s.api;
}

bool MixerLibrary::Opened() { return S().ok; }

void MixerLibrary::UseFileForTests(const char* file) {
  if (!S().tried) S().file = file;
}

}  // namespace vz
