// The real game headless, heard at the audio device: the map's tune comes out of the mixer
// (streamed from its file), falls silent while the player is away or the music is switched
// off, and comes back. The dummy device plays in real time, so these poll the real clock.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "support/GameTestSupport.h"

namespace vz {
namespace {

class GameAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_.ToMap());
    AudioSource* music = AudioManager::instance ? AudioManager::instance->MusicSource() : nullptr;
    ASSERT_TRUE(g_.WaitUntil([&] { return music && music->IsPlaying(); }, 2));
    mixer_ = AudioSystem::GetMixer();
    ASSERT_NE(mixer_, nullptr);
  }
  /// Whether the device is sent a sample louder than `level` within `seconds`.
  bool HeardWithin(int level, double seconds) {
    mixer_->TakePeak();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (mixer_->TakePeak() > level) return true;
    }
    return false;
  }
  /// The loudest sample sent over `seconds`, from a device buffer after the call on.
  int PeakOver(double seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // what was mixed before
    mixer_->TakePeak();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return mixer_->TakePeak();
  }
  void Focus(const std::string& how) { ASSERT_TRUE(g_.Drive().RunLine("focus " + how).empty()); }

  test::GameHarness g_;
  Mixer* mixer_ = nullptr;
};

TEST_F(GameAudioTest, TheMapsTuneIsHeardAndFallsSilentWhileThePlayerIsAway) {
  EXPECT_TRUE(mixer_->StreamPlaying()) << "the tune is streamed";
  EXPECT_TRUE(HeardWithin(1000, 3.0));
  Focus("lost");
  EXPECT_EQ(PeakOver(0.2), 0);
  Focus("gained");
  EXPECT_TRUE(HeardWithin(1000, 3.0));
}

TEST_F(GameAudioTest, MusicSwitchedOffIsSilentAndSwitchedOnIsHeardAgain) {
  AudioManager::instance->SetVolume(0, 1);
  g_.Frames(2);
  EXPECT_EQ(PeakOver(0.2), 0);
  AudioManager::instance->SetVolume(1, 1);
  g_.Frames(2);
  EXPECT_TRUE(HeardWithin(1000, 3.0));
}

// The carriage's ticking lasts ten seconds: it is read from its file as it plays.
TEST_F(GameAudioTest, ALongSoundReadAsItPlaysIsHeard) {
  AudioManager::instance->SetVolume(0, 1);
  g_.Frames(2);
  ASSERT_EQ(PeakOver(0.1), 0);
  AudioManager::instance->PlaySound("Sound200410");
  auto ticking = [] {
    AudioSource* a = AudioManager::instance->curAudio.Get();
    return a && a->Clip() && a->Clip()->Name() == "Sound200410" && a->IsPlaying() ? a : nullptr;
  };
  ASSERT_TRUE(g_.WaitUntil([&] { return ticking() != nullptr; }, 3));
  EXPECT_TRUE(ticking()->Clip()->ReadFromFile());
  EXPECT_TRUE(HeardWithin(1000, 3.0));
}

}  // namespace
}  // namespace vz
