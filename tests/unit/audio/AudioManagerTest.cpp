// The audio manager: start-up, the source pool, the clip cache, volumes and failures.
// Clips are test tones of known length; headless, a clip plays for its length in game time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioFixture.h"
#include "audio/AudioManager.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Scene.h"
#include "support/ErrorLineGuard.h"

namespace vz::test {
namespace {

// Start of the manager's error line for a clip it cannot find; the tests append the requested
// name, for example "Nope".
constexpr const char* kMissing = "音频在Resource中不存在,请检查音频资源--path---";

TEST(AudioManagerStartup, GameStartCreatesThePersistentManagerWithItsMusicSource) {
  // Default options, unlike AudioFixture, which switches installGame off and calls CreateAtStartup
  // itself. Nothing in this test creates the manager, so finding it shows that the game's start
  // did.
  Harness harness;
  Node* node = Scene::Get().Find("[AudioManager]");
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->IsPersistent());
  ASSERT_NE(AudioManager::instance, nullptr);
  EXPECT_EQ(AudioManager::instance->GetNode(), node);
  EXPECT_NE(AudioManager::instance->MusicSource(), nullptr);
  EXPECT_TRUE(AudioManager::instance->UnusedSources().empty());
  EXPECT_TRUE(AudioManager::instance->UsedSources().empty());

  Scene::Get().Clear();  // a change of scene keeps it
  harness.Frames(1);
  EXPECT_EQ(Scene::Get().Find("[AudioManager]"), node);

  // The game's own click sound plays through it.
  AudioManager::instance->PlaySound("ui");
  // PlaySound assigns a source at once, but a clip that is not cached starts only after its load,
  // so a frame has to pass before IsPlaying is checked.
  harness.Frames(1);
  ASSERT_TRUE(AudioManager::instance->curAudio);
  EXPECT_TRUE(AudioManager::instance->curAudio->IsPlaying());
  EXPECT_EQ(AudioSystem::DriverName(), "dummy");
}

using AudioPool = AudioFixture;

TEST_F(AudioPool, FirstSoundCreatesOneSourceAndASecondWhileItPlays) {
  Manager().PlaySound("Long");
  // PlaySound leaves the source it took in curAudio; reading it right after each call is how these
  // tests learn which source was used.
  AudioSource* first = Manager().curAudio.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LiveSoundSources(), 1);
  EXPECT_TRUE(Manager().UnusedSources().empty());
  ASSERT_EQ(Manager().UsedSources().size(), 1u);
  Frames(1);
  ASSERT_TRUE(first->IsPlaying());

  // The only source is one frame into its 1.0 s clip, so nothing is idle and a second source has
  // to be made.
  Manager().PlaySound("Short");
  AudioSource* second = Manager().curAudio.Get();
  EXPECT_NE(second, first);
  EXPECT_EQ(LiveSoundSources(), 2);
  EXPECT_EQ(Manager().UsedSources().size(), 2u);
}

TEST_F(AudioPool, TheSourceThatBecameIdleFirstIsReusedFirst) {
  Manager().PlaySound("Long");
  AudioSource* longOne = Manager().curAudio.Get();
  // The long sound is still waiting for its clip, yet its source already counts as used, so the
  // short sound gets a source of its own.
  Manager().PlaySound("Short");
  AudioSource* shortOne = Manager().curAudio.Get();
  Frames(1);

  Wait(kShort + 0.1);  // the short sound is over and back; the long one still plays
  ASSERT_EQ(Manager().UnusedSources().size(), 1u);
  EXPECT_EQ(Manager().UnusedSources()[0].Get(), shortOne);
  EXPECT_TRUE(longOne->IsPlaying());
  EXPECT_TRUE(Holds(Manager().UsedSources(), longOne));

  // Now about 1.6 s after the start, past the end of the 1.0 s clip too. The long source joins the
  // idle list behind the short one, because sources are appended as they end.
  Wait(kLong);
  ASSERT_EQ(Manager().UnusedSources().size(), 2u);
  EXPECT_EQ(Manager().UnusedSources()[0].Get(), shortOne);
  EXPECT_EQ(Manager().UnusedSources()[1].Get(), longOne);
  EXPECT_TRUE(Manager().UsedSources().empty());

  Manager().PlaySound("Long");
  EXPECT_EQ(Manager().curAudio.Get(), shortOne);  // created second, idle first
  // The request before took the front of the idle list, which leaves the long source as the next
  // one.
  Manager().PlaySound("Long");
  EXPECT_EQ(Manager().curAudio.Get(), longOne);
  EXPECT_EQ(LiveSoundSources(), 2);
}

TEST_F(AudioPool, SevenTogetherLeaveFiveIdleAndDestroyTwo) {
  std::vector<AudioSource*> made;
  // All seven requests fall between two frames, so none of the sources can become idle in time to
  // be reused.
  for (int i = 0; i < 7; ++i) {
    Manager().PlaySound("Short");
    made.push_back(Manager().curAudio.Get());
  }
  EXPECT_EQ(LiveSoundSources(), 7);
  EXPECT_EQ(Manager().UsedSources().size(), 7u);
  // Baseline for the check below: the two destroyed sources must give their channels back, while
  // the five idle ones keep theirs.
  int channelsWhileBusy = AudioSystem::ChannelsInUse();

  Wait(kShort + 0.2);
  EXPECT_TRUE(Manager().UsedSources().empty());
  ASSERT_EQ(Manager().UnusedSources().size(), 5u);
  // Equal clips started together end together and come back in creation order, so idle slot i
  // holds made[i], and the sixth and seventh find five already idle. The raw pointers in made are
  // only compared, not dereferenced, because two of those sources are being destroyed.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Manager().UnusedSources()[i].Get(), made[i]) << i;
  EXPECT_EQ(LiveSoundSources(), 5);
  EXPECT_EQ(AudioSystem::ChannelsInUse(), channelsWhileBusy - 2);

  // The next burst reuses the five oldest first, then makes new ones again.
  for (int i = 0; i < 6; ++i) Manager().PlaySound("Short");
  // Six requests against five idle sources: five are reused and one is made.
  EXPECT_EQ(LiveSoundSources(), 6);
  EXPECT_TRUE(Manager().UnusedSources().empty());
}

TEST_F(AudioPool, CallbackRunsAfterTheSoundWithItsSourceBackInThePool) {
  // With the clip cached the sound starts inside PlaySound, so the waits below measure only its
  // 0.1 s and no loading.
  Preload("Blip");
  int runs = 0;
  bool sourceWasIdle = false;
  AudioSource* source = nullptr;
  // The lambda reads source by reference. It is assigned only after PlaySound returns, which is
  // early enough because the callback runs on a later frame.
  Manager().PlaySound("Blip", [&] {
    ++runs;
    sourceWasIdle = Holds(Manager().UnusedSources(), source);
  });
  source = Manager().curAudio.Get();
  Frames(1);
  EXPECT_EQ(runs, 0);
  Wait(kBlip + 0.05);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(sourceWasIdle);
  // Time for several more checks of the now idle source: the callback must not run a second time.
  Wait(0.5);
  EXPECT_EQ(runs, 1);
}

TEST_F(AudioPool, PausingOrStoppingASoundReturnsItsSourceOnTheNextCheck) {
  // A cached 1.0 s clip starts at once and cannot end by itself within the few frames below, so
  // only the pause or the stop can explain the source's return.
  Preload("Long");
  for (bool pause : {true, false}) {
    Manager().PlaySound("Long");
    Ref<AudioSource> source = Manager().curAudio;
    Frames(1);
    ASSERT_TRUE(Holds(Manager().UsedSources(), source.Get()));
    if (pause)
      source->Pause();
    else
      source->Stop();
    Frames(1);
    EXPECT_TRUE(Holds(Manager().UnusedSources(), source.Get())) << (pause ? "paused" : "stopped");
  }
}

using AudioCache = AudioFixture;

TEST_F(AudioCache, UncachedClipStartsAfterItsLoadCachedOneBeforePlaySoundReturns) {
  Manager().PlaySound("Short");
  Ref<AudioSource> first = Manager().curAudio;
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(Manager().CachedClipCount(), 0u);
  // This frame delivers the load: the clip enters the cache and the waiting source starts.
  Frames(1);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_NE(Manager().CachedClip(AudioManager::AddressOf("Short")), nullptr);
  Wait(kShort + 0.1);

  Manager().PlaySound("Short");
  // No frame has passed since the request, so the cached clip was started by PlaySound itself; the
  // pending count of 0 below shows that no second load was begun.
  EXPECT_TRUE(Manager().curAudio->IsPlaying());
  EXPECT_EQ(Assets::PendingCount(), 0u);
  EXPECT_EQ(Manager().CachedClipCount(), 1u);
}

TEST_F(AudioCache, ClipsAreKeyedByTheirFullAddress) {
  // The address includes the asset folder of the running harness, so it differs between tests and
  // cannot be written as a constant.
  EXPECT_EQ(AudioManager::AddressOf("Short"), assets_.Path() + "/Audio/Short.mp3");
  Manager().PlaySound("Short");
  Frames(1);
  EXPECT_NE(Manager().CachedClip(assets_.Path() + "/Audio/Short.mp3"), nullptr);
}

TEST_F(AudioCache, TwoRequestsDuringOneLoadBothPlayFromOneCacheEntry) {
  Manager().PlaySound("Short");
  Ref<AudioSource> a = Manager().curAudio;
  Manager().PlaySound("Short");
  Ref<AudioSource> b = Manager().curAudio;
  EXPECT_EQ(Assets::PendingCount(), 1u);  // one load serves both
  Frames(1);
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  // Both sources point at the same clip object, not at two decoded copies.
  EXPECT_EQ(a->Clip(), b->Clip());
  EXPECT_EQ(Manager().CachedClipCount(), 1u);
}

TEST_F(AudioCache, LoopFlagSetAfterPlaySoundRepeatsTheSoundAndIsClearedOnReuse) {
  for (bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "cached" : "uncached");
    // Each pass gets a new application and manager, so the second does not inherit the first one's
    // source. Ending on SetUp keeps the calls paired, since gtest runs TearDown once more after
    // the body.
    TearDown();
    SetUp();
    if (cached) Preload("Short");

    Manager().PlaySound("Short");
    Ref<AudioSource> source = Manager().curAudio;
    ASSERT_TRUE(source);
    // In the uncached pass the flag is set before the clip has started, in the cached pass while
    // it already plays. It must hold in both, so starting a loaded clip may not reset it.
    source->SetLoop(true);
    // 1.5 s is three times the clip's length; without the loop the source would have stopped and
    // gone back to the idle list.
    Wait(3 * kShort);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(Holds(Manager().UsedSources(), source.Get()));

    // A looping sound does not end by itself, so it is paused to bring its source back into the
    // pool.
    source->Pause();
    Frames(1);
    ASSERT_TRUE(Holds(Manager().UnusedSources(), source.Get()));
    Manager().PlaySound("Short");
    ASSERT_EQ(Manager().curAudio.Get(), source.Get());
    EXPECT_FALSE(source->Loop());
    // 0.55 s covers one pass of the 0.5 s clip; a loop flag left over from the earlier use would
    // keep it playing.
    Wait(kShort + 0.05);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Holds(Manager().UnusedSources(), source.Get()));
  }
}

using AudioVolume = AudioFixture;

TEST_F(AudioVolume, SetVolumeZeroSilencesMusicAndEverySourceAtOnce) {
  Manager().PlaySound("Blip");
  Manager().PlaySound("Blip");
  Wait(0.3);  // two idle sources
  Manager().PlayBgm("Long", true);
  // Takes one of the two idle sources. The music has a source of its own, so exactly one stays
  // idle for the checks below.
  Manager().PlaySound("Long");
  Frames(1);
  AudioSource* playing = Manager().curAudio.Get();
  ASSERT_TRUE(playing->IsPlaying());
  ASSERT_EQ(Manager().UnusedSources().size(), 1u);
  AudioSource* idle = Manager().UnusedSources()[0].Get();

  // The first argument is the music volume, the second the sound volume.
  Manager().SetVolume(0, 0);
  EXPECT_EQ(Manager().MusicSource()->EffectiveVolume(), 0.0f);
  EXPECT_TRUE(Manager().MusicSource()->IsPlaying());  // silenced, not stopped
  EXPECT_EQ(playing->EffectiveVolume(), 0.0f);
  EXPECT_TRUE(playing->IsPlaying());
  // Idle sources get the new volume as well, not only those that are playing.
  EXPECT_EQ(idle->Volume(), 0.0f);

  // The next sound takes that idle source and has to stay silent too.
  Manager().PlaySound("Short");
  EXPECT_EQ(Manager().curAudio.Get(), idle);
  Frames(1);
  EXPECT_TRUE(idle->IsPlaying());
  EXPECT_EQ(idle->EffectiveVolume(), 0.0f);
}

TEST_F(AudioVolume, SoundVolumeChangesAPlayingSound) {
  Manager().PlaySound("Long");
  Frames(1);
  AudioSource* source = Manager().curAudio.Get();
  // Only the second argument concerns sounds; the music volume is left at 1.
  Manager().SetVolume(1, 0.25f);
  EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(Manager().SoundVolume(), 0.25f);
}

TEST_F(AudioVolume, ValuesAreStoredAsGivenAndPlayLimitedToFull) {
  struct Case {
    float given;
    float played;
  };
  // The stored value is not clamped, only the played one: 100 is kept as 100 but plays at 1, and
  // -3 is kept as -3 but plays at 0.
  for (Case c : {Case{100, 1}, Case{1, 1}, Case{0.5f, 0.5f}, Case{0, 0}, Case{-3, 0}}) {
    Manager().SetVolume(c.given, c.given);
    Manager().PlayBgm("Long", true);
    // Sounds from earlier passes are still running, as one frame goes by per pass; curAudio is the
    // source of this pass's sound.
    Manager().PlaySound("Short");
    Frames(1);
    EXPECT_EQ(Manager().MusicVolume(), c.given);
    EXPECT_EQ(Manager().MusicSource()->Volume(), c.given);
    EXPECT_FLOAT_EQ(Manager().MusicSource()->EffectiveVolume(), c.played) << c.given;
    EXPECT_FLOAT_EQ(Manager().curAudio->EffectiveVolume(), c.played) << c.given;
  }
}

using AudioMusic = AudioFixture;

TEST_F(AudioMusic, PlayBgmStartsFromTheBeginningAlsoWhenAlreadyPlaying) {
  Manager().PlayBgm("Long", false);
  Frames(1);
  AudioSource* music = Manager().MusicSource();
  ASSERT_TRUE(music->IsPlaying());
  Wait(0.5);
  EXPECT_NEAR(music->PlaybackTime(), 0.5, 0.05);
  Manager().PlayBgm("Long", false);
  // The clip is cached by now, so the restart happens inside PlayBgm and the position is exactly 0
  // before another frame runs.
  EXPECT_EQ(music->PlaybackTime(), 0.0);
  EXPECT_TRUE(music->IsPlaying());
  Wait(kLong + 0.05);
  EXPECT_FALSE(music->IsPlaying());  // not looping

  Manager().PlayBgm("Long", true);
  // Three lengths of the clip, so the music can only still be playing if it loops.
  Wait(3 * kLong);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(Manager().UnusedSources().empty());  // music takes no pooled source
}

TEST_F(AudioMusic, MissingMusicLeavesTheMusicPlaying) {
  test::ExpectErrorLines();
  Manager().PlayBgm("Long", true);
  Frames(1);
  AudioSource* music = Manager().MusicSource();
  auto clip = music->Clip();
  LogCapture log;
  Manager().PlayBgm("NoSuchTune", false);
  // Lets the failing load finish, so that the checks below see its result and not just the state
  // before it.
  Frames(2);
  EXPECT_TRUE(log.Has(LogLevel::Error, std::string(kMissing) + "NoSuchTune"));
  EXPECT_EQ(music->Clip(), clip);
  EXPECT_TRUE(music->IsPlaying());
  // The failed request asked for no loop. The flag still being set shows that a request changes
  // nothing on the music source until its clip is there.
  EXPECT_TRUE(music->Loop());
}

using AudioFailure = AudioFixture;

TEST_F(AudioFailure, MissingSoundLogsItsNamePlaysNothingAndDoesNotGrowThePool) {
  test::ExpectErrorLines();
  LogCapture log;
  bool ran = false;
  // Two frames per attempt let the failed request hand its source back, so the next attempt reuses
  // it and the pool stays at one.
  for (int i = 0; i < 4; ++i) {
    Manager().PlaySound("Nope", [&] { ran = true; });
    Frames(2);
  }
  // One line for each request: a failure is not remembered, and the name is looked up again each
  // time.
  EXPECT_EQ(log.Count(LogLevel::Error, std::string(kMissing) + "Nope"), 4);
  EXPECT_FALSE(ran);
  EXPECT_EQ(LiveSoundSources(), 1);
  EXPECT_EQ(Manager().UnusedSources().size(), 1u);
  EXPECT_TRUE(Manager().UsedSources().empty());
  EXPECT_EQ(Manager().CachedClipCount(), 0u);
  ASSERT_TRUE(Manager().curAudio);
  EXPECT_FALSE(Manager().curAudio->IsPlaying());
}

TEST_F(AudioFailure, NamesThatLeaveTheAudioFolderAreMissingClips) {
  test::ExpectErrorLines();
  LogCapture log;
  // Followed as a path, Audio/../Audio/Short.mp3 would reach the existing Short clip. The error
  // therefore shows that the name itself is refused, not that a file is absent.
  Manager().PlaySound("../Audio/Short");
  Frames(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, std::string(kMissing) + "../Audio/Short"));
  EXPECT_EQ(Manager().CachedClipCount(), 0u);
}

using AudioOneShot = AudioFixture;

TEST_F(AudioOneShot, Play3dSoundPlaysAtFullVolumeOnATemporarySource) {
  // With the sound volume at 0, the full volume measured below shows that 3D sounds do not follow
  // it.
  Manager().SetVolume(1, 0);
  Manager().Play3dSound("Short", Vec3{300, 0, 0});
  Frames(1);
  Node* node = Scene::Get().Find("One shot audio");
  ASSERT_NE(node, nullptr);
  auto* source = node->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->Spatial());
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 1.0f);
  EXPECT_FLOAT_EQ(node->Position().x, 300.0f);
  // The temporary source sits on a node of its own and is neither counted on the manager's node
  // nor listed in the pool.
  EXPECT_EQ(LiveSoundSources(), 0);
  EXPECT_TRUE(Manager().UsedSources().empty());

  Wait(kShort + 0.1);
  EXPECT_EQ(Scene::Get().Find("One shot audio"), nullptr);
}

TEST_F(AudioOneShot, EveryRequestedNameIsRecordedInOrder) {
  Manager().PlaySound("Short");
  // Has no clip but is recorded all the same: names are noted when requested, before a load can
  // succeed or fail. Pooled and 3D sounds share one list, music has another.
  Manager().PlaySound("Nope");
  Manager().Play3dSound("Blip", Vec3{});
  Manager().PlayBgm("Long", true);
  EXPECT_EQ(AudioManager::RequestedSounds(), (std::vector<std::string>{"Short", "Nope", "Blip"}));
  EXPECT_EQ(AudioManager::RequestedMusic(), (std::vector<std::string>{"Long"}));
  AudioManager::ClearRequested();
  EXPECT_TRUE(AudioManager::RequestedSounds().empty());
}

}  // namespace
}  // namespace vz::test
