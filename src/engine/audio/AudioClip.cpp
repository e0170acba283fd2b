#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/foundation/Log.h"

namespace vz {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, int frequency, int channels)
    : name_(std::move(name)), chunk_(chunk), frequency_(frequency), channels_(channels) {}

AudioClip::AudioClip(std::string name, Mix_Music* music, double seconds, int frequency, int channels)
    : name_(std::move(name)), music_(music), streamedSeconds_(seconds), frequency_(frequency), channels_(channels) {}

AudioClip::~AudioClip() {
  // Each halts whatever still plays it before the samples go.
  if (chunk_) Mix().FreeChunk(chunk_);
  if (music_) Mix().FreeMusic(music_);
}

size_t AudioClip::Frames() const {
  if (music_) return static_cast<size_t>(std::llround(streamedSeconds_ * frequency_));
  if (!chunk_ || channels_ <= 0) return 0;
  return chunk_->alen / (sizeof(int16_t) * static_cast<size_t>(channels_));
}

double AudioClip::Length() const {
  if (music_) return streamedSeconds_;
  return frequency_ > 0 ? static_cast<double>(Frames()) / frequency_ : 0.0;
}

std::span<const int16_t> AudioClip::Samples() const {
  if (!chunk_) return {};
  return {reinterpret_cast<const int16_t*>(chunk_->abuf), Frames() * static_cast<size_t>(channels_)};
}

namespace {
std::string NameOf(const std::string& fullPath) { return std::filesystem::path(fullPath).stem().string(); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& fullPath) {
  if (!AudioSystem::EnsureOpen()) return nullptr;
  Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(fullPath.c_str(), "rb"), 1);
  if (!chunk) {
    Log::Warning("audio: cannot decode " + fullPath + ": " + SDL_GetError());
    return nullptr;
  }
  return std::make_shared<AudioClip>(NameOf(fullPath), chunk, AudioSystem::Frequency(), AudioSystem::Channels());
}

std::shared_ptr<AudioClip> AudioClip::Stream(const std::string& fullPath) {
  if (!AudioSystem::EnsureOpen()) return nullptr;
  Mix_Music* music = Mix().LoadMUS(fullPath.c_str());
  if (!music) {
    Log::Warning("audio: cannot decode " + fullPath + ": " + SDL_GetError());
    return nullptr;
  }
  // Sources time a clip by its length (headless, wholly by it), so a stream of unknown
  // length is of no use.
  double seconds = Mix().MusicDuration(music);
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Mix().FreeMusic(music);
    Log::Warning("audio: cannot tell the length of " + fullPath);
    return nullptr;
  }
  return std::make_shared<AudioClip>(NameOf(fullPath), music, seconds, AudioSystem::Frequency(),
                                     AudioSystem::Channels());
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const std::string& fullPath) {
  std::error_code ec;
  auto bytes = std::filesystem::file_size(fullPath, ec);
  if (!ec && bytes >= AudioClip::kStreamFromBytes) {
    // A stream that cannot tell its length still plays decoded whole.
    if (auto clip = AudioClip::Stream(fullPath)) return clip;
  }
  return AudioClip::Decode(fullPath);
}

}  // namespace vz
