// The mixer driven directly with a fixed output format: what comes out for what plays.
// At 1000 frames a second a millisecond is one frame, so expiry can be checked to the frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/Mixer.h"

namespace vz::test {
namespace {

// Plays short, hand-written sample arrays through a Mixer and compares the output sample by
// sample. Channels are allocated before they are used, and a sound moves on only when frames are
// mixed, so the number of frames asked for serves as the clock. The sounds point into the tests'
// own vectors, which therefore have to outlive the playback.
constexpr int kRate = 1000;

// The buffer holds frames times output channels, with the sides of a frame next to each other: 4
// stereo frames make 8 samples.
std::vector<int16_t> MixOut(Mixer& m, size_t frames) {
  std::vector<int16_t> out(frames * static_cast<size_t>(m.Channels()), 12345);  // no leftovers may show
  m.Mix(out.data(), frames);
  return out;
}

Mixer::Sound SoundOf(const std::vector<int16_t>& samples, int channels) {
  // Borrows the samples without copying them. The length is in frames, so 8 samples of a stereo
  // sound count as 4.
  return Mixer::Sound{samples.data(), samples.size() / static_cast<size_t>(channels), channels};
}

TEST(MixerTest, ASoundComesOutScaledByVolumeAndSpreadToBothSides) {
  const std::vector<int16_t> mono = {1000, -2000, 30000, -32768};
  const std::vector<int16_t> stereo = {1000, -1000, 30000, 20000, -32768, 32767, 0, 8};
  struct Case {
    const char* what;
    const std::vector<int16_t>* sound;
    int soundChannels, outChannels, volume;
    std::vector<int16_t> expected;
  };
  // Volume runs to 128, so 64 halves: 1000 becomes 500, and 32767 becomes 16383 with the fraction
  // dropped. For a mono output the sides are averaged: 30000 and 20000 give 25000, and -32768 with
  // 32767 gives 0.
  const Case cases[] = {
      {"mono, full, to stereo: both sides the same",
       &mono,
       1,
       2,
       128,
       {1000, 1000, -2000, -2000, 30000, 30000, -32768, -32768}},
      {"mono, half", &mono, 1, 2, 64, {500, 500, -1000, -1000, 15000, 15000, -16384, -16384}},
      {"mono, silent", &mono, 1, 2, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"stereo, full: sides kept apart", &stereo, 2, 2, 128, stereo},
      {"stereo, half", &stereo, 2, 2, 64, {500, -500, 15000, 10000, -16384, 16383, 0, 4}},
      {"stereo to a mono output: the sides' mean", &stereo, 2, 1, 128, {0, 25000, 0, 4}},
      {"mono to a mono output", &mono, 1, 1, 128, mono},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer m(kRate, c.outChannels);
    m.Allocate(1);
    m.SetVolume(0, c.volume);
    m.Play(0, SoundOf(*c.sound, c.soundChannels), false);
    EXPECT_EQ(MixOut(m, 4), c.expected);
    // The sound is 4 frames long and used up, so further frames are zeros written by the mixer,
    // not the buffer's filler.
    EXPECT_EQ(MixOut(m, 2), std::vector<int16_t>(2 * static_cast<size_t>(c.outChannels), 0)) << "then silence";
    EXPECT_FALSE(m.Playing(0));
  }
}

TEST(MixerTest, PanningAndDistanceScaleEachSide) {
  const std::vector<int16_t> mono = {20000};
  struct Case {
    uint8_t left, right, distance;
    int16_t outLeft, outRight;
  };
  // A side is scaled by its panning out of 255: 20000 * 128 / 255 is 10039. Distance takes away
  // parts of 256: at 128 half is left, and at 255 one part, 20000 / 256 or 78, so the farthest
  // sound is faint but not silent.
  for (Case c : {Case{255, 255, 0, 20000, 20000}, Case{255, 0, 0, 20000, 0}, Case{0, 255, 0, 0, 20000},
                 Case{255, 128, 0, 20000, 10039}, Case{255, 255, 128, 10000, 10000}, Case{255, 255, 255, 78, 78}}) {
    Mixer m(kRate, 2);
    m.Allocate(1);
    m.SetPanning(0, c.left, c.right);
    m.SetDistance(0, c.distance);
    m.Play(0, SoundOf(mono, 1), false);
    auto out = MixOut(m, 1);
    EXPECT_EQ(out[0], c.outLeft) << int{c.left} << "/" << int{c.right} << " at " << int{c.distance};
    EXPECT_EQ(out[1], c.outRight) << int{c.left} << "/" << int{c.right} << " at " << int{c.distance};
  }
  // A channel set as new plays centred and near again.
  Mixer m(kRate, 2);
  m.Allocate(1);
  m.SetPanning(0, 255, 0);
  m.SetDistance(0, 200);
  m.SetVolume(0, 3);
  // Volume is restored too: left at 3 of 128, the sample would come out as 468.
  m.Reset(0);
  m.Play(0, SoundOf(mono, 1), false);
  EXPECT_EQ(MixOut(m, 1), (std::vector<int16_t>{20000, 20000}));
}

TEST(MixerTest, ChannelsSumAndSumsPastTheRangeAreHeldAtItsEnds) {
  struct Case {
    int16_t a, b, expected;
  };
  // 30000 + 30000 is 60000, beyond 16 bits. Cut down to 16 bits it would wrap to -5536, a loud
  // click; it is held at 32767 instead.
  for (Case c : {Case{1000, -400, 600}, Case{30000, 30000, 32767}, Case{-30000, -30000, -32768}, Case{32767, 1, 32767},
                 Case{-32768, -1, -32768}, Case{20000, -20000, 0}}) {
    const std::vector<int16_t> first = {c.a}, second = {c.b};
    Mixer m(kRate, 1);
    m.Allocate(2);
    m.Play(0, SoundOf(first, 1), false);
    m.Play(1, SoundOf(second, 1), false);
    EXPECT_EQ(MixOut(m, 1)[0], c.expected) << c.a << " + " << c.b;
  }
  // Held per sample, not for the whole block: a loud frame does not squash its neighbours.
  const std::vector<int16_t> loud = {30000, 100, 30000}, also = {30000, 100, -30000};
  Mixer m(kRate, 1);
  m.Allocate(2);
  m.Play(0, SoundOf(loud, 1), false);
  m.Play(1, SoundOf(also, 1), false);
  EXPECT_EQ(MixOut(m, 3), (std::vector<int16_t>{32767, 200, 0}));
}

TEST(MixerTest, ALoopWrapsToItsFirstFrameAndASinglePassEnds) {
  const std::vector<int16_t> sound = {1, 2, 3};
  Mixer looped(kRate, 1);
  looped.Allocate(1);
  looped.Play(0, SoundOf(sound, 1), true);
  // Eight frames are two full passes and two frames of a third, so the next call has to begin with
  // the 3.
  EXPECT_EQ(MixOut(looped, 8), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1, 2}));
  EXPECT_EQ(MixOut(looped, 2), (std::vector<int16_t>{3, 1})) << "the position is kept from one call to the next";
  EXPECT_TRUE(looped.Playing(0));

  Mixer once(kRate, 1);
  once.Allocate(1);
  once.Play(0, SoundOf(sound, 1), false);
  EXPECT_EQ(MixOut(once, 5), (std::vector<int16_t>{1, 2, 3, 0, 0}));
  EXPECT_FALSE(once.Playing(0));
  // Playing again starts from the first frame.
  once.Play(0, SoundOf(sound, 1), false);
  EXPECT_EQ(MixOut(once, 2), (std::vector<int16_t>{1, 2}));
}

TEST(MixerTest, ASoundLongerThanOneBlockPlaysOnWithoutAGap) {
  // Each sample is its own frame number, so a frame lost or repeated at a block's edge shows at
  // its index. 3100 frames cover two passes and the first 100 frames of a third, which tests the
  // wrap as well.
  std::vector<int16_t> ramp(1500);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i);
  Mixer m(kRate, 2);
  m.Allocate(1);
  m.Play(0, SoundOf(ramp, 1), true);
  auto out = MixOut(m, 3100);
  for (size_t i = 0; i < 3100; ++i) {
    ASSERT_EQ(out[2 * i], static_cast<int16_t>(i % 1500)) << i;
    ASSERT_EQ(out[2 * i + 1], static_cast<int16_t>(i % 1500)) << i;
  }
}

TEST(MixerTest, ExpiryEndsTheSoundAtItsFrameAndAPausePutsItOff) {
  const std::vector<int16_t> sound = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  struct Case {
    const char* what;
    bool loop;
    int ms;
    std::vector<int16_t> expected;
  };
  const Case cases[] = {
      {"ends after 4 frames", false, 4, {7, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a loop ends too", true, 11, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0}},
      {"past the sound's end: the sound's end", false, 50, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0, 0}},
      {"taken away", false, -1, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer m(kRate, 1);
    m.Allocate(1);
    m.Play(0, SoundOf(sound, 1), c.loop);
    // If the first limit stayed in force, every case would stop after 3 frames. The -1 removes the
    // limit, and the sound then runs its full 10.
    m.Expire(0, 3);  // set, then set again: the last one holds
    m.Expire(0, c.ms);
    EXPECT_EQ(MixOut(m, 12), c.expected);
  }
  // Counted across calls, and not while paused.
  Mixer m(kRate, 1);
  m.Allocate(1);
  m.Play(0, SoundOf(sound, 1), true);
  // Five frames in all: two before the pause and three after it. The 20 frames mixed during the
  // pause do not count.
  m.Expire(0, 5);
  EXPECT_EQ(MixOut(m, 2), (std::vector<int16_t>{7, 7}));
  m.Pause(0);
  EXPECT_EQ(MixOut(m, 20), std::vector<int16_t>(20, 0));
  EXPECT_TRUE(m.Playing(0));
  m.Resume(0);
  EXPECT_EQ(MixOut(m, 5), (std::vector<int16_t>{7, 7, 7, 0, 0}));
  EXPECT_FALSE(m.Playing(0));
  // A new Play takes the expiry away.
  m.Expire(0, 1);
  m.Play(0, SoundOf(sound, 1), false);
  EXPECT_EQ(MixOut(m, 3), (std::vector<int16_t>{7, 7, 7}));
}

TEST(MixerTest, PauseKeepsThePositionAndResumeGoesOnFromIt) {
  const std::vector<int16_t> sound = {1, 2, 3, 4, 5};
  Mixer m(kRate, 1);
  m.Allocate(2);
  m.Play(0, SoundOf(sound, 1), false);
  m.Play(1, SoundOf(sound, 1), false);
  // Both channels play the same sound in step, so each sum is double the sample: 1 + 1, then 2 +
  // 2.
  EXPECT_EQ(MixOut(m, 2), (std::vector<int16_t>{2, 4}));
  m.Pause(0);
  EXPECT_TRUE(m.Paused(0));
  EXPECT_TRUE(m.Playing(0)) << "a paused channel still holds its sound";
  EXPECT_EQ(MixOut(m, 2), (std::vector<int16_t>{3, 4})) << "the other channel plays on";
  m.Resume(0);
  EXPECT_FALSE(m.Paused(0));
  // The first channel goes on at its third frame while the other is at its fifth. They overlap for
  // one frame, then the first plays 4 and 5 alone.
  EXPECT_EQ(MixOut(m, 4), (std::vector<int16_t>{3 + 5, 4, 5, 0}));
  // Halting lifts the pause; pausing nothing leaves nothing paused.
  m.Play(0, SoundOf(sound, 1), false);
  m.Pause(0);
  m.Halt(0);
  EXPECT_FALSE(m.Playing(0));
  EXPECT_FALSE(m.Paused(0));
  m.Pause(0);
  EXPECT_FALSE(m.Paused(0));
}

TEST(MixerTest, HaltingAllAndForgettingASoundEndOnlyWhatTheyName) {
  const std::vector<int16_t> a = {10, 10, 10}, b = {1, 1, 1};
  Mixer m(kRate, 1);
  m.Allocate(3);
  m.Play(0, SoundOf(a, 1), true);
  m.Play(1, SoundOf(b, 1), true);
  m.Play(2, SoundOf(a, 1), true);
  m.SetVolume(2, 64);
  // A sound is known by the address of its samples, so both channels playing this one end. A
  // caller needs this before freeing samples that a channel may still read.
  m.Forget(a.data());
  EXPECT_FALSE(m.Playing(0));
  EXPECT_FALSE(m.Playing(2));
  EXPECT_TRUE(m.Playing(1));
  EXPECT_EQ(MixOut(m, 1), (std::vector<int16_t>{1}));
  m.Play(2, SoundOf(b, 1), true);
  // Channel 2 is still at 64, where 1 becomes 0 by rounding down. Had its volume gone back to
  // full, the sum would be 2.
  EXPECT_EQ(MixOut(m, 1), (std::vector<int16_t>{1 + 0})) << "the channel's volume outlives the sound forgotten";
  // -1 stands for every channel.
  m.Halt(-1);
  EXPECT_FALSE(m.Playing(1));
  EXPECT_FALSE(m.Playing(2));
}

TEST(MixerTest, ChannelsGrowOnlyAndCallsOnChannelsNotMadeDoNothing) {
  const std::vector<int16_t> sound = {5};
  Mixer m(kRate, 1);
  EXPECT_EQ(m.Allocate(4), 4);
  // The result is the total number of channels; asking for fewer than exist removes none.
  EXPECT_EQ(m.Allocate(2), 4);
  // Only channels 0 to 3 exist, so both numbers are out of range and the calls are ignored.
  m.Play(9, SoundOf(sound, 1), false);
  m.Play(-1, SoundOf(sound, 1), false);
  m.SetVolume(9, 0);
  m.Pause(-3);
  EXPECT_FALSE(m.Playing(9));
  EXPECT_EQ(MixOut(m, 1), (std::vector<int16_t>{0}));
  m.Play(0, Mixer::Sound{}, false);
  EXPECT_FALSE(m.Playing(0)) << "an empty sound plays nothing";
}

}  // namespace
}  // namespace vz::test
