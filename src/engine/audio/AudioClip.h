#pragma once
// AudioClip: a sound ready to play on any source. A short sound is decoded in full at the
// output's rate, 16-bit, in its own channel count (a mono sound stays mono: the mixer
// spreads it). A longer one is read from its file as it plays, so its samples never sit in
// memory: on the channel of each source that plays it (every play opens the file anew), or,
// for the longest (music), on the mixer's one stream. Loaded through Assets as AssetLoader<AudioClip>, from MP3 (or
// WAV, which the decoder recognises by content).
//
// The mixer has one stream: of all the sources playing streamed clips only the latest
// started sounds, and starting it ends the one before.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundDecoder.h"

namespace vz {

class AudioClip {
 public:
  /// Decoded samples, interleaved by channel, at `frequency`.
  AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels);
  /// Takes ownership of a decoder over a file, read as the clip plays on the one stream.
  AudioClip(std::string name, std::unique_ptr<SoundDecoder> stream);
  /// A file read anew by each play, of `frames` frames at `frequency`.
  AudioClip(std::string name, std::string path, size_t frames, int frequency, int channels);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// Files from this size up are streamed rather than decoded whole: about eight seconds
  /// of MP3, which would take well over a megabyte decoded.
  static constexpr size_t kStreamFromBytes = 128 * 1024;
  /// Sounds from this length up (53 KB decoded, mono) are read as they play rather than
  /// decoded whole: the file's decoder costs about 60 KB, and only while it plays, while
  /// decoded samples stay for as long as the clip is kept.
  static constexpr double kReadAsPlayedFromSeconds = 0.6;

  /// Decodes the whole file whatever its size; null (with a warning) when it cannot be
  /// decoded or the audio output is unavailable. For looking at the samples.
  static std::shared_ptr<AudioClip> Decode(const std::string& fullPath);
  /// Opens the file to be streamed; null (with a warning) as Decode.
  static std::shared_ptr<AudioClip> Stream(const std::string& fullPath);
  /// Checks the file can be decoded and learns its length, to be read as each play goes;
  /// null (with a warning) as Decode.
  static std::shared_ptr<AudioClip> ReadAsPlayed(const std::string& fullPath);

  /// File name without folder and extension ("Sound200101").
  const std::string& Name() const { return name_; }
  /// Duration in seconds.
  double Length() const;
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  /// Sample frames (one sample per channel each).
  size_t Frames() const;
  /// The decoded samples, interleaved by channel; empty for a clip read as it plays.
  std::span<const int16_t> Samples() const;
  /// A clip is ready to play once loaded (a streamed one reads as it plays): true unless
  /// empty.
  bool LoadAudioData() const { return !samples_.empty() || stream_ != nullptr || !path_.empty(); }
  /// Played on the mixer's one stream.
  bool Streamed() const { return stream_ != nullptr; }
  /// Read from its file on the channel of the source that plays it.
  bool ReadFromFile() const { return !path_.empty(); }
  /// A new decoder over the file for one play; null (with a warning) when it cannot be
  /// opened again.
  std::unique_ptr<SoundDecoder> OpenFile() const;

  /// The decoded samples as the mixer plays them (none for a streamed clip).
  Mixer::Sound Sound() const;
  /// The decoder a streamed clip plays from, null for a decoded one.
  SoundDecoder* Decoder() const { return stream_.get(); }

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  std::unique_ptr<SoundDecoder> stream_;
  std::string path_;  ///< a clip read from its file by each play
  size_t fileFrames_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};

template <>
struct AssetLoader<AudioClip> {
  /// Decodes a short sound, reads a longer one as it plays
  /// (AudioClip::kReadAsPlayedFromSeconds) and streams the longest file
  /// (AudioClip::kStreamFromBytes); null (with a warning) when it
  /// cannot be read or the audio output is unavailable.
  static std::shared_ptr<AudioClip> Load(const std::string& fullPath);
};

}  // namespace vz
