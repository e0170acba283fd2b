#pragma once
// AudioManager: the game's background music and its sound effects, by name. One component
// on the persistent node "[AudioManager]", reached through `instance`.
//
// Music has a source of its own. Sound effects share a pool of sources on the manager's
// node: the oldest idle source is reserved first and returns to the back of the idle list
// once its sound has stopped; while every source is busy new ones are made, and at most
// `poolCount` idle ones are kept. Clips load by address ("Audio/<name>.mp3" under the
// asset root) on first use and stay cached for the life of the process.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/foundation/Delegate.h"
#include "engine/foundation/Math.h"
#include "engine/foundation/Object.h"
#include "engine/scene/Component.h"

namespace vz {

class AudioManager : public Component {
  VZ_COMPONENT(AudioManager)
 public:
  /// The one manager; set when the component is created.
  static inline AudioManager* instance = nullptr;
  /// The source reserved by the latest PlaySound, set before PlaySound returns, also while
  /// its clip is still loading. A caller may set its loop flag or pause it. It reads null
  /// once the pool has destroyed that source, so keep it as a Ref and test it.
  Ref<AudioSource> curAudio;

  /// Creates the persistent "[AudioManager]" node with its manager (at start-up).
  static void CreateAtStartup();

  /// Plays the music clip `path` from its beginning on the music source, looping if
  /// `isLoop`. A clip that cannot be loaded leaves the music as it was.
  void PlayBgm(const std::string& path, bool isLoop);
  /// Plays the sound clip `path` once on a pooled source; `func`, if given, runs after the
  /// sound has stopped and its source is back in the pool (not when the clip is missing).
  void PlaySound(const std::string& path, Action func = nullptr);
  /// Plays the clip once at a world position, at full volume, on a temporary source.
  void Play3dSound(const std::string& path, Vec3 position);
  /// Music volume, then sound volume (as the game asks; MusicVolume and SoundVolume read
  /// them back unchanged by the switches); fractions, where values above 1 play at full.
  void SetVolume(float music, float sound);
  /// The player's switches, over the volumes above: `muted` silences music and sounds,
  /// `musicOn` false the music alone. They take effect on what is playing at once.
  void SetSwitches(bool muted, bool musicOn);
  bool Muted() const { return muted_; }
  bool MusicOn() const { return musicOn_; }

  // Read access for tests and diagnostics.
  AudioSource* MusicSource() const { return musicAudioSource.Get(); }
  float MusicVolume() const { return musicVolume; }
  float SoundVolume() const { return soundVolume; }
  int32_t PoolCount() const { return poolCount; }
  const std::vector<Ref<AudioSource>>& UnusedSources() const { return unusedSoundAudioSourceList; }
  const std::vector<Ref<AudioSource>>& UsedSources() const { return usedSoundAudioSourceList; }
  /// The cached clip at a full address, or null.
  std::shared_ptr<AudioClip> CachedClip(const std::string& address) const;
  size_t CachedClipCount() const { return audioClipDict.size(); }
  /// The full address a sound or music name is loaded from.
  static std::string AddressOf(const std::string& path, const std::string& fileType = ".mp3");

  /// Every name passed to PlaySound and Play3dSound, in order, found or not.
  static const std::vector<std::string>& RequestedSounds();
  /// Every name passed to PlayBgm, in order.
  static const std::vector<std::string>& RequestedMusic();
  static void ClearRequested();
  /// Forgets the instance and the requests. Test harness only.
  static void ResetForTests();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using ClipAction = std::function<void(std::shared_ptr<AudioClip>)>;
  struct EndWait {
    Ref<AudioSource> source;
    Action func;
    long long startFrame;  ///< checked from the frame after this one
  };

  void GetAudioClip(const std::string& path, ClipAction action, const std::string& fileType);
  AudioSource* AddAudioSource();
  AudioSource* UnusedToUsed();
  void UsedToUnused(AudioSource* source);
  void WaitPlayEnd(AudioSource* source, Action func);
  void ChangeMusicVolume(float v);
  void ChangeSoundVolume(float v);
  void DropDeadSources();

  Ref<AudioSource> musicAudioSource;
  std::vector<Ref<AudioSource>> unusedSoundAudioSourceList;  ///< idle, oldest first
  std::vector<Ref<AudioSource>> usedSoundAudioSourceList;    ///< reserved by PlaySound
  std::map<std::string, std::shared_ptr<AudioClip>> audioClipDict;
  float musicVolume = 1;
  float soundVolume = 1;
  bool muted_ = false;
  bool musicOn_ = true;
  /// The volumes the sources get: the game's, through the player's switches.
  float HeardMusicVolume() const { return muted_ || !musicOn_ ? 0 : musicVolume; }
  float HeardSoundVolume() const { return muted_ ? 0 : soundVolume; }
  int32_t poolCount = 5;

  /// Loads under way by address, with everyone waiting for them, so each loads once.
  std::map<std::string, std::vector<ClipAction>> pendingLoads_;
  std::vector<EndWait> endWaits_;
};

}  // namespace vz
