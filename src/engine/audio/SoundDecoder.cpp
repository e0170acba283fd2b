/*
 * Opens a sound file as WAV or MP3 by its first bytes and delivers its frames at the rate asked
 * for. When the rates match, Read passes straight through to ReadSource. Otherwise NextSourceFrame
 * moves a pair of neighbouring source frames along, fed from ahead_, and Read interpolates between
 * them. Rewind clears that state, so the next Read fetches a new pair.
 */
#include "engine/audio/SoundDecoder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/detail/Mp3Decoder.h"
#include "engine/audio/detail/WavDecoder.h"

namespace vz {
namespace {
constexpr size_t kAheadFrames = 1024;

// Whether the file begins as a WAV file does; false with `error` set when it cannot be read.
bool LooksLikeWav(const std::string& path, bool& wav, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::string("cannot open the file: ") + std::strerror(errno);
    return false;
  }
  char head[12] = {};
  size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // Bytes 4 to 7 hold a size and are not compared. A file shorter than 12 bytes is no WAV and goes
  // to the MP3 decoder.
  wav = got == sizeof head && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
  return true;
}
}  // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::Open(const std::string& path, int frequency, std::string& error) {
  if (frequency <= 0) {
    error = "no rate to read at";
    return nullptr;
  }
  bool wav = false;
  if (!LooksLikeWav(path, wav, error)) return nullptr;
  std::unique_ptr<SoundDecoder> decoder;
  if (wav) {
    decoder = detail::WavDecoder::Open(path, error);
  } else {
    decoder = detail::Mp3Decoder::Open(path, error);
  }
  if (!decoder) return nullptr;
  if (decoder->channels_ != 1 && decoder->channels_ != 2) {
    error = "only one or two channels are played, not " + std::to_string(decoder->channels_);
    return nullptr;
  }
  if (decoder->sourceFrames_ == 0 || decoder->sourceFrequency_ <= 0) {
    error = "the file holds no sound";
    return nullptr;
  }
  decoder->Setup(decoder->sourceFrequency_, decoder->channels_, decoder->sourceFrames_, frequency);
  return decoder;
}

void SoundDecoder::Setup(int sourceFrequency, int channels, size_t sourceFrames, int frequency) {
  sourceFrequency_ = sourceFrequency;
  channels_ = channels;
  sourceFrames_ = sourceFrames;
  frequency_ = frequency;
  // Source frames to advance for each output frame: 22050 Hz read at 44100 gives 0.5, so each
  // source frame yields two.
  step_ = static_cast<double>(sourceFrequency) / std::max(1, frequency);
  if (frequency_ > 0 && frequency_ != sourceFrequency_) ahead_.assign(kAheadFrames * static_cast<size_t>(channels), 0);
}

size_t SoundDecoder::Frames() const {
  if (frequency_ == sourceFrequency_ || sourceFrequency_ <= 0) return sourceFrames_;
  return static_cast<size_t>(
      std::llround(static_cast<double>(sourceFrames_) * frequency_ / static_cast<double>(sourceFrequency_)));
}

bool SoundDecoder::NextSourceFrame() {
  if (aheadAt_ == aheadFrames_ && !ended_) {
    aheadAt_ = 0;
    aheadFrames_ = ReadSource(ahead_.data(), kAheadFrames);
    // Only a read of nothing is the end; a short one is used up first.
    ended_ = aheadFrames_ == 0;
  }
  std::memcpy(before_, after_, sizeof before_);
  if (ended_) {
    // The last frame lasts its own time too, then nothing is left.
    if (heldLast_) return false;
    // The last frame now stands on both sides of the pair, so interpolation holds its value for
    // one more step.
    heldLast_ = true;
    return true;
  }
  const int16_t* frame = ahead_.data() + aheadAt_ * static_cast<size_t>(channels_);
  for (int c = 0; c < channels_; ++c) after_[c] = frame[c];
  ++aheadAt_;
  return true;
}

size_t SoundDecoder::Read(int16_t* out, size_t frames) {
  if (frequency_ == sourceFrequency_) return ReadSource(out, frames);
  if (!primed_) {
    primed_ = true;
    along_ = 0.0;
    if (!NextSourceFrame() || heldLast_ || !NextSourceFrame()) {
      // Being past 1, this sends later reads to NextSourceFrame, which has nothing left, so they
      // return 0 until Rewind.
      along_ = 2.0;  // nothing to lie between, now or later
      return 0;
    }
  }
  size_t made = 0;
  while (made < frames) {
    // At a step of 2 this passes two source frames for each one made. At the end along_ stays at 1
    // or more, so further reads give nothing.
    while (along_ >= 1.0) {
      if (!NextSourceFrame()) return made;  // past the last source frame
      along_ -= 1.0;
    }
    int16_t* frame = out + made * static_cast<size_t>(channels_);
    for (int c = 0; c < channels_; ++c)
      frame[c] = static_cast<int16_t>(std::lround(before_[c] + (after_[c] - before_[c]) * along_));
    ++made;
    along_ += step_;
  }
  return made;
}

bool SoundDecoder::Rewind() {
  primed_ = false;
  ended_ = false;
  heldLast_ = false;
  along_ = 0.0;
  // Frames read ahead belong to the old position and would otherwise be heard before the first
  // frame.
  aheadAt_ = aheadFrames_ = 0;
  return RewindSource();
}

}  // namespace vz
