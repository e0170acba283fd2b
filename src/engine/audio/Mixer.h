#pragma once
// Mixer: sums what plays into the output's samples: numbered channels that each play one
// sound, decoded beforehand or read from its file as it plays, and one stream (music),
// read from its file too. The output is
// 16-bit, interleaved, one or two channels, at a fixed rate; sums past the 16-bit range
// are held at its ends.
//
// The audio device's callback calls Mix, with the device locked by SDL. Every other call
// locks the device first, so the callback never sees a change half made; a mixer made for
// device 0 (a test's) locks nothing. Mix neither allocates nor waits on anything but that
// lock, and a channel's sound is never copied: its owner keeps the samples until it has
// called Forget.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vz {

class SoundDecoder;

class Mixer {
 public:
  static constexpr int kMaxVolume = 128;

  /// A decoded sound, interleaved in its own channel count (one or two), at the output's
  /// rate.
  struct Sound {
    const int16_t* samples = nullptr;
    size_t frames = 0;
    int channels = 1;
  };

  Mixer(int frequency, int channels, uint32_t device = 0);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }

  /// Makes channels 0..count-1 exist (never fewer than there are); returns the count.
  int Allocate(int count);
  int Allocated() const;

  /// Plays `sound` on `channel` from its first frame, once or over and over; ends what the
  /// channel played, and lifts its pause and expiry.
  void Play(int channel, const Sound& sound, bool loop);
  /// The same for a sound read from `decoder` as it plays (rewound first; it must read at
  /// the output's rate). Its owner keeps it until the channel has been halted, played
  /// something else or been reset.
  void Play(int channel, SoundDecoder* decoder, bool loop);
  /// Ends the channel's sound (-1: every channel's).
  void Halt(int channel);
  void Pause(int channel);
  void Resume(int channel);
  /// Ends the channel's sound after `ms` more milliseconds of playing (time paused does not
  /// count); -1 takes such an end away.
  void Expire(int channel, int ms);
  /// A sound on the channel, paused or not.
  bool Playing(int channel) const;
  bool Paused(int channel) const;
  /// 0..kMaxVolume.
  void SetVolume(int channel, int volume);
  /// Each side's share, 0..255 (255 both: centred at full).
  void SetPanning(int channel, uint8_t left, uint8_t right);
  /// 0 (at the listener, full) .. 255 (as far as sounds go, barely heard).
  void SetDistance(int channel, uint8_t distance);
  /// Halts the channel and sets it as new: full volume, centred, at the listener.
  void Reset(int channel);
  /// Halts every channel playing from `samples`, which its owner is about to free.
  void Forget(const int16_t* samples);

  /// Plays `decoder` on the stream from its first frame (it must read at the output's
  /// rate); ends what the stream played.
  void PlayStream(SoundDecoder* decoder, bool loop);
  void HaltStream();
  void PauseStream();
  void ResumeStream();
  void SetStreamVolume(int volume);
  bool StreamPlaying() const;
  bool StreamPaused() const;
  /// Halts the stream if it reads from `decoder`, which its owner is about to free.
  void ForgetStream(const SoundDecoder* decoder);

  /// Fills `out` with `frames` frames of everything playing. For the device's callback
  /// (the device locked) and for tests.
  void Mix(int16_t* out, size_t frames);
  /// The loudest output sample (its magnitude) since the last call: what was heard.
  int TakePeak();

 private:
  struct Channel {
    Sound sound;
    SoundDecoder* decoder = nullptr;  ///< read instead of `sound` when set
    size_t at = 0;                    ///< next frame of `sound`
    bool playing = false;
    bool paused = false;
    bool loop = false;
    long long expireIn = -1;  ///< frames left to play before the end set by Expire, -1: none
    int volume = kMaxVolume;
    uint8_t left = 255, right = 255, distance = 0;
  };
  struct Stream {
    SoundDecoder* decoder = nullptr;
    bool playing = false;
    bool paused = false;
    bool loop = false;
    int volume = kMaxVolume;
  };
  class Lock;

  /// Samples of `frames` frames from `from` (in `sourceChannels`), scaled, added to acc_.
  void Add(const int16_t* from, int sourceChannels, size_t frames, int32_t* acc, int gainLeft, int gainRight) const;
  void MixChannel(Channel& c, int32_t* acc, size_t frames);
  /// Mixes up to `frames` frames read from `decoder`, rewinding it to loop; the frames mixed
  /// (fewer only where it ended).
  size_t MixDecoder(SoundDecoder& decoder, bool loop, int32_t* acc, size_t frames, int gainLeft, int gainRight);
  void MixStream(int32_t* acc, size_t frames);
  /// Fixed-point gains (1 << 15 is full) for each output side.
  static void Gains(int volume, uint8_t left, uint8_t right, uint8_t distance, int& gainLeft, int& gainRight);
  bool Valid(int channel) const { return channel >= 0 && static_cast<size_t>(channel) < slots_.size(); }

  int frequency_;
  int channels_;
  uint32_t device_;  ///< SDL's audio device id, 0: none
  std::vector<Channel> slots_;
  Stream stream_;
  std::vector<int32_t> acc_;
  std::vector<int16_t> readBuffer_;  ///< what a decoder read, before it is mixed
  int peak_ = 0;
};

}  // namespace vz
