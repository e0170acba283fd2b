#pragma once
// SoundDecoder: the samples of a sound file, read in order as they are wanted: 16-bit,
// interleaved in the file's own channel count (one or two), at the rate asked for (a file
// at another rate is resampled linearly as it is read). MP3 through libmpg123, or WAV
// (PCM, 8 or 16 bits), which is told apart by content rather than by extension.
//
// Reading never allocates, so the audio device's callback can read a stream.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vz {

class SoundDecoder {
 public:
  /// Opens `path` to be read at `frequency` frames a second; null with `error` set when
  /// it cannot be read, is no sound it knows, or its length cannot be told.
  static std::unique_ptr<SoundDecoder> Open(const std::string& path, int frequency, std::string& error);
  virtual ~SoundDecoder() = default;
  SoundDecoder(const SoundDecoder&) = delete;
  SoundDecoder& operator=(const SoundDecoder&) = delete;

  int Channels() const { return channels_; }
  /// The rate read at (as asked), and the file's own.
  int Frequency() const { return frequency_; }
  int SourceFrequency() const { return sourceFrequency_; }
  /// Frames at the rate read at, as the file tells its length.
  size_t Frames() const;

  /// Reads up to `frames` frames (`frames * Channels()` samples) into `out`; fewer only
  /// at the end (or where the file cannot be read on), none past it.
  size_t Read(int16_t* out, size_t frames);
  /// Back to the first frame; false when the file cannot be read from there.
  bool Rewind();

 protected:
  SoundDecoder() = default;
  /// Sets what the file holds and the rate to read at; prepares the resampling buffer.
  void Setup(int sourceFrequency, int channels, size_t sourceFrames, int frequency);
  /// The file's own frames, in order; fewer than asked only at its end.
  virtual size_t ReadSource(int16_t* out, size_t frames) = 0;
  virtual bool RewindSource() = 0;

 private:
  bool NextSourceFrame();

  int sourceFrequency_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  size_t sourceFrames_ = 0;
  // Resampling: the two source frames the output lies between, how far along, and a
  // buffer of source frames read ahead.
  double step_ = 1.0;
  double along_ = 0.0;
  int16_t before_[2] = {0, 0};
  int16_t after_[2] = {0, 0};
  bool primed_ = false;
  bool ended_ = false;     ///< the file has no more frames
  bool heldLast_ = false;  ///< the last frame has been brought up as `after_` a second time
  std::vector<int16_t> ahead_;
  size_t aheadAt_ = 0;
  size_t aheadFrames_ = 0;
};

}  // namespace vz
