#pragma once
// MixerLibrary: SDL_mixer, opened when the audio output is first needed rather than at
// process start, for the codec libraries it brings along take milliseconds to load and
// the first frame needs none of them. Its functions are bound by name. Without the
// library the game stays silent, with one error in the log.

#include <SDL_mixer.h>

namespace vz {

struct MixerLibrary {
  int (*Init)(int flags) = nullptr;
  void (*Quit)() = nullptr;
  int (*OpenAudioDevice)(int frequency, Uint16 format, int channels, int chunksize, const char* device,
                         int allowedChanges) = nullptr;
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*AllocateChannels)(int count) = nullptr;

  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freesrc) = nullptr;
  void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int (*HaltChannel)(int channel) = nullptr;
  void (*Pause)(int channel) = nullptr;
  void (*Resume)(int channel) = nullptr;
  int (*ExpireChannel)(int channel, int ticks) = nullptr;
  int (*Playing)(int channel) = nullptr;
  int (*Paused)(int channel) = nullptr;
  int (*Volume)(int channel, int volume) = nullptr;
  int (*SetPanning)(int channel, Uint8 left, Uint8 right) = nullptr;
  int (*SetDistance)(int channel, Uint8 distance) = nullptr;
  int (*UnregisterAllEffects)(int channel) = nullptr;

  Mix_Music* (*LoadMUS)(const char* file) = nullptr;
  void (*FreeMusic)(Mix_Music* music) = nullptr;
  double (*MusicDuration)(Mix_Music* music) = nullptr;
  int (*PlayMusic)(Mix_Music* music, int loops) = nullptr;
  int (*HaltMusic)() = nullptr;
  void (*PauseMusic)() = nullptr;
  void (*ResumeMusic)() = nullptr;
  int (*VolumeMusic)(int volume) = nullptr;
  int (*PlayingMusic)() = nullptr;
  int (*PausedMusic)() = nullptr;

  /// The library's file name, as the package installs it.
  static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";
  /// Opens the library on the first call; null when it cannot be had (said once).
  static const MixerLibrary* Get();
  /// Whether Get has opened the library already.
  static bool Opened();
  /// Opens `file` instead (a test's missing library); only before the first Get.
  static void UseFileForTests(const char* file);
};

/// The opened library, for code that runs only while the audio output is open.
inline const MixerLibrary& Mix() { return *MixerLibrary::Get(); }

}  // namespace vz
