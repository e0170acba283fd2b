/*
 * Holds a sound in one of three forms: samples decoded into memory, a stream with one decoder of
 * its own, or a path that is opened anew for playing. The constructor used fixes the form, and
 * Frames tells them apart by which member is filled. The asset loader picks by file size first and
 * by decoded length second. Clips in memory and streams are known to the mixer by pointer, so the
 * destructor withdraws them there.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/foundation/Log.h"

namespace vz {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency), channels_(channels) {}

// `stream` must not be null. The format is read through stream_ after the move, so the class has
// to declare stream_ before frequency_ and channels_.
AudioClip::AudioClip(std::string name, std::unique_ptr<SoundDecoder> stream)
    : name_(std::move(name)),
      stream_(std::move(stream)),
      frequency_(stream_->Frequency()),
      channels_(stream_->Channels()) {}

AudioClip::AudioClip(std::string name, std::string path, size_t frames, int frequency, int channels)
    : name_(std::move(name)), path_(std::move(path)), fileFrames_(frames), frequency_(frequency), channels_(channels) {}

AudioClip::~AudioClip() {
  // Whatever still plays the clip ends before its samples or its file go.
  if (Mixer* mixer = AudioSystem::GetMixer()) {
    // This is the same pointer Sound() hands out, so samples_ must not reallocate during the
    // clip's life.
    if (!samples_.empty()) mixer->Forget(samples_.data());
    if (stream_) mixer->ForgetStream(stream_.get());
  }
}

size_t AudioClip::Frames() const {
  if (stream_) return stream_->Frames();
  if (!path_.empty()) return fileFrames_;
  if (channels_ <= 0) return 0;
  // Samples are interleaved: 88200 of them in 2 channels make 44100 frames.
  return samples_.size() / static_cast<size_t>(channels_);
}

double AudioClip::Length() const { return frequency_ > 0 ? static_cast<double>(Frames()) / frequency_ : 0.0; }

std::span<const int16_t> AudioClip::Samples() const { return samples_; }

// A view that owns nothing and is valid only while the clip lives. In the other two forms samples_
// is empty although Frames() still gives the file's length, so this suits clips in memory only.
Mixer::Sound AudioClip::Sound() const { return Mixer::Sound{samples_.data(), Frames(), channels_}; }

namespace {
std::string NameOf(const std::string& fullPath) { return std::filesystem::path(fullPath).stem().string(); }

std::unique_ptr<SoundDecoder> OpenDecoder(const std::string& fullPath) {
  std::string error;
  // The decoder is opened for the audio system's frequency, which is why the loading functions
  // call EnsureOpen first.
  auto decoder = SoundDecoder::Open(fullPath, AudioSystem::Frequency(), error);
  if (!decoder) Log::Warning("audio: cannot decode " + fullPath + ": " + error);
  return decoder;
}
}  // namespace

namespace {
std::shared_ptr<AudioClip> DecodeWhole(const std::string& fullPath, SoundDecoder& decoder) {
  auto channels = static_cast<size_t>(decoder.Channels());
  // The told length is a guess to size the buffer by: what decodes is what plays.
  std::vector<int16_t> samples((decoder.Frames() + 4096) * channels);
  size_t frames = 0;
  for (;;) {
    // Keeps room for a full read. With 10000 stereo frames told, the buffer holds 14096 frames,
    // enough even for the last read that returns 0, so a correct length never causes a resize.
    if ((frames + 4096) * channels > samples.size()) samples.resize((frames + 4096) * channels);
    size_t got = decoder.Read(samples.data() + frames * channels, 4096);
    frames += got;
    if (got == 0) break;
  }
  if (frames == 0) {
    Log::Warning("audio: cannot decode " + fullPath + ": no samples in it");
    return nullptr;
  }
  samples.resize(frames * channels);
  samples.shrink_to_fit();
  return std::make_shared<AudioClip>(NameOf(fullPath), std::move(samples), decoder.Frequency(), decoder.Channels());
}

// The decoder only lends its length and format here; OpenFile makes a new one for playing.
std::shared_ptr<AudioClip> ReadAsPlayedOver(const std::string& fullPath, const SoundDecoder& decoder) {
  return std::make_shared<AudioClip>(NameOf(fullPath), fullPath, decoder.Frames(), decoder.Frequency(),
                                     decoder.Channels());
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& fullPath) {
  if (!AudioSystem::EnsureOpen()) return nullptr;
  auto decoder = OpenDecoder(fullPath);
  return decoder ? DecodeWhole(fullPath, *decoder) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Stream(const std::string& fullPath) {
  if (!AudioSystem::EnsureOpen()) return nullptr;
  auto decoder = OpenDecoder(fullPath);
  if (!decoder) return nullptr;
  return std::make_shared<AudioClip>(NameOf(fullPath), std::move(decoder));
}

std::shared_ptr<AudioClip> AudioClip::ReadAsPlayed(const std::string& fullPath) {
  if (!AudioSystem::EnsureOpen()) return nullptr;
  auto decoder = OpenDecoder(fullPath);
  return decoder ? ReadAsPlayedOver(fullPath, *decoder) : nullptr;
}

// Each call gives the caller a separate decoder to own; null for the other forms or when the file
// cannot be decoded.
std::unique_ptr<SoundDecoder> AudioClip::OpenFile() const {
  if (path_.empty()) return nullptr;
  return OpenDecoder(path_);
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const std::string& fullPath) {
  std::error_code ec;
  auto bytes = std::filesystem::file_size(fullPath, ec);
  // `ec` is tested first because a failed file_size returns the largest value, which would pass as
  // a huge file. On failure the decoder below gets to report the problem.
  if (!ec && bytes >= AudioClip::kStreamFromBytes) return AudioClip::Stream(fullPath);
  if (!AudioSystem::EnsureOpen()) return nullptr;
  auto decoder = OpenDecoder(fullPath);
  if (!decoder) return nullptr;
  // Compares in frames: a threshold of 2 seconds at 48000 Hz would mean 96000 frames.
  if (static_cast<double>(decoder->Frames()) >= AudioClip::kReadAsPlayedFromSeconds * decoder->Frequency())
    return ReadAsPlayedOver(fullPath, *decoder);
  return DecodeWhole(fullPath, *decoder);
}

}  // namespace vz
