// Audio sources headless: playback follows game time, so these run as fast as frames go.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "unit/audio/AudioFixture.h"

namespace vz::test {
namespace {

// Drives audio sources through playing, pausing, looping, stopping and suspension, and compares
// what the source reports with what its mixer channel does. The headless fixtures advance time by
// running frames, so a wait moves the playback position by a known amount. The device fixture
// builds an Application with headless off and polls against the real clock instead. In both, the
// sound file is written before the clip is loaded, and the clip is released before the engine is
// taken down.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteToneWav(dir_.Path() + "/half.wav", 0.5);
    harness_ = std::make_unique<Harness>(Harness::Options{.installGame = false});
    clip_ = AssetLoader<AudioClip>::Load(dir_.Path() + "/half.wav");
    ASSERT_NE(clip_, nullptr);
    node_ = Node::Create("speaker");
    source_ = node_->AddComponent<AudioSource>();
    source_->SetClip(clip_);
  }
  void TearDown() override {
    // The clip goes while the engine still exists; the harness takes the scene, and with it the
    // node and the source.
    clip_.reset();
    harness_.reset();
  }
  void Wait(double s) { harness_->Wait(s); }
  void Frames(int n) { harness_->Frames(n); }

  // Declared first and so destroyed last: the folder stays in place until the other members are
  // gone.
  TempDir dir_;
  std::unique_ptr<Harness> harness_;
  std::shared_ptr<AudioClip> clip_;
  // Plain pointers that the fixture never deletes; they are good only as long as the harness and
  // the node live.
  Node* node_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, ClipKnowsItsNameLengthAndSamples) {
  EXPECT_EQ(clip_->Name(), "half");
  EXPECT_NEAR(clip_->Length(), 0.5, 1e-3);
  EXPECT_EQ(clip_->Frequency(), AudioSystem::Frequency());
  // One sample per channel and frame, so a clip of 100 stereo frames would hold 200 samples.
  EXPECT_EQ(clip_->Samples().size(), clip_->Frames() * static_cast<size_t>(clip_->Channels()));
  EXPECT_TRUE(clip_->LoadAudioData());
}

TEST_F(AudioSourceTest, UnreadableFilesLoadAsNoClip) {
  std::ofstream(dir_.Path() + "/junk.mp3") << "not a sound at all";
  LogCapture log;
  EXPECT_EQ(AssetLoader<AudioClip>::Load(dir_.Path() + "/junk.mp3"), nullptr);
  EXPECT_EQ(AssetLoader<AudioClip>::Load(dir_.Path() + "/absent.mp3"), nullptr);
  EXPECT_TRUE(log.Contains("cannot decode"));
}

TEST_F(AudioSourceTest, PlaysForItsLengthInGameTime) {
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  Wait(0.45);
  EXPECT_TRUE(source_->IsPlaying());
  // The tolerance leaves room for time that moves on in whole frames.
  EXPECT_NEAR(source_->PlaybackTime(), 0.45, 0.02);
  // 0.45 + 0.06 is 0.51 s, just past the clip's half second.
  Wait(0.06);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseContinues) {
  source_->Play();
  Wait(0.2);
  source_->Pause();
  double held = source_->PlaybackTime();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_TRUE(source_->IsPaused());
  Wait(1.0);
  // Compared exactly, not nearly: a pause twice as long as the clip must not move the position at
  // all.
  EXPECT_EQ(source_->PlaybackTime(), held);
  source_->UnPause();
  EXPECT_TRUE(source_->IsPlaying());
  // With the position held at 0.2 this waits 0.25 s and reaches 0.45, still inside the clip. The
  // next 0.1 s goes past the end.
  Wait(0.5 - held - 0.05);
  EXPECT_TRUE(source_->IsPlaying());
  Wait(0.1);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEnds) {
  source_->Play();
  Wait(0.3);
  source_->Play();
  EXPECT_EQ(source_->PlaybackTime(), 0.0);
  // Tells a restart from a continuation: from 0.3 the sound would be over at 0.7, but from zero it
  // has only reached 0.4.
  Wait(0.4);
  EXPECT_TRUE(source_->IsPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_FALSE(source_->IsPaused());
}

TEST_F(AudioSourceTest, LoopSwitchedDuringAPassTakesEffectAtItsEnd) {
  source_->Play();
  Wait(0.3);
  source_->SetLoop(true);  // mid-pass: repeats
  // 0.3 + 1.0 is 1.3 s, two full passes and 0.3 s of the third. The playback time counts within
  // the pass, so it stays below the clip's length.
  Wait(1.0);
  EXPECT_TRUE(source_->IsPlaying());
  double pos = source_->PlaybackTime();
  EXPECT_LT(pos, 0.5);
  source_->SetLoop(false);  // finishes the pass under way
  EXPECT_TRUE(source_->IsPlaying());
  // From 0.3 this waits 0.15 s, to just before the end of the pass; the wait after it crosses that
  // end, and now nothing repeats.
  Wait(0.5 - pos - 0.05);
  EXPECT_TRUE(source_->IsPlaying());
  Wait(0.1);
  EXPECT_FALSE(source_->IsPlaying());
  // A finished sound does not come back by switching looping on.
  source_->SetLoop(true);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, SettingAClipStopsAndNoClipPlaysNothing) {
  source_->Play();
  // Even the clip already set ends the playback, so a caller has to set the clip first and play
  // afterwards.
  source_->SetClip(clip_);
  EXPECT_FALSE(source_->IsPlaying());
  source_->SetClip(nullptr);
  source_->Play();
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsKeptAsGivenAndPlayedWithinZeroToOne) {
  struct Case {
    float given, played;
  };
  // The getter returns the number as given, while the effective volume is limited: -1 plays as 0,
  // 100 plays as 1, and NaN plays as silence.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.4f, 0.4f}, Case{1, 1}, Case{100, 1},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    source_->SetVolume(c.given);
    // NaN is unequal even to itself, so this comparison would fail although the value was kept.
    if (!std::isnan(c.given)) {
      EXPECT_EQ(source_->Volume(), c.given);
    }
    EXPECT_FLOAT_EQ(source_->EffectiveVolume(), c.played) << c.given;
  }
}

TEST_F(AudioSourceTest, HidingTheNodeStopsTheSound) {
  // A looping sound has no end of its own, so only hiding the node can have stopped it. No frame
  // runs in between: the stop takes effect within the call.
  source_->SetLoop(true);
  source_->Play();
  node_->SetActive(false);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioSourceTest, EverySourceHasAChannelOfItsOwnWithoutLimit) {
  int before = AudioSystem::ChannelsInUse();
  // The fixture's own source is counted too, which makes 81 distinct channels after the 80 added
  // below. A shared channel would make the set smaller.
  std::set<int> channels{source_->Channel()};
  std::vector<AudioSource*> many;
  for (int i = 0; i < 80; ++i) {
    auto* s = node_->AddComponent<AudioSource>();
    s->SetClip(clip_);
    s->Play();
    many.push_back(s);
    channels.insert(s->Channel());
  }
  EXPECT_EQ(channels.size(), 81u);
  EXPECT_EQ(AudioSystem::ChannelsInUse(), before + 80);
  for (auto* s : many) EXPECT_TRUE(s->IsPlaying());

  for (auto* s : many) Node::DestroyComponent(s);
  // Destroyed components give their channels back once a frame has run, so the count is taken
  // after it.
  Frames(1);
  EXPECT_EQ(AudioSystem::ChannelsInUse(), before);
  auto* again = node_->AddComponent<AudioSource>();
  // The set still holds the numbers of the released channels, so finding this one in it means no
  // new channel was made.
  EXPECT_TRUE(channels.count(again->Channel()));  // released channels are reused
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsAndAChannelOfTheirOwn) {
  source_->SetVolume(0.3f);
  source_->SetLoop(true);
  source_->Play();
  // Copied in the middle of playback, so a playing state carried over to the copy would be noticed
  // below.
  Node* copy = Node::Instantiate(node_);
  auto* twin = copy->GetComponent<AudioSource>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->Clip(), clip_);
  EXPECT_FLOAT_EQ(twin->Volume(), 0.3f);
  EXPECT_TRUE(twin->Loop());
  EXPECT_FALSE(twin->IsPlaying());
  EXPECT_NE(twin->Channel(), source_->Channel());
}

TEST_F(AudioSourceTest, OneShotAtAPointRemovesItselfWhenDone) {
  AudioSystem::SetListenerPosition(Vec3{100, 0, 0});
  AudioSource* shot = AudioSource::PlayClipAtPoint(clip_, Vec3{-2000, 50, 0}, 0.7f);
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->IsPlaying());
  // The sound lies 2100 units to the left of the listener, yet the source reports the volume it
  // was given; the position does not change that number.
  EXPECT_FLOAT_EQ(shot->Volume(), 0.7f);
  EXPECT_NE(Scene::Get().Find("One shot audio"), nullptr);
  // Past the clip's half second with a margin. The node is gone afterwards, so the pointer to the
  // shot must not be used from here on.
  Wait(0.6);
  EXPECT_EQ(Scene::Get().Find("One shot audio"), nullptr);
  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, Vec3{}), nullptr);
}

TEST_F(AudioSourceTest, AClipReadFromItsFilePlaysOnEachSourcesChannelAndIsLetGoAtItsEnd) {
  auto file = AudioClip::ReadAsPlayed(dir_.Path() + "/half.wav");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->ReadFromFile());
  EXPECT_FALSE(file->Streamed());
  EXPECT_TRUE(file->Samples().empty()) << "no samples kept";
  EXPECT_NEAR(file->Length(), 0.5, 1e-3);
  EXPECT_EQ(file->Channels(), 1);
  Mixer* mixer = AudioSystem::GetMixer();
  ASSERT_NE(mixer, nullptr);

  auto* other = node_->AddComponent<AudioSource>();
  other->SetClip(file);
  source_->SetClip(file);
  source_->Play();
  // Staggers the two sources. After the later wait of 0.35 s the first stands at 0.55, past its
  // end, and the second at 0.35, still playing.
  Wait(0.2);
  other->Play();  // the same clip twice at once: each reads the file for itself
  // The mixer is asked as well as the source, because the source's state alone does not show
  // whether the channel still holds the file.
  EXPECT_TRUE(mixer->Playing(source_->Channel()));
  EXPECT_TRUE(mixer->Playing(other->Channel()));
  Wait(0.35);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_FALSE(mixer->Playing(source_->Channel())) << "the pass over, the channel lets the file go";
  EXPECT_TRUE(other->IsPlaying());
  EXPECT_TRUE(mixer->Playing(other->Channel()));
  source_->Play();
  EXPECT_TRUE(mixer->Playing(source_->Channel())) << "played again from the file";
  source_->Stop();
  other->Stop();
  EXPECT_FALSE(mixer->Playing(source_->Channel()));
  EXPECT_FALSE(mixer->Playing(other->Channel()));
}

// The player away: the audio system holds what plays, one source at a time.
class AudioHoldTest : public AudioSourceTest {
 protected:
  void TearDown() override {
    // Suspension belongs to the audio system and not to a source, so it is lifted here even when a
    // failed assertion left the test early.
    AudioSystem::SetSuspended(false);
    AudioSourceTest::TearDown();
  }
  AudioSource* Another() {
    auto* s = node_->AddComponent<AudioSource>();
    s->SetClip(clip_);
    return s;
  }
  static bool ChannelPaused(const AudioSource* s) { return AudioSystem::GetMixer()->Paused(s->Channel()); }
  static bool ChannelSounding(const AudioSource* s) {
    // Playing alone would not do: a paused channel still holds its sound and counts as playing.
    return AudioSystem::GetMixer()->Playing(s->Channel()) && !AudioSystem::GetMixer()->Paused(s->Channel());
  }
};

TEST_F(AudioHoldTest, HoldsWhatPlaysWhereItIsAndResumesOnlyThat) {
  // Together with the fixture's source these give three states at the moment of the hold: playing,
  // paused by the game, and never started. Only the first may be held.
  AudioSource* paused = Another();
  AudioSource* stopped = Another();
  source_->Play();
  paused->Play();
  Wait(0.1);
  paused->Pause();  // the game's own pause
  Wait(0.1);
  ASSERT_TRUE(ChannelSounding(source_));

  AudioSystem::SetSuspended(true);
  EXPECT_TRUE(AudioSystem::IsSuspended());
  EXPECT_TRUE(source_->IsHeld());
  EXPECT_TRUE(source_->IsPlaying()) << "held, not finished: whoever waits for its end keeps waiting";
  EXPECT_TRUE(ChannelPaused(source_)) << "silent";
  EXPECT_FALSE(paused->IsHeld());
  EXPECT_FALSE(stopped->IsHeld());
  double heldAt = source_->PlaybackTime();
  EXPECT_NEAR(heldAt, 0.2, 0.02);
  Wait(1.0);  // longer than the clip
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_EQ(source_->PlaybackTime(), heldAt);

  AudioSystem::SetSuspended(false);
  EXPECT_FALSE(source_->IsHeld());
  EXPECT_TRUE(ChannelSounding(source_));
  EXPECT_TRUE(paused->IsPaused()) << "what the game paused stays paused";
  EXPECT_FALSE(ChannelSounding(paused));
  EXPECT_FALSE(stopped->IsPlaying());
  // Carries on from about 0.2, so 0.25 s more leads to 0.45 and the next 0.1 s past the end. Had
  // time counted during the hold, the sound would be over already.
  Wait(0.5 - heldAt - 0.05);
  EXPECT_TRUE(source_->IsPlaying()) << "the rest of the sound, not a skip to its end";
  Wait(0.1);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioHoldTest, ASoundStartedWhileHeldBeginsOnlyOnReturn) {
  AudioSystem::SetSuspended(true);
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_TRUE(source_->IsHeld());
  // Differs from a sound held midway, whose channel is paused: here the channel has nothing at all
  // until the return, though the source already reports playing.
  EXPECT_FALSE(AudioSystem::GetMixer()->Playing(source_->Channel())) << "nothing heard while away";
  Wait(1.0);
  EXPECT_EQ(source_->PlaybackTime(), 0.0);
  AudioSystem::SetSuspended(false);
  EXPECT_TRUE(ChannelSounding(source_));
  // Counted from the return. Together with the second spent away it would be far past the clip's
  // end, so this shows that the hold used up none of the sound.
  Wait(0.45);
  EXPECT_TRUE(source_->IsPlaying()) << "the whole sound";
  Wait(0.1);
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_F(AudioHoldTest, TheGamesOwnPauseAndStopStillWorkWhileHeld) {
  struct Case {
    const char* what;
    // Called between suspending and resuming, so each case states what the game did during the
    // hold and what must be true after it.
    std::function<void(AudioSource*)> whileHeld;
    bool playsAfter, pausedAfter;
  };
  const Case cases[] = {
      {"paused while held stays paused", [](AudioSource* s) { s->Pause(); }, false, true},
      {"stopped while held stays stopped", [](AudioSource* s) { s->Stop(); }, false, false},
      {"paused and unpaused while held plays on return",
       [](AudioSource* s) {
         s->Pause();
         s->UnPause();
       },
       true, false},
      {"replayed while held starts on return", [](AudioSource* s) { s->Play(); }, true, false},
  };
  for (const Case& c : cases) {
    source_->Play();
    Wait(0.1);
    AudioSystem::SetSuspended(true);
    c.whileHeld(source_);
    // Holds for every case, including those that unpause or replay: a command during the hold
    // changes what happens on return but makes nothing audible now.
    EXPECT_FALSE(ChannelSounding(source_)) << c.what;
    AudioSystem::SetSuspended(false);
    EXPECT_EQ(source_->IsPlaying(), c.playsAfter) << c.what;
    EXPECT_EQ(ChannelSounding(source_), c.playsAfter) << c.what;
    EXPECT_EQ(source_->IsPaused(), c.pausedAfter) << c.what;
    // Brings the source back to stopped, so that the next case does not start from this one's
    // pause.
    source_->Stop();
  }
  // A game's pause of a held source can be lifted later, when the player is back.
  source_->Play();
  AudioSystem::SetSuspended(true);
  source_->Pause();
  AudioSystem::SetSuspended(false);
  source_->UnPause();
  EXPECT_TRUE(ChannelSounding(source_));
}

TEST_F(AudioHoldTest, AOneShotWaitsOutTheHold) {
  AudioSource* shot = AudioSource::PlayClipAtPoint(clip_, Vec3{}, 1.0f);
  ASSERT_NE(shot, nullptr);
  AudioSystem::SetSuspended(true);
  // Twice the clip's length. The one-shot removes itself when its sound has ended, and a held
  // sound has not.
  Wait(1.0);
  EXPECT_NE(Scene::Get().Find("One shot audio"), nullptr) << "kept while held";
  AudioSystem::SetSuspended(false);
  Wait(0.6);
  EXPECT_EQ(Scene::Get().Find("One shot audio"), nullptr);
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

// Outside headless runs the device decides when a sound has ended. The dummy driver plays
// in real time, so these wait (by polling, with a generous limit) on the real clock.
// Each runs with the clip decoded whole, streamed, and read from its file on the channel.
enum class ClipKind { Decoded, Streamed, ReadFromFile };

class DeviceClockTest : public ::testing::TestWithParam<ClipKind> {
 protected:
  void SetUp() override {
    // Done before and after each test, because the Application is built here directly and not by a
    // Harness.
    ResetProcessState();
    WriteToneWav(dir_.Path() + "/tick.wav", 0.1);
    AppConfig config;
    config.headless = false;  // no window is opened: nothing here draws
    config.assetsDir = dir_.Path();
    config.dataDir = dir_.Path() + "/data";
    app_ = std::make_unique<Application>(config);
    // No frames are run in this fixture, so on the game clock a sound would never end and the
    // polls below would run into their limit.
    ASSERT_FALSE(AudioSystem::UsesGameClock());
    std::string path = dir_.Path() + "/tick.wav";
    switch (GetParam()) {
      case ClipKind::Decoded:
        clip_ = AudioClip::Decode(path);
        break;
      case ClipKind::Streamed:
        clip_ = AudioClip::Stream(path);
        break;
      case ClipKind::ReadFromFile:
        clip_ = AudioClip::ReadAsPlayed(path);
        break;
    }
    // A missing output device skips the test instead of failing it. TearDown still runs after a
    // skip, so it has to cope with a source that was never made.
    if (!clip_) GTEST_SKIP() << "no audio output on this machine";
    // Makes sure the clip is of the kind asked for; otherwise a parameter could pass while testing
    // another kind.
    ASSERT_EQ(clip_->Streamed(), GetParam() == ClipKind::Streamed);
    ASSERT_EQ(clip_->ReadFromFile(), GetParam() == ClipKind::ReadFromFile);
    source_ = Node::Create("speaker")->AddComponent<AudioSource>();
    source_->SetClip(clip_);
  }
  void TearDown() override {
    AudioSystem::SetSuspended(false);
    clip_.reset();
    app_.reset();
    ResetProcessState();
  }
  /// Polls until the source stops playing; false if it still plays after `limitSeconds`.
  bool EndsWithin(double limitSeconds, AudioSource* source = nullptr) {
    if (!source) source = source_;
    // The steady clock is not moved by changes to the system time, so the limit holds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    // The state is read before the deadline, so a source that has already ended gives true
    // whatever the limit.
    while (source->IsPlaying()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  TempDir dir_;
  std::unique_ptr<Application> app_;
  std::shared_ptr<AudioClip> clip_;
  AudioSource* source_ = nullptr;
};

TEST_P(DeviceClockTest, ASoundEndsWhenTheDeviceHasPlayedIt) {
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_TRUE(EndsWithin(5.0));
}

TEST_P(DeviceClockTest, LoopSetRightAfterPlayRepeatsOnTheDeviceUntilSwitchedOff) {
  source_->Play();
  source_->SetLoop(true);
  // Three and a half times the clip's 0.1 s. Without the loop reaching the device after the start,
  // the sound would be long over and the check below would fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(350));  // several passes
  source_->SetLoop(false);
  // Still sounding: the device was looping and now finishes the pass under way.
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_TRUE(EndsWithin(5.0));
}

TEST_P(DeviceClockTest, AHeldSoundOutlastsTheDeviceAndEndsAfterTheHold) {
  source_->Play();
  AudioSystem::SetSuspended(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));  // over twice its length
  EXPECT_TRUE(source_->IsPlaying()) << "the device played nothing, so it has not ended";
  AudioSystem::SetSuspended(false);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_TRUE(EndsWithin(5.0));
}

TEST_P(DeviceClockTest, PauseAndStopCountAsNotPlaying) {
  // Looped so that the short clip cannot run out between the calls; each false below then comes
  // from Pause or Stop.
  source_->SetLoop(true);
  source_->Play();
  source_->Pause();
  EXPECT_FALSE(source_->IsPlaying());
  source_->UnPause();
  EXPECT_TRUE(source_->IsPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
}

TEST_P(DeviceClockTest, PauseHoldsTheDeviceAndUnPauseLetsItFinish) {
  source_->Play();
  source_->Pause();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));  // over twice its length
  source_->UnPause();
  EXPECT_TRUE(source_->IsPlaying()) << "paused at its start, so not yet played";
  EXPECT_TRUE(EndsWithin(5.0));
}

// Runs each device test once per kind of clip. The function supplies the name suffix, which
// googletest requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(EveryKindOfClip, DeviceClockTest,
                         ::testing::Values(ClipKind::Decoded, ClipKind::Streamed, ClipKind::ReadFromFile),
                         [](const ::testing::TestParamInfo<ClipKind>& param) {
                           switch (param.param) {
                             case ClipKind::Decoded:
                               return std::string("Decoded");
                             case ClipKind::Streamed:
                               return std::string("Streamed");
                             case ClipKind::ReadFromFile:
                               return std::string("ReadFromFile");
                           }
                           // Reached for no listed kind; it gives the function a result on every
                           // path.
                           return std::string();
                         });

// The mixer has one stream: a second streamed source takes it and the first falls silent.
TEST(StreamedClipTest, TheLatestStreamedSourceTakesTheOneStream) {
  ResetProcessState();
  TempDir dir;
  WriteToneWav(dir.Path() + "/tune.wav", 0.4);
  AppConfig config;
  config.headless = false;
  config.assetsDir = dir.Path();
  config.dataDir = dir.Path() + "/data";
  auto app = std::make_unique<Application>(config);
  auto clip = AudioClip::Stream(dir.Path() + "/tune.wav");
  if (!clip) GTEST_SKIP() << "no audio output on this machine";
  auto* first = Node::Create("first")->AddComponent<AudioSource>();
  auto* second = Node::Create("second")->AddComponent<AudioSource>();
  first->SetClip(clip);
  second->SetClip(clip);
  first->Play();
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_EQ(AudioSystem::StreamOwner(), first);
  second->Play();
  EXPECT_EQ(AudioSystem::StreamOwner(), second);
  // Checked without waiting: the takeover ends the first source within the second's Play, well
  // before its 0.4 s are over.
  EXPECT_FALSE(first->IsPlaying()) << "ended by the second";
  EXPECT_TRUE(second->IsPlaying());
  first->Stop();  // not the owner: leaves the second's stream alone
  EXPECT_TRUE(second->IsPlaying());
  Node::Destroy(second->GetNode());
  // Destroying is deferred, and no frame runs here to complete it. After this call the second
  // source is gone and its pointer must not be used.
  Scene::Get().FlushDestroys();
  EXPECT_EQ(AudioSystem::StreamOwner(), nullptr) << "a source going takes its stream along";
  EXPECT_FALSE(AudioSystem::GetMixer()->StreamPlaying());
  // The same order as in the fixture: the clip first, then the application, then the process
  // state.
  clip.reset();
  app.reset();
  ResetProcessState();
}

}  // namespace
}  // namespace vz::test
