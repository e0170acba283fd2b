// Sound files read as the mixer plays them: WAV and the game's own MP3s, decoded whole or
// streamed through the mixer, resampled where the file's rate is not the output's, and
// files that cannot be played refused with a reason rather than played as noise.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundDecoder.h"
#include "support/TestSupport.h"

namespace vz::test {
namespace {

// The header values of a test WAV. The defaults describe 16-bit mono PCM at 1000 Hz, so one frame
// lasts one millisecond, and a test names only the field it is about.
struct WavFormat {
  int rate = 1000;
  int channels = 1;
  int bits = 16;
  int formatTag = 1;
};

/// A WAV file of `samples` (16-bit values; 8-bit files keep their top byte).
void WriteWav(const std::string& path, const std::vector<int16_t>& samples, WavFormat format = {}) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  int bytes = format.bits / 8;
  // `samples` counts single values over all channels, not frames: three stereo frames are six
  // values, or 12 bytes at 16 bits.
  auto dataBytes = static_cast<uint32_t>(samples.size() * static_cast<size_t>(bytes));
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 4 bytes for WAVE, 12 for the LIST chunk, 24
  // for the fmt chunk and 8 for the data header make 48, then the samples. A chunk added here must
  // be added to the sum.
  u32(36 + 12 + dataBytes);
  out.write("WAVE", 4);
  out.write("LIST", 4);  // a chunk the reader must step over
  u32(4);
  out.write("INFO", 4);
  out.write("fmt ", 4);
  u32(16);
  u16(static_cast<uint16_t>(format.formatTag));
  u16(static_cast<uint16_t>(format.channels));
  u32(static_cast<uint32_t>(format.rate));
  // Bytes per second, followed by bytes per frame. Stereo 16-bit at 1000 Hz gives 4000 and 4.
  u32(static_cast<uint32_t>(format.rate * format.channels * bytes));
  u16(static_cast<uint16_t>(format.channels * bytes));
  u16(static_cast<uint16_t>(format.bits));
  out.write("data", 4);
  u32(dataBytes);
  for (int16_t s : samples) {
    if (bytes == 2) {
      u16(static_cast<uint16_t>(s));
    } else {
      // 8-bit WAV samples are unsigned with silence at 128, so the top byte is shifted up: -32768
      // becomes 0, 0 becomes 128 and 32512 becomes 255.
      out.put(static_cast<char>((s >> 8) + 128));
    }
  }
}

// Reads `chunk` frames at a time until a read comes back short, which is taken as the end. This
// relies on the decoder filling each request while it still has sound. A length that is an exact
// multiple of `chunk` costs one more read, which returns 0.
std::vector<int16_t> ReadAll(SoundDecoder& d, size_t chunk = 300) {
  std::vector<int16_t> all;
  std::vector<int16_t> buffer(chunk * static_cast<size_t>(d.Channels()));
  for (;;) {
    size_t got = d.Read(buffer.data(), chunk);
    // Read counts frames while the buffer holds interleaved values, so the count is multiplied by
    // the channels before copying. Only the part just read is taken, as the rest of the buffer may
    // be left from the read before.
    all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<long>(got * static_cast<size_t>(d.Channels())));
    if (got < chunk) break;
  }
  return all;
}

std::string GameSound(const char* name) { return std::string(VZ_TEST_SOURCE_DIR) + "/assets/Audio/" + name + ".mp3"; }

class SoundDecoderTest : public ::testing::Test {
 protected:
  // Clears the last reason first, so error_ speaks only of this call. The caller owns the decoder,
  // and a null result means the file was refused.
  std::unique_ptr<SoundDecoder> Open(const std::string& path, int rate) {
    error_.clear();
    return SoundDecoder::Open(path, rate, error_);
  }
  std::string Path(const char* name) const { return dir_.Path() + "/" + name; }

  TempDir dir_;
  std::string error_;
};

TEST_F(SoundDecoderTest, WavFilesReadAsTheyAreInTheirOwnChannelCount) {
  // Three frames, with both ends of the 16-bit range among them. Reading two at a time makes the
  // last read a short one.
  const std::vector<int16_t> stereo = {100, -100, 32767, -32768, 5, 6};
  WriteWav(Path("stereo.wav"), stereo, {.channels = 2});
  auto d = Open(Path("stereo.wav"), 1000);
  ASSERT_NE(d, nullptr) << error_;
  EXPECT_EQ(d->Channels(), 2);
  EXPECT_EQ(d->Frequency(), 1000);
  EXPECT_EQ(d->Frames(), 3u);
  EXPECT_EQ(ReadAll(*d, 2), stereo) << "read across calls";

  // The low bytes are all zero, so nothing is lost in the 8-bit file: 256 is stored as 129 and
  // must read back as 256.
  const std::vector<int16_t> eight = {-32768, 0, 256, 32512};
  WriteWav(Path("eight.wav"), eight, {.bits = 8});
  d = Open(Path("eight.wav"), 1000);
  ASSERT_NE(d, nullptr) << error_;
  EXPECT_EQ(d->Channels(), 1);
  EXPECT_EQ(ReadAll(*d), eight);
  EXPECT_TRUE(d->Rewind());
  EXPECT_EQ(ReadAll(*d), eight) << "again from the start";
}

TEST_F(SoundDecoderTest, AFileAtAnotherRateIsResampledToTheRateAsked) {
  struct Case {
    const char* what;
    int fileRate, readRate;
    std::vector<int16_t> file, expected;
  };
  // The length scales with the rates: 3 frames at 500 Hz are 6 at 1000 Hz. Each output frame then
  // advances half a source frame, giving 0, 50, 100, 150, 200, and the sixth, with no later frame
  // to blend towards, holds 200.
  const Case cases[] = {
      {"twice the rate: halfway values between", 500, 1000, {0, 100, 200}, {0, 50, 100, 150, 200, 200}},
      {"half the rate: every other frame", 2000, 1000, {0, 10, 20, 30, 40, 50}, {0, 20, 40}},
      {"the same rate: untouched", 1000, 1000, {3, -3, 9}, {3, -3, 9}},
      {"one frame lasts its own time", 250, 1000, {40}, {40, 40, 40, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWav(Path("rate.wav"), c.file, {.rate = c.fileRate});
    auto d = Open(Path("rate.wav"), c.readRate);
    ASSERT_NE(d, nullptr) << error_;
    EXPECT_EQ(d->SourceFrequency(), c.fileRate);
    EXPECT_EQ(d->Frames(), c.expected.size());
    // One frame per call makes the resampler carry its place between source frames from call to
    // call. The later read of 64 takes everything at once and must agree.
    EXPECT_EQ(ReadAll(*d, 1), c.expected);
    EXPECT_TRUE(d->Rewind());
    EXPECT_EQ(ReadAll(*d, 64), c.expected) << "the same after a rewind, in bigger reads";
  }
  // Two channels stay apart through the resampling.
  WriteWav(Path("stereo.wav"), {0, 1000, 100, 900}, {.rate = 500, .channels = 2});
  auto d = Open(Path("stereo.wav"), 1000);
  ASSERT_NE(d, nullptr) << error_;
  // The left side goes 0, 50, 100, 100 and the right 1000, 950, 900, 900. Blending neighbouring
  // values instead of neighbouring frames would mix the two.
  EXPECT_EQ(ReadAll(*d), (std::vector<int16_t>{0, 1000, 50, 950, 100, 900, 100, 900}));
}

TEST_F(SoundDecoderTest, FilesThatCannotBePlayedAreRefusedWithAReason) {
  std::ofstream(Path("junk.mp3")) << "not a sound at all";
  std::ofstream(Path("empty.mp3"));
  WriteWav(Path("wide.wav"), {1, 2, 3}, {.channels = 3});
  WriteWav(Path("float.wav"), {1, 2}, {.formatTag = 3});
  WriteWav(Path("none.wav"), {});
  {
    // The inner scope closes the file before it is opened for reading. The length is given as 16
    // because the text holds zero bytes, and the file ends right after the "fmt " name.
    std::ofstream cut(Path("cut.wav"), std::ios::binary);
    cut.write("RIFF\x10\0\0\0WAVEfmt ", 16);
  }
  struct Case {
    const char* file;
    const char* reason;  // part of the error
  };
  for (Case c :
       {Case{"absent.mp3", "cannot open"}, Case{"junk.mp3", ""}, Case{"empty.mp3", ""}, Case{"wide.wav", "channels"},
        Case{"float.wav", "PCM"}, Case{"none.wav", "no sound"}, Case{"cut.wav", "no format"}}) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Open(Path(c.file), 44100), nullptr);
    EXPECT_FALSE(error_.empty());
    EXPECT_NE(error_.find(c.reason), std::string::npos) << error_;
  }
}

TEST_F(SoundDecoderTest, AnMp3CutShortPlaysWhatIsThere) {
  auto whole = Open(GameSound("Sound200304"), 44100);
  ASSERT_NE(whole, nullptr) << error_;
  std::vector<int16_t> all = ReadAll(*whole);
  std::ifstream in(GameSound("Sound200304"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The temporary stream is closed at the end of this statement, so the half file is complete on
  // disk before it is opened.
  std::ofstream(Path("cut.mp3"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  auto cut = Open(Path("cut.mp3"), 44100);
  ASSERT_NE(cut, nullptr) << error_;
  std::vector<int16_t> part = ReadAll(*cut);
  // The lower bound is a quarter and not a half, because half the bytes of an MP3 need not hold
  // exactly half of its samples.
  EXPECT_GT(part.size(), all.size() / 4);
  EXPECT_LT(part.size(), all.size());
  EXPECT_EQ(cut->Read(part.data(), 10), 0u) << "nothing past the end";
}

// The game's own sounds: decoded whole, played on a channel, and streamed, the mixer's
// output holds exactly the decoded samples.
TEST_F(SoundDecoderTest, TheMixerPlaysTheGamesMp3sSampleForSample) {
  for (const char* name : {"Sound200101", "Sound200303"}) {
    SCOPED_TRACE(name);
    auto d = Open(GameSound(name), 44100);
    ASSERT_NE(d, nullptr) << error_;
    ASSERT_EQ(d->Channels(), 1) << "the effects are mono";
    std::vector<int16_t> pcm = ReadAll(*d, 1000);
    EXPECT_EQ(pcm.size(), d->Frames()) << "the told length is the decoded length";
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int{s}));
    EXPECT_GT(peak, 3000) << "a sound, not silence";
    size_t frames = pcm.size();

    Mixer m(44100, 2);
    m.Allocate(1);
    m.Play(0, Mixer::Sound{pcm.data(), frames, 1}, false);
    // Mix counts frames, and this output has two channels, hence the doubling. The 100 extra
    // frames show what follows the sound's end.
    std::vector<int16_t> out((frames + 100) * 2);
    m.Mix(out.data(), frames + 100);
    for (size_t i = 0; i < frames; ++i) {
      // A mono sound goes to both sides at full strength, so left and right each equal the decoded
      // sample.
      ASSERT_EQ(out[2 * i], pcm[i]) << i;
      ASSERT_EQ(out[2 * i + 1], pcm[i]) << i;
    }
    for (size_t i = frames * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "silence after the end";

    // Streamed and looped: the file read from its start again, without a gap.
    auto streamed = Open(GameSound(name), 44100);
    ASSERT_NE(streamed, nullptr) << error_;
    Mixer s(44100, 1);
    s.PlayStream(streamed.get(), true);
    // Long enough to cross the file's end twice and run 7 samples into a third pass. At i equal to
    // `frames` the expected sample is pcm[0] again, so a gap or a repeated sample at the join
    // shifts everything after it.
    std::vector<int16_t> heard(2 * frames + 7);
    s.Mix(heard.data(), heard.size());
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], pcm[i % frames]) << i;
    EXPECT_TRUE(s.StreamPlaying());
  }
}

TEST_F(SoundDecoderTest, TheStreamEndsOrLoopsAtTheFilesEndAndFollowsItsVolumeAndPause) {
  WriteWav(Path("tune.wav"), {1000, 2000, 3000});
  auto d = Open(Path("tune.wav"), 1000);
  ASSERT_NE(d, nullptr) << error_;
  Mixer m(1000, 1);
  m.PlayStream(d.get(), false);
  std::vector<int16_t> out(5);
  m.Mix(out.data(), 5);
  EXPECT_EQ(out, (std::vector<int16_t>{1000, 2000, 3000, 0, 0}));
  EXPECT_FALSE(m.StreamPlaying());

  // The decoder was left at its end by the first play, so PlayStream has to take it back to the
  // start. Volume 64 halves the samples: 1000 is heard as 500.
  m.PlayStream(d.get(), true);  // from the start again
  m.SetStreamVolume(64);
  m.Mix(out.data(), 2);
  m.PauseStream();
  EXPECT_TRUE(m.StreamPaused());
  // While paused, Mix writes silence and reads nothing from the file. After resuming, the next
  // value is 1500, half of the third sample, so no sample was skipped.
  m.Mix(out.data() + 2, 2);
  m.ResumeStream();
  m.Mix(out.data() + 4, 1);
  EXPECT_EQ(out, (std::vector<int16_t>{500, 1000, 0, 0, 1500}));
  // Its file about to go, the stream stops reading it.
  m.ForgetStream(d.get());
  EXPECT_FALSE(m.StreamPlaying());
  // `out` still holds the earlier sound, so zeros here mean that Mix writes silence over the
  // buffer and does not leave it as it was.
  m.Mix(out.data(), 5);
  EXPECT_EQ(out, std::vector<int16_t>(5, 0));
}

TEST_F(SoundDecoderTest, AChannelReadsItsFileAsItPlaysWithItsOwnSettings) {
  WriteWav(Path("steps.wav"), {1000, 2000, 3000});
  auto d = Open(Path("steps.wav"), 1000);
  ASSERT_NE(d, nullptr) << error_;
  Mixer m(1000, 2);
  m.Allocate(2);
  m.SetVolume(0, 64);
  // Full on the left and nothing on the right, so each pair in the output has 0 second.
  m.SetPanning(0, 255, 0);
  m.Play(0, d.get(), true);
  std::vector<int16_t> out(14);
  m.Mix(out.data(), 7);
  EXPECT_EQ(out, (std::vector<int16_t>{500, 0, 1000, 0, 1500, 0, 500, 0, 1000, 0, 1500, 0, 500, 0}))
      << "half volume, to the left, looping across the file's end";
  // At 1000 Hz, 3 ms are 3 frames. Seven frames have been played, so the file stands at its second
  // one: 1000, 1500 and 500 follow at half volume, then silence.
  m.Expire(0, 3);
  m.Mix(out.data(), 4);
  EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 8), (std::vector<int16_t>{1000, 0, 1500, 0, 500, 0, 0, 0}));
  EXPECT_FALSE(m.Playing(0));

  // Once, paused midway: the file's place is kept.
  m.Reset(0);
  m.Play(0, d.get(), false);
  std::vector<int16_t> heard(2);
  m.Mix(heard.data(), 1);
  // Both sides at full volume again: the reset also dropped the volume and panning set earlier.
  EXPECT_EQ(heard, (std::vector<int16_t>{1000, 1000})) << "from the file's start again";
  m.Pause(0);
  m.Mix(heard.data(), 1);
  EXPECT_EQ(heard, (std::vector<int16_t>{0, 0}));
  m.Resume(0);
  std::vector<int16_t> rest(6);
  m.Mix(rest.data(), 3);
  EXPECT_EQ(rest, (std::vector<int16_t>{2000, 2000, 3000, 3000, 0, 0}));
  EXPECT_FALSE(m.Playing(0));

  // Halted, the channel lets go of the file (its owner may free it).
  m.Play(1, d.get(), true);
  // The channel was given a plain pointer, so it must be halted before the decoder is freed. In
  // the other order the next Mix could read freed memory.
  m.Halt(1);
  d.reset();
  m.Mix(rest.data(), 3);
  EXPECT_EQ(rest, std::vector<int16_t>(6, 0));
}

}  // namespace
}  // namespace vz::test
