#pragma once
// Test clips of known length: WAV data under the names the manager asks for
// ("Audio/<name>.mp3"; the decoder goes by content, not by extension), in an asset
// folder of the test's own, with a headless application around them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

namespace vz::test {

/// Writes a 16-bit mono WAV of a 440 Hz tone at half scale.
inline void WriteToneWav(const std::string& path, double seconds, int rate = 44100) {
  auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
  std::vector<int16_t> pcm(frames);
  for (uint32_t i = 0; i < frames; ++i)
    pcm[i] = static_cast<int16_t>(16000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate));
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  uint32_t bytes = frames * 2;
  out.write("RIFF", 4);
  u32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, 1);  // mono
  u32(out, static_cast<uint32_t>(rate));
  u32(out, static_cast<uint32_t>(rate) * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

/// A headless application over an asset folder holding "Short" (0.5 s), "Long" (1.0 s)
/// and "Blip" (0.1 s), with the audio manager created as at start-up.
class AudioFixture : public ::testing::Test {
 protected:
  static constexpr double kShort = 0.5;
  static constexpr double kLong = 1.0;
  static constexpr double kBlip = 0.1;

  void SetUp() override {
    WriteToneWav(assets_.Path() + "/Audio/Short.mp3", kShort);
    WriteToneWav(assets_.Path() + "/Audio/Long.mp3", kLong);
    WriteToneWav(assets_.Path() + "/Audio/Blip.mp3", kBlip);
    Harness::Options options;
    options.installGame = false;
    options.assetsDir = assets_.Path();
    harness_ = std::make_unique<Harness>(options);
    AudioManager::CreateAtStartup();
    ASSERT_NE(AudioManager::instance, nullptr);
  }
  void TearDown() override { harness_.reset(); }

  AudioManager& Manager() { return *AudioManager::instance; }
  void Frames(int n) { harness_->Frames(n); }
  void Wait(double seconds) { harness_->Wait(seconds); }
  /// Plays a sound once and lets its clip load, so that it is cached from then on.
  void Preload(const std::string& name) {
    Manager().PlaySound(name);
    Wait(2.0);
  }
  /// Sound sources on the manager's node that are not being destroyed (the music
  /// source excluded).
  int LiveSoundSources() {
    int count = 0;
    for (AudioSource* s : Manager().GetNode()->GetComponents<AudioSource>())
      if (s != Manager().MusicSource()) ++count;
    return count;
  }
  static bool Holds(const std::vector<Ref<AudioSource>>& list, const AudioSource* source) {
    for (auto& r : list)
      if (r.Get() == source) return true;
    return false;
  }

  TempDir assets_;
  std::unique_ptr<Harness> harness_;
};

}  // namespace vz::test
