#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/foundation/Log.h"

namespace vz {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, int frequency, int channels)
    : name_(std::move(name)), chunk_(chunk), frequency_(frequency), channels_(channels) {}

AudioClip::~AudioClip() {
  // Halts any channel still playing it before the samples go.
  if (chunk_) Mix_FreeChunk(chunk_);
}

size_t AudioClip::Frames() const {
  if (!chunk_ || channels_ <= 0) return 0;
  return chunk_->alen / (sizeof(int16_t) * static_cast<size_t>(channels_));
}

double AudioClip::Length() const { return frequency_ > 0 ? static_cast<double>(Frames()) / frequency_ : 0.0; }

std::span<const int16_t> AudioClip::Samples() const {
  if (!chunk_) return {};
  return {reinterpret_cast<const int16_t*>(chunk_->abuf), Frames() * static_cast<size_t>(channels_)};
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const std::string& fullPath) {
  if (!AudioSystem::EnsureOpen()) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
  if (!chunk) {
    Log::Warning("audio: cannot decode " + fullPath + ": " + Mix_GetError());
    return nullptr;
  }
  std::string name = std::filesystem::path(fullPath).stem().string();
  return std::make_shared<AudioClip>(std::move(name), chunk, AudioSystem::Frequency(), AudioSystem::Channels());
}

}  // namespace vz
