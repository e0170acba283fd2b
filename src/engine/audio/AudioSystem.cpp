#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/foundation/AppSettings.h"
#include "engine/foundation/Log.h"

namespace vz {
namespace {

struct State {
  bool tried = false;
  bool open = false;
  bool subsystem = false;
  std::string driver;
  int frequency = 0;
  int channels = 0;
  int allocated = 0;       // mixer channels allocated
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
  if (!s.open || needed <= s.allocated) return;
  int count = std::max({needed, s.allocated * 2, 16});
  s.allocated = Mix().AllocateChannels(count);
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
  if (Mix().OpenAudioDevice(AudioSystem::kFrequency, AUDIO_S16SYS, AudioSystem::kChannels, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    Log::Warning(std::string("audio: cannot open the output: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.subsystem = false;
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix().QuerySpec(&freq, &format, &channels);
  s.frequency = freq;
  s.channels = channels;
  const char* name = SDL_GetCurrentAudioDriver();
  s.driver = name ? name : "";
  s.open = true;
  s.allocated = Mix().AllocateChannels(std::max(16, s.handedOut));
  // The mixer marks a paused channel with the tick count, so a pause in SDL's first
  // millisecond would read as no pause at all; wait out that millisecond once.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  return true;
}

}  // namespace

bool AudioSystem::EnsureOpen() {
  State& s = S();
  if (s.tried) return s.open;
  s.tried = true;
  if (!MixerLibrary::Get()) return false;  // said in the log, once
  // MP3 support comes from a decoder library the mixer may load on demand.
  if ((Mix().Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
    Log::Warning(std::string("audio: no MP3 decoder: ") + SDL_GetError());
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
  if (s.open && channel < s.allocated) {
    Mix().HaltChannel(channel);
    Mix().UnregisterAllEffects(channel);  // drops panning and distance left by the last owner
    Mix().Volume(channel, MIX_MAX_VOLUME);
  }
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
    if (s.open) Mix().HaltMusic();
    s.streamOwner = nullptr;
  }
}

const std::vector<AudioSource*>& AudioSystem::Sources() { return S().sources; }

AudioSource* AudioSystem::StreamOwner() { return S().streamOwner; }
void AudioSystem::SetStreamOwner(AudioSource* source) { S().streamOwner = source; }

bool AudioSystem::LibraryOpened() { return MixerLibrary::Opened(); }
void AudioSystem::UseLibraryFileForTests(const char* file) { MixerLibrary::UseFileForTests(file); }

void AudioSystem::Shutdown() {
  State& s = S();
  if (s.open) {
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    Mix().CloseAudio();
    s.open = false;
    s.allocated = 0;
  }
  if (MixerLibrary::Opened()) Mix().Quit();
  if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.subsystem = false;
  s.driver.clear();
}

void AudioSystem::ResetForTests() {
  S().listener = Vec3{};
  SetSuspended(false);
}

}  // namespace vz
