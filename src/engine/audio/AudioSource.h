#pragma once
// AudioSource: a component that plays one clip at a time on a mixer channel of its own.
//
// A streamed clip (AudioClip::Streamed) plays on the mixer's one stream rather than the
// source's channel, and is never placed (Spatial has no effect on it). A clip read from its
// file (AudioClip::ReadFromFile) plays on the source's channel from a decoder of the
// source's own, opened by each play and closed when the pass ends.
//
// Volume is stored as given; the source plays at that value limited to 0..1, so 100 plays
// at full volume. Headless, playback follows game time: a clip counts as playing for its
// decoded length of game time after Play, however fast the frames run. In a window the
// device decides.
//
// Setting the loop flag right after Play, in the same frame, makes the sound repeat from
// its first pass on; set later, it repeats from the end of the current pass.
//
// A hold by the audio system (the player away) is apart from Pause: a held source stays
// silent at its position yet counts as playing, and the game's own Pause, UnPause and
// Stop still work on it; the hold ends by AudioSystem::SetSuspended(false) alone.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/foundation/Math.h"
#include "engine/scene/Component.h"

namespace vz {

class AudioSource : public Component {
  VZ_COMPONENT(AudioSource)

 public:
  AudioSource();
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  /// Plays `clip` once at a world position through a temporary source on a node of its
  /// own ("One shot audio"), which removes itself when the sound ends. Returns that source,
  /// or null without a clip.
  static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume = 1.0f);

  /// Changing the clip stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

  void SetVolume(float volume);
  float Volume() const { return volume_; }
  /// The volume actually played: Volume() limited to 0..1.
  float EffectiveVolume() const;

  void SetLoop(bool loop);
  bool Loop() const { return loop_; }

  /// With `spatial`, the sound is panned and softened by the node's position relative to
  /// the listener (AudioSystem::ListenerPosition), taken when it starts.
  void SetSpatial(bool spatial) { spatial_ = spatial; }
  bool Spatial() const { return spatial_; }

  /// Starts the clip from its beginning (also when it was playing or paused).
  void Play();
  /// Holds the sound where it is; a paused source does not count as playing.
  void Pause();
  /// Continues a paused sound from where it was held.
  void UnPause();
  void Stop();

  bool IsPlaying() const;
  bool IsPaused() const { return state_ == State::Paused; }
  /// True while the audio system holds this playing source silent (the player away).
  bool IsHeld() const { return held_; }
  /// Seconds into the clip (game time).
  double PlaybackTime() const;
  /// The mixer channel this source plays on.
  int Channel() const { return channel_; }

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  /// The audio system's hold: silences a playing source where it is; Resume lets it go on.
  void Hold();
  void Resume();
  double Elapsed() const;
  double ClipLength() const;
  /// Marks a finished single pass as stopped.
  void Settle();
  void StartMixer();
  bool MixerPlaying() const;
  /// The mixer's side of playback, on this source's channel or, for a streamed clip, on
  /// the one stream while this source holds it.
  bool OwnsStream() const;
  void MixerHalt();
  void MixerPause();
  void MixerResume();
  /// Ends the sound `ms` from now (a pause puts it off), or never for -1.
  void MixerExpire(int ms);
  void ApplyVolume() const;
  void ApplyPosition() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool spatial_ = false;
  bool oneShot_ = false;
  int channel_ = -1;

  State state_ = State::Stopped;
  double startTime_ = 0;          ///< game time at which the clip was at its beginning
  double pausedAt_ = 0;           ///< position when paused, seconds
  long long startFrame_ = -1;     ///< frame in which Play was called
  bool mixerLooping_ = false;     ///< loop setting the mixer channel was started with
  uint64_t mixerStartMs_ = 0;     ///< device clock when the mixer channel started
  bool held_ = false;             ///< silenced by the audio system's hold
  bool unstarted_ = false;        ///< played during a hold: the mixer has not begun it yet
  double heldAt_ = 0;             ///< position when the hold caught it, seconds
  uint64_t heldSinceMs_ = 0;      ///< device clock when the hold began
  uint64_t streamExpiresMs_ = 0;  ///< device clock at which the stream ends, 0: at its own end
  uint64_t streamPausedMs_ = 0;   ///< device clock when the stream was paused, 0: not paused
  /// The file a clip read as it plays is read from, for the pass under way.
  std::unique_ptr<SoundDecoder> reading_;
};

}  // namespace vz
