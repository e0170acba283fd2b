#pragma once
// AudioClip: a sound decoded in full to the output's format (16-bit, interleaved), ready
// to play on any source. Loaded through Assets as AssetLoader<AudioClip>, from MP3 (or
// WAV, which the decoder recognises by content).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Assets.h"

struct Mix_Chunk;

namespace vz {

class AudioClip {
 public:
  /// Takes ownership of a decoded chunk in the output's format.
  AudioClip(std::string name, Mix_Chunk* chunk, int frequency, int channels);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// File name without folder and extension ("Sound200101").
  const std::string& Name() const { return name_; }
  /// Duration in seconds.
  double Length() const;
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  /// Sample frames (one sample per channel each).
  size_t Frames() const;
  /// The decoded samples, interleaved by channel.
  std::span<const int16_t> Samples() const;
  /// Clips are decoded when they load, so their data is always ready: true unless empty.
  bool LoadAudioData() const { return chunk_ != nullptr; }

  Mix_Chunk* Chunk() const { return chunk_; }

 private:
  std::string name_;
  Mix_Chunk* chunk_ = nullptr;
  int frequency_ = 0;
  int channels_ = 0;
};

template <>
struct AssetLoader<AudioClip> {
  /// Decodes the file; null (with a warning) when it cannot be decoded or the audio output
  /// is unavailable.
  static std::shared_ptr<AudioClip> Load(const std::string& fullPath);
};

}  // namespace vz
