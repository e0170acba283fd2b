#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <string>

#include "engine/foundation/Log.h"

namespace vz {
namespace {

struct State {
  bool tried = false;
  bool ok = false;
  std::string file = MixerLibrary::kFile;
  MixerLibrary api;
};

State& S() {
  static State s;
  return s;
}

template <class F>
bool Bind(void* lib, const char* name, F& fn) {
  fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
  return fn != nullptr;
}

bool BindAll(void* lib, MixerLibrary& m) {
  return Bind(lib, "Mix_Init", m.Init) && Bind(lib, "Mix_Quit", m.Quit) &&
         Bind(lib, "Mix_OpenAudioDevice", m.OpenAudioDevice) && Bind(lib, "Mix_QuerySpec", m.QuerySpec) &&
         Bind(lib, "Mix_CloseAudio", m.CloseAudio) && Bind(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
         Bind(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Bind(lib, "Mix_FreeChunk", m.FreeChunk) &&
         Bind(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed) && Bind(lib, "Mix_HaltChannel", m.HaltChannel) &&
         Bind(lib, "Mix_Pause", m.Pause) && Bind(lib, "Mix_Resume", m.Resume) &&
         Bind(lib, "Mix_ExpireChannel", m.ExpireChannel) && Bind(lib, "Mix_Playing", m.Playing) &&
         Bind(lib, "Mix_Paused", m.Paused) && Bind(lib, "Mix_Volume", m.Volume) &&
         Bind(lib, "Mix_SetPanning", m.SetPanning) && Bind(lib, "Mix_SetDistance", m.SetDistance) &&
         Bind(lib, "Mix_UnregisterAllEffects", m.UnregisterAllEffects) && Bind(lib, "Mix_LoadMUS", m.LoadMUS) &&
         Bind(lib, "Mix_FreeMusic", m.FreeMusic) && Bind(lib, "Mix_MusicDuration", m.MusicDuration) &&
         Bind(lib, "Mix_PlayMusic", m.PlayMusic) && Bind(lib, "Mix_HaltMusic", m.HaltMusic) &&
         Bind(lib, "Mix_PauseMusic", m.PauseMusic) && Bind(lib, "Mix_ResumeMusic", m.ResumeMusic) &&
         Bind(lib, "Mix_VolumeMusic", m.VolumeMusic) && Bind(lib, "Mix_PlayingMusic", m.PlayingMusic) &&
         Bind(lib, "Mix_PausedMusic", m.PausedMusic);
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
  State& s = S();
  if (s.tried) return s.ok ? &s.api : nullptr;
  s.tried = true;
  void* lib = SDL_LoadObject(s.file.c_str());  // kept for the whole run
  if (!lib) {
    Log::Error("audio: cannot load " + s.file + ": " + SDL_GetError() + "; the game stays silent");
    return nullptr;
  }
  s.ok = BindAll(lib, s.api);
  if (!s.ok) {
    Log::Error("audio: " + s.file + " lacks a function: " + SDL_GetError() + "; the game stays silent");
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
