#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Mpg123Library.h"
#include "engine/foundation/AppSettings.h"
#include "engine/foundation/Log.h"

namespace vz {
namespace {

struct State {
  bool tried = false;
  bool open = false;
  bool subsystem = false;
  SDL_AudioDeviceID device = 0;
  std::unique_ptr<Mixer> mixer;
  std::string driver;
  int frequency = 0;
  int channels = 0;
  int handedOut = 0;       // highest channel id handed out so far, plus one
  std::set<int> released;  // ids to hand out again, lowest first
  int inUse = 0;
  Vec3 listener;
  bool suspended = false;
  std::vector<AudioSource*> sources;
  AudioSource* streamOwner = nullptr;
};

// Never destroyed: sources release their channels from destructors that may run during
// static destruction at exit.
State& S() {
  static State* s = new State;
  return *s;
}

void EnsureAllocated(int needed) {
  State& s = S();
  if (!s.open || needed <= s.mixer->Allocated()) return;
  s.mixer->Allocate(std::max({needed, s.mixer->Allocated() * 2, 16}));
}

// SDL's audio thread, with the device locked.
void SDLCALL Fill(void*, Uint8* stream, int len) {
  Mixer* mixer = S().mixer.get();
  auto frameBytes = static_cast<size_t>(mixer->Channels()) * sizeof(int16_t);
  mixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / frameBytes);
}

bool OpenWith(bool dummy) {
  State& s = S();
  // An override: a driver named in the environment must not take a headless run to a real
  // device.
  if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: cannot start the audio system: ") + SDL_GetError());
    return false;
  }
  s.subsystem = true;
  SDL_AudioSpec want{};
  want.freq = AudioSystem::kFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = AudioSystem::kChannels;
  want.samples = 1024;
  want.callback = Fill;
  SDL_AudioSpec have{};
  // No change allowed: where the hardware differs, SDL converts, so our samples stay in
  // one format whatever the machine.
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s.device == 0) {
    Log::Warning(std::string("audio: cannot open the output: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.subsystem = false;
    return false;
  }
  s.frequency = have.freq;
  s.channels = have.channels;
  s.mixer = std::make_unique<Mixer>(have.freq, have.channels, s.device);
  s.mixer->Allocate(std::max(16, s.handedOut));
  const char* name = SDL_GetCurrentAudioDriver();
  s.driver = name ? name : "";
  s.open = true;
  SDL_PauseAudioDevice(s.device, 0);  // the callback starts: the mixer is there for it
  return true;
}

}  // namespace

bool AudioSystem::EnsureOpen() {
  State& s = S();
  if (s.tried) return s.open;
  s.tried = true;
  if (!Mpg123Library::Get()) return false;  // said in the log, once
  bool headless = UsesGameClock();
  if (!OpenWith(headless) && !headless) {
    Log::Warning("audio: playing silently through the dummy driver");
    OpenWith(true);
  }
  if (!s.open) {
    Log::Error("audio: no audio output; the game stays silent");
    return false;
  }
  std::atexit(&AudioSystem::Shutdown);
  return true;
}

bool AudioSystem::IsOpen() { return S().open; }

bool AudioSystem::UsesGameClock() { return AppSettings::headless; }

const std::string& AudioSystem::DriverName() { return S().driver; }
int AudioSystem::Frequency() { return S().frequency; }
int AudioSystem::Channels() { return S().channels; }

int AudioSystem::AcquireChannel() {
  State& s = S();
  int id;
  if (!s.released.empty()) {
    id = *s.released.begin();
    s.released.erase(s.released.begin());
  } else {
    id = s.handedOut++;
  }
  ++s.inUse;
  EnsureAllocated(id + 1);
  return id;
}

void AudioSystem::ReleaseChannel(int channel) {
  State& s = S();
  if (channel < 0 || channel >= s.handedOut || s.released.count(channel)) return;
  // Drops the volume, panning and distance left by the last owner.
  if (s.open) s.mixer->Reset(channel);
  s.released.insert(channel);
  --s.inUse;
}

int AudioSystem::ChannelsInUse() { return S().inUse; }

Vec3 AudioSystem::ListenerPosition() { return S().listener; }
void AudioSystem::SetListenerPosition(Vec3 position) { S().listener = position; }

void AudioSystem::SetSuspended(bool suspended) {
  State& s = S();
  if (s.suspended == suspended) return;
  s.suspended = suspended;
  // Holding and resuming neither makes nor destroys sources, so the list stands still.
  for (AudioSource* source : s.sources) {
    if (suspended) {
      source->Hold();
    } else {
      source->Resume();
    }
  }
}

bool AudioSystem::IsSuspended() { return S().suspended; }

void AudioSystem::AddSource(AudioSource* source) { S().sources.push_back(source); }

void AudioSystem::RemoveSource(AudioSource* source) {
  State& s = S();
  std::erase(s.sources, source);
  if (s.streamOwner == source) {
    if (s.open) s.mixer->HaltStream();
    s.streamOwner = nullptr;
  }
}

const std::vector<AudioSource*>& AudioSystem::Sources() { return S().sources; }

AudioSource* AudioSystem::StreamOwner() { return S().streamOwner; }
void AudioSystem::SetStreamOwner(AudioSource* source) { S().streamOwner = source; }

Mixer* AudioSystem::GetMixer() { return S().open ? S().mixer.get() : nullptr; }

bool AudioSystem::LibraryOpened() { return Mpg123Library::Opened(); }
void AudioSystem::UseLibraryFileForTests(const char* file) { Mpg123Library::UseFileForTests(file); }

void AudioSystem::Shutdown() {
  State& s = S();
  if (s.open) {
    SDL_CloseAudioDevice(s.device);  // the callback has run for the last time
    s.device = 0;
    s.mixer.reset();
    s.open = false;
  }
  if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.subsystem = false;
  s.driver.clear();
}

void AudioSystem::ResetForTests() {
  S().listener = Vec3{};
  SetSuspended(false);
}

}  // namespace vz
