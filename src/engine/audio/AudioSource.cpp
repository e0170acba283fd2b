#include "engine/audio/AudioSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/foundation/Time.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {
// Horizontal offset from the listener at which a positioned sound is fully to one side,
// and the distance at which it has faded as far as the mixer fades, in world units.
constexpr float kFullPanOffset = 1080.0f;
constexpr float kFarDistance = 4000.0f;

bool ChannelReady(int channel) { return AudioSystem::IsOpen() && channel >= 0; }
// Only while ChannelReady: the output is open.
Mixer& Out() { return *AudioSystem::GetMixer(); }
}  // namespace

AudioSource::AudioSource() : channel_(AudioSystem::AcquireChannel()) { AudioSystem::AddSource(this); }

// A copy takes the settings, not the playback, and a channel of its own.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      spatial_(other.spatial_),
      channel_(AudioSystem::AcquireChannel()) {
  AudioSystem::AddSource(this);
}

AudioSource::~AudioSource() {
  AudioSystem::RemoveSource(this);
  AudioSystem::ReleaseChannel(channel_);
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume) {
  if (!clip) return nullptr;
  Node* node = Node::Create("One shot audio");
  node->SetPosition(position);
  auto* source = node->AddComponent<AudioSource>();
  source->oneShot_ = true;
  source->spatial_ = true;
  source->SetClip(std::move(clip));
  source->SetVolume(volume);
  source->Play();
  return source;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  ApplyVolume();
}

float AudioSource::EffectiveVolume() const {
  if (std::isnan(volume_)) return 0.0f;
  return std::clamp(volume_, 0.0f, 1.0f);
}

void AudioSource::SetLoop(bool loop) {
  Settle();
  if (loop == loop_) return;
  loop_ = loop;
  if (state_ == State::Playing) {
    double length = ClipLength();
    if (!loop && length > 0) {
      // Finish the pass under way: count from the start of it.
      startTime_ = Time::time - std::fmod(Elapsed(), length);
    }
    // Held, the mixer is told when the hold ends (Resume).
    if (held_ || !ChannelReady(channel_) || AudioSystem::UsesGameClock()) return;
    if (loop && !mixerLooping_ && startFrame_ == Time::frameCount) {
      StartMixer();  // barely begun: restart it looping, nobody hears the difference
    } else if (!loop && mixerLooping_ && length > 0) {
      double heard = static_cast<double>(SDL_GetTicks64() - mixerStartMs_) / 1000.0;
      double left = length - std::fmod(heard, length);
      MixerExpire(std::max(1, static_cast<int>(left * 1000.0)));
    } else if (loop && mixerLooping_) {
      MixerExpire(-1);  // switched back on before the pass ran out
    }
    // Looping switched on mid-pass: Update starts the next pass when this one ends.
  }
}

void AudioSource::Play() {
  if (!clip_) return;
  state_ = State::Playing;
  startTime_ = Time::time;
  pausedAt_ = 0;
  startFrame_ = Time::frameCount;
  if (AudioSystem::IsSuspended()) {
    // Nobody is there to hear it: it begins when the player is back.
    MixerHalt();
    held_ = true;
    unstarted_ = true;
    heldAt_ = 0;
    heldSinceMs_ = SDL_GetTicks64();
    return;
  }
  held_ = false;
  unstarted_ = false;
  StartMixer();
}

void AudioSource::Pause() {
  Settle();
  if (state_ != State::Playing) return;
  pausedAt_ = PlaybackTime();
  state_ = State::Paused;
  if (held_) {
    held_ = false;  // the mixer channel is paused (or not begun) already
    return;
  }
  MixerPause();
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  startTime_ = Time::time - pausedAt_;
  if (AudioSystem::IsSuspended()) {
    held_ = true;
    heldAt_ = pausedAt_;
    heldSinceMs_ = SDL_GetTicks64();
    return;
  }
  if (unstarted_) {
    unstarted_ = false;
    startTime_ = Time::time;
    StartMixer();
    return;
  }
  MixerResume();
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  pausedAt_ = 0;
  held_ = false;
  unstarted_ = false;
  MixerHalt();
}

bool AudioSource::IsPlaying() const {
  if (state_ != State::Playing || !clip_) return false;
  if (loop_ || held_) return true;
  if (AudioSystem::UsesGameClock()) return Elapsed() < ClipLength();
  return MixerPlaying();
}

double AudioSource::PlaybackTime() const {
  if (state_ == State::Paused) return pausedAt_;
  if (held_) return heldAt_;
  if (state_ != State::Playing) return 0;
  double length = ClipLength();
  double elapsed = Elapsed();
  if (length <= 0) return 0;
  return loop_ ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

void AudioSource::Update() {
  if (streamExpiresMs_ && !streamPausedMs_ && SDL_GetTicks64() >= streamExpiresMs_) MixerHalt();
  // A stream another source has taken is not taken back.
  if (state_ == State::Playing && loop_ && !held_ && !AudioSystem::UsesGameClock() && ChannelReady(channel_) &&
      !MixerPlaying() && (!clip_ || !clip_->Decoder() || OwnsStream())) {
    StartMixer();  // looping was switched on during a single pass, which has now ended
  }
  // A pass read from the file has ended: its decoder goes now rather than at the next play.
  if (reading_ && state_ == State::Playing && !held_ && !IsPlaying()) MixerHalt();
  if (oneShot_ && !IsPlaying()) Node::Destroy(GetNode());
}

void AudioSource::Hold() {
  Settle();
  if (state_ != State::Playing || held_) return;
  heldAt_ = PlaybackTime();
  held_ = true;
  heldSinceMs_ = SDL_GetTicks64();
  MixerPause();
}

void AudioSource::Resume() {
  if (!held_) return;
  held_ = false;
  startTime_ = Time::time - heldAt_;
  if (unstarted_) {
    unstarted_ = false;
    StartMixer();
    return;
  }
  // The device clock ran on while held; the time heard did not.
  mixerStartMs_ += SDL_GetTicks64() - heldSinceMs_;
  if (!ChannelReady(channel_)) return;
  MixerResume();
  if (mixerLooping_ && !loop_ && !AudioSystem::UsesGameClock()) {
    // Looping was switched off while held: finish the pass under way.
    double left = ClipLength() - heldAt_;
    MixerExpire(std::max(1, static_cast<int>(left * 1000.0)));
  }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

double AudioSource::Elapsed() const { return std::max(0.0, Time::time - startTime_); }

double AudioSource::ClipLength() const { return clip_ ? clip_->Length() : 0.0; }

void AudioSource::Settle() {
  if (state_ == State::Playing && !IsPlaying()) {
    state_ = State::Stopped;
    pausedAt_ = 0;
  }
}

void AudioSource::StartMixer() {
  mixerLooping_ = loop_;
  mixerStartMs_ = SDL_GetTicks64();
  if (!ChannelReady(channel_) || !clip_) return;
  MixerHalt();
  if (clip_->Decoder()) {
    // The one stream becomes this source's; whoever had it hears it end.
    AudioSystem::SetStreamOwner(this);
    ApplyVolume();
    Out().PlayStream(clip_->Decoder(), loop_);
    return;
  }
  if (clip_->ReadFromFile()) {
    reading_ = clip_->OpenFile();
    if (!reading_) return;
    ApplyVolume();
    ApplyPosition();
    Out().Play(channel_, reading_.get(), loop_);
    return;
  }
  if (clip_->Samples().empty()) return;
  ApplyVolume();
  ApplyPosition();
  Out().Play(channel_, clip_->Sound(), loop_);
}

bool AudioSource::OwnsStream() const { return clip_ && clip_->Decoder() && AudioSystem::StreamOwner() == this; }

bool AudioSource::MixerPlaying() const {
  if (!ChannelReady(channel_)) return false;
  if (clip_ && clip_->Decoder()) {
    // Past its end the stream is over, though Update has yet to halt it.
    if (streamExpiresMs_ && !streamPausedMs_ && SDL_GetTicks64() >= streamExpiresMs_) return false;
    return OwnsStream() && Out().StreamPlaying() && !Out().StreamPaused();
  }
  return Out().Playing(channel_) && !Out().Paused(channel_);
}

void AudioSource::MixerHalt() {
  streamExpiresMs_ = 0;
  streamPausedMs_ = 0;
  if (ChannelReady(channel_)) {
    if (OwnsStream()) {
      Out().HaltStream();
      AudioSystem::SetStreamOwner(nullptr);
    }
    Out().Halt(channel_);
  }
  reading_.reset();  // no channel reads it now
}

void AudioSource::MixerPause() {
  if (!ChannelReady(channel_)) return;
  if (!OwnsStream()) {
    Out().Pause(channel_);
    return;
  }
  Out().PauseStream();
  if (!streamPausedMs_) streamPausedMs_ = SDL_GetTicks64();
}

void AudioSource::MixerResume() {
  if (!ChannelReady(channel_)) return;
  if (!OwnsStream()) {
    Out().Resume(channel_);
    return;
  }
  Out().ResumeStream();
  // As the mixer does for its channels: a pause puts the end off by as long.
  if (streamPausedMs_ && streamExpiresMs_) streamExpiresMs_ += SDL_GetTicks64() - streamPausedMs_;
  streamPausedMs_ = 0;
}

void AudioSource::MixerExpire(int ms) {
  if (!ChannelReady(channel_)) return;
  if (!OwnsStream()) {
    Out().Expire(channel_, ms);
    return;
  }
  // The stream has no end of its own to set: Update ends it.
  streamExpiresMs_ = ms < 0 ? 0 : SDL_GetTicks64() + static_cast<uint64_t>(ms);
}

void AudioSource::ApplyVolume() const {
  if (!ChannelReady(channel_)) return;
  int volume = static_cast<int>(std::lround(EffectiveVolume() * Mixer::kMaxVolume));
  if (OwnsStream()) {
    Out().SetStreamVolume(volume);
    return;
  }
  Out().SetVolume(channel_, volume);
}

void AudioSource::ApplyPosition() const {
  // The stream is never placed: it is music, heard the same everywhere.
  if (!ChannelReady(channel_) || (clip_ && clip_->Decoder())) return;
  if (!spatial_ || !GetNode()) {
    Out().SetPanning(channel_, 255, 255);
    Out().SetDistance(channel_, 0);
    return;
  }
  Vec3 offset = GetNode()->Position() - AudioSystem::ListenerPosition();
  float pan = std::clamp(offset.x / kFullPanOffset, -1.0f, 1.0f);
  auto left = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  auto right = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  auto distance = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, offset.Length() / kFarDistance)));
  Out().SetPanning(channel_, left, right);
  Out().SetDistance(channel_, distance);
}

}  // namespace vz
