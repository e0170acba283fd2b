// Switching away from the game silences it: the map's music and every sound under way are
// held where they are and go on when the player is back; a sound asked for meanwhile waits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/foundation/Log.h"
#include "support/ErrorLineGuard.h"
#include "support/GameTestSupport.h"

namespace vz {
namespace {

// A long sound of the carriage level: it lasts several seconds.
constexpr const char* kLongSound = "Sound200410";

class AwayAudioTest : public ::testing::Test {
 protected:
  AwayAudioTest() { EXPECT_TRUE(g_.ToMap()); }
  void Focus(const std::string& how) { ASSERT_TRUE(g_.Drive().RunLine("focus " + how).empty()); }
  AudioSource* Music() { return AudioManager::instance ? AudioManager::instance->MusicSource() : nullptr; }
  /// Plays the long sound through the pool; `ended` counts its end callback.
  AudioSource* PlayLong(int& ended) {
    AudioManager::instance->PlaySound(kLongSound, [&ended] { ++ended; });
    Ref<AudioSource> source = AudioManager::instance->curAudio;
    return source.Get();
  }
  static bool InUse(const AudioSource* s) {
    const auto& used = AudioManager::instance->UsedSources();
    return std::any_of(used.begin(), used.end(), [s](const Ref<AudioSource>& r) { return r.Get() == s; });
  }

  test::GameHarness g_;
};

TEST_F(AwayAudioTest, TheMapsMusicHoldsWhileAwayAndPlaysOnFromThereOnReturn) {
  ASSERT_TRUE(g_.WaitUntil([&] { return Music() && Music()->IsPlaying(); }, 2));
  g_.Wait(1.0);
  Focus("lost");
  EXPECT_TRUE(Music()->IsHeld());
  double heldAt = Music()->PlaybackTime();
  g_.Wait(3.0);
  EXPECT_EQ(Music()->PlaybackTime(), heldAt);
  EXPECT_TRUE(Music()->Loop()) << "still the map's looping tune";

  Focus("gained");
  EXPECT_FALSE(Music()->IsHeld());
  EXPECT_TRUE(Music()->IsPlaying());
  g_.Wait(0.5);
  double length = Music()->Clip()->Length();
  EXPECT_NEAR(Music()->PlaybackTime(), std::fmod(heldAt + 0.5, length), 0.05);
}

TEST_F(AwayAudioTest, ASoundUnderWayKeepsItsPlaceInThePoolAndEndsOnlyAfterTheReturn) {
  int ended = 0;
  AudioSource* sound = PlayLong(ended);
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(g_.WaitUntil([&] { return sound->IsPlaying(); }, 1));
  g_.Wait(0.5);
  double length = sound->Clip()->Length();
  ASSERT_GT(length, 1.5);

  Focus("lost");
  EXPECT_TRUE(sound->IsHeld());
  g_.Wait(length + 1);
  EXPECT_EQ(ended, 0) << "not taken for finished while away";
  EXPECT_TRUE(InUse(sound)) << "the pool did not take it back";

  Focus("gained");
  EXPECT_FALSE(sound->IsHeld());
  double left = length - sound->PlaybackTime();
  g_.Wait(left - 0.2);
  EXPECT_EQ(ended, 0) << "the rest of it plays";
  EXPECT_TRUE(g_.WaitUntil([&] { return ended == 1; }, 0.5));
}

TEST_F(AwayAudioTest, ASoundAskedForWhileAwayWaitsSilentUntilTheReturn) {
  Focus("lost");
  int ended = 0;
  AudioSource* sound = PlayLong(ended);
  ASSERT_NE(sound, nullptr);
  g_.Frames(5);  // its clip is in
  ASSERT_TRUE(sound->IsPlaying());
  EXPECT_TRUE(sound->IsHeld());
  g_.Wait(2.0);
  EXPECT_EQ(sound->PlaybackTime(), 0.0) << "not begun";

  Focus("gained");
  EXPECT_FALSE(sound->IsHeld());
  g_.Wait(1.0);
  EXPECT_NEAR(sound->PlaybackTime(), 1.0, 0.05);
  EXPECT_EQ(ended, 0);
}

TEST_F(AwayAudioTest, WhatTheGameHadPausedStaysPausedAfterTheReturn) {
  int ended = 0;
  AudioSource* sound = PlayLong(ended);
  ASSERT_TRUE(g_.WaitUntil([&] { return sound->IsPlaying(); }, 1));
  sound->Pause();
  Focus("lost");
  EXPECT_FALSE(sound->IsHeld());
  Focus("gained");
  EXPECT_TRUE(sound->IsPaused());
  EXPECT_FALSE(sound->IsPlaying());
}

// Without the audio library the game plays on, silent, having said so once.
TEST(SilentGameTest, WithoutTheAudioLibraryTheGamePlaysSilentlyWithOneError) {
  if (AudioSystem::LibraryOpened()) GTEST_SKIP() << "this process opened the audio library already";
  AudioSystem::UseLibraryFileForTests("libvz-no-such-mixer.so.0");
  test::ExpectErrorLinesStartingWith("audio: cannot load libvz-no-such-mixer.so.0");
  LogCapture log;
  test::GameHarness g;
  ASSERT_TRUE(g.ToMap());  // the map asks for its music
  ASSERT_NE(AudioManager::instance, nullptr);
  AudioManager::instance->PlaySound(kLongSound);
  AudioManager::instance->Play3dSound("ui", Vec3{});
  g.Wait(0.5);
  EXPECT_FALSE(AudioSystem::IsOpen());
  EXPECT_FALSE(AudioManager::instance->MusicSource()->IsPlaying());
  int errors = 0;
  for (const LogLine& line : log.Lines())
    if (line.level == LogLevel::Error) ++errors;
  EXPECT_EQ(errors, 1) << "one clear error, not one per sound";
  EXPECT_TRUE(log.Contains("audio: cannot load libvz-no-such-mixer.so.0"));
  // The game goes on: into the carriage and out again.
  ASSERT_TRUE(g.Tap("Pin_carriage"));
  g.Wait(2.5);
  EXPECT_TRUE(g.Drive().RunLine("expect-view Level01").empty());
}

}  // namespace
}  // namespace vz
