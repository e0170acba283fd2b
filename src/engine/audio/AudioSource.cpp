#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/foundation/Time.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {
// Horizontal offset from the listener at which a positioned sound is fully to one side,
// and the distance at which it has faded as far as the mixer fades, in world units.
constexpr float kFullPanOffset = 1080.0f;
constexpr float kFarDistance = 4000.0f;

bool ChannelReady(int channel) { return AudioSystem::IsOpen() && channel >= 0; }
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
      Mix_ExpireChannel(channel_, std::max(1, static_cast<int>(left * 1000.0)));
    } else if (loop && mixerLooping_) {
      Mix_ExpireChannel(channel_, -1);  // switched back on before the pass ran out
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
    if (ChannelReady(channel_)) Mix_HaltChannel(channel_);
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
  if (ChannelReady(channel_)) Mix_Pause(channel_);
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
  if (ChannelReady(channel_)) Mix_Resume(channel_);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  pausedAt_ = 0;
  held_ = false;
  unstarted_ = false;
  if (ChannelReady(channel_)) Mix_HaltChannel(channel_);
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
  if (state_ == State::Playing && loop_ && !held_ && !AudioSystem::UsesGameClock() && ChannelReady(channel_) &&
      !MixerPlaying()) {
    StartMixer();  // looping was switched on during a single pass, which has now ended
  }
  if (oneShot_ && !IsPlaying()) Node::Destroy(GetNode());
}

void AudioSource::Hold() {
  Settle();
  if (state_ != State::Playing || held_) return;
  heldAt_ = PlaybackTime();
  held_ = true;
  heldSinceMs_ = SDL_GetTicks64();
  if (ChannelReady(channel_)) Mix_Pause(channel_);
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
  Mix_Resume(channel_);
  if (mixerLooping_ && !loop_ && !AudioSystem::UsesGameClock()) {
    // Looping was switched off while held: finish the pass under way.
    double left = ClipLength() - heldAt_;
    Mix_ExpireChannel(channel_, std::max(1, static_cast<int>(left * 1000.0)));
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
  if (!ChannelReady(channel_) || !clip_ || !clip_->Chunk()) return;
  Mix_HaltChannel(channel_);
  ApplyVolume();
  ApplyPosition();
  Mix_PlayChannel(channel_, clip_->Chunk(), loop_ ? -1 : 0);
}

bool AudioSource::MixerPlaying() const {
  return ChannelReady(channel_) && Mix_Playing(channel_) != 0 && Mix_Paused(channel_) == 0;
}

void AudioSource::ApplyVolume() const {
  if (!ChannelReady(channel_)) return;
  Mix_Volume(channel_, static_cast<int>(std::lround(EffectiveVolume() * MIX_MAX_VOLUME)));
}

void AudioSource::ApplyPosition() const {
  if (!ChannelReady(channel_)) return;
  if (!spatial_ || !GetNode()) {
    Mix_SetPanning(channel_, 255, 255);
    Mix_SetDistance(channel_, 0);
    return;
  }
  Vec3 offset = GetNode()->Position() - AudioSystem::ListenerPosition();
  float pan = std::clamp(offset.x / kFullPanOffset, -1.0f, 1.0f);
  auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  auto distance = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, offset.Length() / kFarDistance)));
  Mix_SetPanning(channel_, left, right);
  Mix_SetDistance(channel_, distance);
}

}  // namespace vz
