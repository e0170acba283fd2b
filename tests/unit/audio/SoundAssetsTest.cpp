// The game's sounds as shipped: every name the game plays has an MP3 that decodes, is
// audible, is not clipped, and has a length that fits its use; the looped ones repeat
// without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "support/TestSupport.h"

namespace vz::test {
namespace {

struct SoundCase {
  const char* name;
  double minSeconds, maxSeconds;
  bool looped;
};

// Each name, with the length its occasion allows.
constexpr SoundCase kSounds[] = {
    {"BGM1", 30.0, 60.0, true},         // the map's tune
    {"ui", 0.03, 0.4, false},           // button click
    {"Sound200101", 0.2, 2.0, false},   // shock
    {"Sound200203", 0.2, 2.0, false},   // the colleague notices
    {"Sound200204", 0.2, 2.0, false},   // caught
    {"Sound200301", 0.1, 1.5, false},   // boss's line
    {"Sound200303", 0.05, 1.0, false},  // reply sent
    {"Sound200304", 0.2, 2.5, false},   // boss's fourth line
    {"Sound200401", 1.0, 6.0, true},    // snoring
    {"Sound200402", 0.1, 1.5, false},   // wake button
    {"Sound200403", 0.5, 6.0, true},    // footsteps 1
    {"Sound200404", 0.3, 2.5, false},   // trip 1
    {"Sound200405", 0.5, 6.0, true},    // footsteps 2 and 3
    {"Sound200406", 0.3, 2.5, false},   // trip 2
    {"Sound200408", 0.3, 2.5, false},   // trip 3
    {"Sound200409", 0.2, 2.0, false},   // goal reached
    {"Sound200410", 8.5, 10.5, false},  // the last ten seconds ticking
    {"Sound200411", 0.5, 3.0, false},   // success tips
    {"Sound200412", 0.5, 3.0, false},   // failure tips
    {"Sound200413", 0.8, 4.0, false},   // success screen
    {"Sound200414", 0.8, 4.0, false},   // failure screen
    {"Sound200415", 0.2, 2.0, false},   // right answer
    {"Sound200416", 0.2, 2.0, false},   // wrong answer
};

std::string PathOf(const char* name) { return std::string(VZ_TEST_SOURCE_DIR) + "/assets/Audio/" + name + ".mp3"; }

TEST(SoundAssets, EverySoundDecodesIsAudibleAndNotClipped) {
  Harness harness(Harness::Options{.installGame = false});
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(std::filesystem::exists(PathOf(c.name)));
    auto clip = AudioClip::Decode(PathOf(c.name));
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), c.minSeconds);
    EXPECT_LE(clip->Length(), c.maxSeconds);

    int peak = 0;
    size_t atFullScale = 0;
    double sumSquares = 0;
    for (int16_t s : clip->Samples()) {
      int a = std::abs(static_cast<int>(s));
      peak = std::max(peak, a);
      if (a >= 32767) ++atFullScale;
      sumSquares += static_cast<double>(s) * s;
    }
    double rms = std::sqrt(sumSquares / std::max<size_t>(1, clip->Samples().size())) / 32768.0;
    EXPECT_GT(peak / 32768.0, 0.3) << "too quiet";
    EXPECT_LT(peak / 32768.0, 0.97) << "no headroom";
    EXPECT_EQ(atFullScale, 0u) << "clipped";
    EXPECT_GT(rms, 0.01) << "mostly silence";
  }
}

TEST(SoundAssets, LoopedSoundsMeetSilentlyAtTheLoopPoint) {
  Harness harness(Harness::Options{.installGame = false});
  for (const SoundCase& c : kSounds) {
    if (!c.looped) continue;
    SCOPED_TRACE(c.name);
    auto clip = AudioClip::Decode(PathOf(c.name));
    ASSERT_NE(clip, nullptr);
    auto samples = clip->Samples();
    // The end fades out to silence, and the first sample carries straight on from the
    // last one: no jump where the clip meets its own beginning.
    size_t channels = static_cast<size_t>(clip->Channels());
    size_t edge = static_cast<size_t>(clip->Frequency() / 500) * channels;  // 2 ms
    ASSERT_GT(samples.size(), 2 * edge);
    int tail = 0;
    for (size_t i = 0; i < edge; ++i)
      tail = std::max(tail, std::abs(static_cast<int>(samples[samples.size() - 1 - i])));
    EXPECT_LT(tail / 32768.0, 0.02);
    for (size_t ch = 0; ch < channels; ++ch) {
      int jump = std::abs(static_cast<int>(samples[ch]) - samples[samples.size() - channels + ch]);
      EXPECT_LT(jump / 32768.0, 0.05) << "channel " << ch;
    }
  }
}

TEST(SoundAssets, TheTuneLastsWholeBarsSoItsBeatCarriesAcrossTheLoop) {
  Harness harness(Harness::Options{.installGame = false});
  auto clip = AssetLoader<AudioClip>::Load(PathOf("BGM1"));  // streamed
  ASSERT_NE(clip, nullptr);
  // 16 bars at 120 beats a minute, with no decoder padding to break the beat.
  EXPECT_NEAR(clip->Length(), 32.0, 0.01);
}

TEST(SoundAssets, TheTuneStreamsLongSoundsAreReadAsTheyPlayAndShortOnesDecodeWhole) {
  Harness harness(Harness::Options{.installGame = false});
  int readAsPlayed = 0;
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.name);
    auto loaded = AssetLoader<AudioClip>::Load(PathOf(c.name));
    ASSERT_NE(loaded, nullptr);
    auto decoded = AudioClip::Decode(PathOf(c.name));
    ASSERT_NE(decoded, nullptr);
    // Only the tune takes the one stream; other sounds long enough for their samples to
    // weigh are read on their own channels.
    bool tune = std::string(c.name) == "BGM1";
    EXPECT_EQ(loaded->Streamed(), tune);
    EXPECT_EQ(loaded->ReadFromFile(), !tune && decoded->Length() >= AudioClip::kReadAsPlayedFromSeconds);
    EXPECT_EQ(loaded->Samples().empty(), loaded->Streamed() || loaded->ReadFromFile());
    EXPECT_NEAR(loaded->Length(), decoded->Length(), 0.01) << "a file read as it plays lasts as long as its samples";
    EXPECT_EQ(loaded->Channels(), decoded->Channels());
    readAsPlayed += loaded->ReadFromFile();
  }
  EXPECT_GE(readAsPlayed, 5) << "the ticking, the snoring, the footsteps, the result screens";
}

}  // namespace
}  // namespace vz::test
