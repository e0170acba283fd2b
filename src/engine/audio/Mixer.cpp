/*
 * Adds up the playing channels and the stream in a 32-bit buffer, one block at a time, then clamps
 * the sums to 16 bits. Control calls leave what should play in slots_ and stream_ under the device
 * lock, and the next Mix picks it up. Mix hands each block to MixChannel and MixStream; what comes
 * from a decoder goes through MixDecoder and readBuffer_, and Add does the scaling. Ends found
 * while mixing are written back to the same state, where Playing and StreamPlaying read them.
 */
#include "engine/audio/Mixer.h"

#include <SDL_audio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/SoundDecoder.h"

namespace vz {
namespace {
// Mix works through its output in blocks of this many frames, in buffers made beforehand.
constexpr size_t kBlock = 512;
// Full gain in fixed point. A 16-bit sample times this is at most 2^30 in magnitude, so the
// products in Add fit 32 bits before the shift.
constexpr int kUnity = 1 << 15;
}  // namespace

// Holds the device lock for a scope, so early returns release it too. A copy would unlock twice,
// hence none can be made.
class Mixer::Lock {
 public:
  explicit Lock(uint32_t device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~Lock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  uint32_t device_;
};

// Both buffers have room for two channels whatever the output has, since a stereo decoder may feed
// a mono output.
Mixer::Mixer(int frequency, int channels, uint32_t device)
    : frequency_(frequency),
      channels_(std::clamp(channels, 1, 2)),
      device_(device),
      acc_(kBlock * 2),
      readBuffer_(kBlock * 2) {}

int Mixer::Allocate(int count) {
  Lock lock(device_);
  // Growing may move the channels to new memory, so Mix must not be walking slots_ meanwhile.
  if (count > static_cast<int>(slots_.size())) slots_.resize(static_cast<size_t>(count));
  return static_cast<int>(slots_.size());
}

int Mixer::Allocated() const {
  Lock lock(device_);
  return static_cast<int>(slots_.size());
}

void Mixer::Play(int channel, const Sound& sound, bool loop) {
  Lock lock(device_);
  if (!Valid(channel)) return;
  Channel& c = slots_[static_cast<size_t>(channel)];
  c.sound = sound;
  c.sound.channels = std::clamp(sound.channels, 1, 2);
  c.decoder = nullptr;
  c.at = 0;
  c.loop = loop;
  c.paused = false;
  c.expireIn = -1;
  // A sound without frames must not start: looped, it would keep MixChannel going round without
  // ever advancing.
  c.playing = sound.samples != nullptr && sound.frames > 0;
}

void Mixer::Play(int channel, SoundDecoder* decoder, bool loop) {
  Lock lock(device_);
  if (!Valid(channel)) return;
  Channel& c = slots_[static_cast<size_t>(channel)];
  // With the old samples gone from the channel, a later Forget of them does not halt this decoder.
  c.sound = Sound{};
  c.decoder = decoder;
  c.at = 0;
  c.loop = loop;
  c.paused = false;
  c.expireIn = -1;
  c.playing = decoder != nullptr && decoder->Rewind();
  if (!c.playing) c.decoder = nullptr;
}

void Mixer::Halt(int channel) {
  Lock lock(device_);
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (channel != -1 && static_cast<int>(i) != channel) continue;
    slots_[i].playing = false;
    slots_[i].paused = false;
    slots_[i].expireIn = -1;
    slots_[i].decoder = nullptr;  // its owner may free it now
  }
}

void Mixer::Pause(int channel) {
  Lock lock(device_);
  if (Valid(channel) && slots_[static_cast<size_t>(channel)].playing)
    slots_[static_cast<size_t>(channel)].paused = true;
}

void Mixer::Resume(int channel) {
  Lock lock(device_);
  if (Valid(channel)) slots_[static_cast<size_t>(channel)].paused = false;
}

void Mixer::Expire(int channel, int ms) {
  Lock lock(device_);
  if (!Valid(channel)) return;
  Channel& c = slots_[static_cast<size_t>(channel)];
  // Milliseconds become output frames, rounded down: 1500 ms at 44100 Hz is 66150. A count of 0
  // ends the sound here, so Playing turns false without waiting for the next Mix. Play clears the
  // count, so Expire has to come after it.
  c.expireIn = ms < 0 ? -1 : static_cast<long long>(ms) * frequency_ / 1000;
  if (c.expireIn == 0) {
    c.playing = false;
    c.paused = false;
    c.expireIn = -1;
  }
}

bool Mixer::Playing(int channel) const {
  Lock lock(device_);
  return Valid(channel) && slots_[static_cast<size_t>(channel)].playing;
}

bool Mixer::Paused(int channel) const {
  Lock lock(device_);
  return Valid(channel) && slots_[static_cast<size_t>(channel)].playing && slots_[static_cast<size_t>(channel)].paused;
}

void Mixer::SetVolume(int channel, int volume) {
  Lock lock(device_);
  if (Valid(channel)) slots_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0, kMaxVolume);
}

void Mixer::SetPanning(int channel, uint8_t left, uint8_t right) {
  Lock lock(device_);
  if (!Valid(channel)) return;
  slots_[static_cast<size_t>(channel)].left = left;
  slots_[static_cast<size_t>(channel)].right = right;
}

void Mixer::SetDistance(int channel, uint8_t distance) {
  Lock lock(device_);
  if (Valid(channel)) slots_[static_cast<size_t>(channel)].distance = distance;
}

void Mixer::Reset(int channel) {
  Lock lock(device_);
  if (Valid(channel)) slots_[static_cast<size_t>(channel)] = Channel{};
}

void Mixer::Forget(const int16_t* samples) {
  Lock lock(device_);
  // Channels fed by a decoder or already cleared hold null samples, so a null argument would match
  // and halt them.
  if (!samples) return;
  for (Channel& c : slots_) {
    if (c.sound.samples != samples) continue;
    c.sound = Sound{};  // the channel's own settings stay: its source keeps it
    c.playing = false;
    c.paused = false;
    c.expireIn = -1;
  }
}

void Mixer::PlayStream(SoundDecoder* decoder, bool loop) {
  Lock lock(device_);
  stream_.decoder = decoder;
  stream_.loop = loop;
  stream_.paused = false;
  // Rewinding under the lock keeps the callback from reading the decoder meanwhile. If it fails
  // the stream stays stopped.
  stream_.playing = decoder != nullptr && decoder->Rewind();
}

void Mixer::HaltStream() {
  Lock lock(device_);
  stream_.playing = false;
  stream_.paused = false;
}

void Mixer::PauseStream() {
  Lock lock(device_);
  if (stream_.playing) stream_.paused = true;
}

void Mixer::ResumeStream() {
  Lock lock(device_);
  stream_.paused = false;
}

void Mixer::SetStreamVolume(int volume) {
  Lock lock(device_);
  stream_.volume = std::clamp(volume, 0, kMaxVolume);
}

bool Mixer::StreamPlaying() const {
  Lock lock(device_);
  return stream_.playing;
}

bool Mixer::StreamPaused() const {
  Lock lock(device_);
  return stream_.playing && stream_.paused;
}

void Mixer::ForgetStream(const SoundDecoder* decoder) {
  Lock lock(device_);
  if (stream_.decoder != decoder) return;
  stream_.decoder = nullptr;
  stream_.playing = false;
  stream_.paused = false;
}

// Volume 64 and distance 128 give a base of 64 * 128 = 8192, a quarter of full, which a side of
// 255 leaves as it is. Adding 127 before the division rounds to nearest. Distance 255 still leaves
// 1/256 of the volume.
void Mixer::Gains(int volume, uint8_t left, uint8_t right, uint8_t distance, int& gainLeft, int& gainRight) {
  // volume / 128 * side / 255 * (256 - distance) / 256, in units of 1 / 2^15.
  long long base = static_cast<long long>(volume) * (256 - distance);  // up to 2^15
  gainLeft = static_cast<int>((base * left + 127) / 255);
  gainRight = static_cast<int>((base * right + 127) / 255);
}

void Mixer::Add(const int16_t* from, int sourceChannels, size_t frames, int32_t* acc, int gainLeft,
                int gainRight) const {
  // The callers still count these frames as done, so a muted sound keeps moving on in time.
  if (gainLeft == 0 && gainRight == 0) return;
  if (channels_ == 2) {
    if (sourceChannels == 1) {
      for (size_t i = 0; i < frames; ++i) {
        int32_t s = from[i];
        acc[2 * i] += (s * gainLeft) >> 15;
        acc[2 * i + 1] += (s * gainRight) >> 15;
      }
    } else {
      for (size_t i = 0; i < frames; ++i) {
        acc[2 * i] += (from[2 * i] * gainLeft) >> 15;
        acc[2 * i + 1] += (from[2 * i + 1] * gainRight) >> 15;
      }
    }
    return;
  }
  // One output channel: the two sides' gains meet in the middle.
  int gain = (gainLeft + gainRight) / 2;
  // Panned fully left, a sound has gains 32768 and 0 and so plays at 16384, half as loud, on a
  // mono output.
  if (sourceChannels == 1) {
    for (size_t i = 0; i < frames; ++i) acc[i] += (from[i] * gain) >> 15;
  } else {
    for (size_t i = 0; i < frames; ++i) acc[i] += (((from[2 * i] + from[2 * i + 1]) / 2) * gain) >> 15;
  }
}

void Mixer::MixChannel(Channel& c, int32_t* acc, size_t frames) {
  int gainLeft = 0, gainRight = 0;
  Gains(c.volume, c.left, c.right, c.distance, gainLeft, gainRight);
  size_t left = frames;
  if (c.expireIn >= 0) left = std::min(left, static_cast<size_t>(c.expireIn));
  size_t done = 0;
  if (c.decoder) {
    done = MixDecoder(*c.decoder, c.loop, acc, left, gainLeft, gainRight);
    // A short count means the decoder ended. One that ends exactly at the block's edge stays
    // playing until the next block reads nothing.
    if (done < left) c.playing = false;
  }
  // Each pass runs to the end of the block or of the sound. A looped sound of 200 frames fills 512
  // as 200, 200 and 112, and goes on from frame 112.
  while (!c.decoder && done < left && c.playing) {
    size_t n = std::min(left - done, c.sound.frames - c.at);
    Add(c.sound.samples + c.at * static_cast<size_t>(c.sound.channels), c.sound.channels, n,
        acc + done * static_cast<size_t>(channels_), gainLeft, gainRight);
    c.at += n;
    done += n;
    if (c.at == c.sound.frames) {
      if (c.loop) {
        c.at = 0;
      } else {
        c.playing = false;
      }
    }
  }
  if (c.expireIn >= 0 && c.playing) {
    c.expireIn -= static_cast<long long>(done);
    if (c.expireIn == 0) c.playing = false;
  }
  if (!c.playing) {
    c.paused = false;
    c.expireIn = -1;
    c.decoder = nullptr;
  }
}

size_t Mixer::MixDecoder(SoundDecoder& decoder, bool loop, int32_t* acc, size_t frames, int gainLeft, int gainRight) {
  int sourceChannels = decoder.Channels();
  size_t done = 0;
  bool rewound = false;  // a file that gives nothing after a rewind would loop for ever
  while (done < frames) {
    // Mix passes at most kBlock frames, so the read fits readBuffer_ even in stereo. A short read
    // is followed by another; a read of nothing counts as the end.
    size_t got = decoder.Read(readBuffer_.data(), frames - done);
    if (got > 0) {
      Add(readBuffer_.data(), sourceChannels, got, acc + done * static_cast<size_t>(channels_), gainLeft, gainRight);
      done += got;
      rewound = false;
      continue;
    }
    if (!loop || rewound || !decoder.Rewind()) break;
    rewound = true;
  }
  return done;
}

void Mixer::MixStream(int32_t* acc, size_t frames) {
  int gain = stream_.volume * (kUnity / kMaxVolume);
  if (MixDecoder(*stream_.decoder, stream_.loop, acc, frames, gain, gain) < frames) {
    stream_.playing = false;
    stream_.paused = false;
  }
}

void Mixer::Mix(int16_t* out, size_t frames) {
  size_t outChannels = static_cast<size_t>(channels_);
  while (frames > 0) {
    size_t n = std::min(frames, kBlock);
    int32_t* acc = acc_.data();
    std::fill(acc, acc + n * outChannels, 0);
    for (Channel& c : slots_)
      if (c.playing && !c.paused) MixChannel(c, acc, n);
    if (stream_.playing && !stream_.paused && stream_.decoder) MixStream(acc, n);
    int peak = peak_;
    for (size_t i = 0; i < n * outChannels; ++i) {
      // Clamping waits until everything is summed, so opposite signs can cancel first: 30000 +
      // 30000 - 40000 gives 20000.
      int32_t v = std::clamp(acc[i], -32768, 32767);
      out[i] = static_cast<int16_t>(v);
      peak = std::max(peak, v < 0 ? -v : v);
    }
    peak_ = peak;
    out += n * outChannels;
    frames -= n;
  }
}

// Reading and clearing under one lock keeps a peak that the callback finds in between from being
// lost.
int Mixer::TakePeak() {
  Lock lock(device_);
  int peak = peak_;
  peak_ = 0;
  return peak;
}

}  // namespace vz
