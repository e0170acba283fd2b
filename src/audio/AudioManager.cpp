/*
 * Plays sounds and music through clips that are loaded once and cached by address. A sound takes a
 * source from the unused list, waits for its clip, plays, and is then polled in Update until it
 * stops, when its source goes back to the pool and the caller's callback runs. Music has one
 * source of its own outside the pool. Callbacks hold Ref handles and check them, because the
 * manager or a source may be gone by the time a clip arrives.
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {
constexpr const char* kAudioFolder = "Audio/";
constexpr const char* kMissingClip = "音频在Resource中不存在,请检查音频资源--path---";

// Paths are noted when playback is asked for, before the clip is looked up, so missing and muted
// sounds are listed too.
struct Requests {
  std::vector<std::string> sounds;
  std::vector<std::string> music;
};
Requests& R() {
  static Requests r;
  return r;
}

// A handle can still point at a source that is already marked destroyed, so both tests are needed.
bool Alive(const Ref<AudioSource>& ref) { return ref && !ref->IsDestroyed(); }

bool Holds(const std::vector<Ref<AudioSource>>& list, const AudioSource* source) {
  return std::any_of(list.begin(), list.end(), [source](const Ref<AudioSource>& r) { return r.Get() == source; });
}
}  // namespace

void AudioManager::CreateAtStartup() {
  Node* node = Node::Create("[AudioManager]");
  node->AddComponent<AudioManager>();
  node->SetPersistent(true);
}

// The parts are joined with no separator added: root "data/", path "click" and type ".mp3" give
// "data/Audio/click.mp3". This is the key for the cache and the pending loads; the loader itself
// is given the path without the root.
std::string AudioManager::AddressOf(const std::string& path, const std::string& fileType) {
  Application* app = Application::Current();
  return (app ? app->AssetRoot() : std::string()) + kAudioFolder + path + fileType;
}

void AudioManager::Awake() {
  instance = this;
  musicAudioSource = GetNode()->AddComponent<AudioSource>();
}

void AudioManager::OnDestroy() {
  // The check keeps an old manager's destruction from clearing the pointer of a newer one that has
  // taken its place.
  if (instance == this) instance = nullptr;
}

// ---- clips

std::shared_ptr<AudioClip> AudioManager::CachedClip(const std::string& address) const {
  auto it = audioClipDict.find(address);
  return it == audioClipDict.end() ? nullptr : it->second;
}

// For a cached clip the action runs before this returns; otherwise it runs when the load ends,
// with null if that failed. Failures are not cached, so a later request tries again.
void AudioManager::GetAudioClip(const std::string& path, ClipAction action, const std::string& fileType) {
  std::string address = AddressOf(path, fileType);
  if (auto it = audioClipDict.find(address); it != audioClipDict.end()) {
    action(it->second);
    return;
  }
  // A second request for a clip already loading waits for the same load.
  std::vector<ClipAction>& waiting = pendingLoads_[address];
  waiting.push_back(std::move(action));
  // Only the request that finds the list empty starts a load. Three requests in a row make the
  // size 1, 2 and 3, and the last two just wait.
  if (waiting.size() > 1) return;

  Ref<AudioManager> self(this);
  Assets::Load<AudioClip>(kAudioFolder + path + fileType, [self, address, path](std::shared_ptr<AudioClip> clip) {
    AudioManager* manager = self.Get();
    if (!manager) return;
    // The waiting list is taken out of the map before its actions run. An action may ask for the
    // same clip again, and that must not grow the list being walked.
    auto entry = manager->pendingLoads_.extract(address);
    if (!clip) {
      // Without an audio output every clip fails to load: that was said once already.
      if (AudioSystem::EnsureOpen()) Log::Error(kMissingClip + path);
    } else {
      clip = manager->audioClipDict.emplace(address, std::move(clip)).first->second;
    }
    if (entry.empty()) return;
    for (ClipAction& each : entry.mapped()) {
      // An action may destroy the manager, so this is checked before each one. The list itself is
      // local and outlives it.
      if (!self) return;
      each(clip);
    }
  });
}

// ---- the pool

void AudioManager::DropDeadSources() {
  std::erase_if(unusedSoundAudioSourceList, [](const Ref<AudioSource>& r) { return !Alive(r); });
  std::erase_if(usedSoundAudioSourceList, [](const Ref<AudioSource>& r) { return !Alive(r); });
}

// A reused source comes back already moved to the used list, while a new one stays in the unused
// list until UnusedToUsed takes it.
AudioSource* AudioManager::AddAudioSource() {
  DropDeadSources();
  if (!unusedSoundAudioSourceList.empty()) return UnusedToUsed();
  auto* source = GetNode()->AddComponent<AudioSource>();
  unusedSoundAudioSourceList.emplace_back(source);
  return source;
}

AudioSource* AudioManager::UnusedToUsed() {
  DropDeadSources();
  if (unusedSoundAudioSourceList.empty()) return nullptr;
  Ref<AudioSource> source = unusedSoundAudioSourceList.front();
  unusedSoundAudioSourceList.erase(unusedSoundAudioSourceList.begin());
  usedSoundAudioSourceList.push_back(source);
  // The source may have looped in its last use; a looping sound would not stop by itself and so
  // would not return to the pool.
  source->SetLoop(false);
  return source.Get();
}

// Accepts null or a destroyed source, for which it only tidies the lists. The check for a source
// already in the unused list keeps a double return from handing one source to two sounds.
void AudioManager::UsedToUnused(AudioSource* source) {
  std::erase_if(usedSoundAudioSourceList, [source](const Ref<AudioSource>& r) { return r.Get() == source; });
  DropDeadSources();
  bool alive = source && !source->IsDestroyed();
  if (alive && Holds(unusedSoundAudioSourceList, source)) return;
  // poolCount limits idle sources, not playing ones. Were it 3, a source returning to 2 idle ones
  // would be kept, and one returning to 3 would be stopped and destroyed.
  if (static_cast<int32_t>(unusedSoundAudioSourceList.size()) >= poolCount) {
    if (alive) {
      source->Stop();
      Node::DestroyComponent(source);
    }
    return;
  }
  if (alive) unusedSoundAudioSourceList.emplace_back(source);
}

void AudioManager::WaitPlayEnd(AudioSource* source, Action func) {
  endWaits_.push_back({Ref<AudioSource>(source), std::move(func), Time::frameCount});
}

void AudioManager::Update() {
  // Collect first: the callbacks may start new sounds, which wait until the next frame.
  std::vector<EndWait> ended;
  for (auto it = endWaits_.begin(); it != endWaits_.end();) {
    AudioSource* source = it->source.Get();
    bool stopped = !source || source->IsDestroyed() || !source->IsPlaying();
    // A wait added in frame 10 is first judged in frame 11. A source that is gone counts as
    // stopped, so its callback still runs.
    if (it->startFrame < Time::frameCount && stopped) {
      ended.push_back(std::move(*it));
      it = endWaits_.erase(it);
    } else {
      ++it;
    }
  }
  for (EndWait& wait : ended) {
    // The source is returned before the callback, so a sound started there can reuse it.
    UsedToUnused(wait.source.Get());
    if (wait.func) wait.func();
  }
}

// ---- playing

void AudioManager::PlaySound(const std::string& path, Action func) {
  R().sounds.push_back(path);
  DropDeadSources();
  if (unusedSoundAudioSourceList.empty()) AddAudioSource();
  // The source is reserved before the clip is loaded, so a second sound requested meanwhile gets
  // another one.
  Ref<AudioSource> source(UnusedToUsed());
  Ref<AudioManager> self(this);
  GetAudioClip(
      path,
      [self, source, func = std::move(func)](std::shared_ptr<AudioClip> clip) {
        AudioManager* manager = self.Get();
        if (!manager) return;
        if (!clip || !Alive(source)) {
          // Without a clip or a live source the reservation is given back, and func is not called.
          manager->UsedToUnused(source.Get());
          return;
        }
        source->SetClip(clip);
        clip->LoadAudioData();
        source->SetVolume(manager->HeardSoundVolume());
        source->Play();
        manager->WaitPlayEnd(source.Get(), func);
      },
      ".mp3");
  curAudio = source;
}

void AudioManager::PlayBgm(const std::string& path, bool isLoop) {
  R().music.push_back(path);
  Ref<AudioManager> self(this);
  GetAudioClip(
      path,
      [self, isLoop](std::shared_ptr<AudioClip> clip) {
        AudioManager* manager = self.Get();
        // A clip that failed to load leaves the current music as it is.
        if (!manager || !clip) return;
        AudioSource* music = manager->musicAudioSource.Get();
        if (!music) return;
        music->SetClip(clip);
        clip->LoadAudioData();
        music->SetLoop(isLoop);
        music->SetVolume(manager->HeardMusicVolume());
        music->Play();
      },
      ".mp3");
}

// The sound plays outside the pool, so later volume changes here do not reach it. Muting is read
// when the clip arrives, not when it was requested.
void AudioManager::Play3dSound(const std::string& path, Vec3 position) {
  R().sounds.push_back(path);
  GetAudioClip(
      path,
      [self = Ref<AudioManager>(this), position](std::shared_ptr<AudioClip> clip) {
        // Full volume unless the player silenced the game.
        if (clip && self && !self->muted_) AudioSource::PlayClipAtPoint(std::move(clip), position, 1.0f);
      },
      ".mp3");
}

// ---- volumes

void AudioManager::SetVolume(float music, float sound) {
  ChangeMusicVolume(music);
  ChangeSoundVolume(sound);
}

void AudioManager::SetSwitches(bool muted, bool musicOn) {
  muted_ = muted;
  musicOn_ = musicOn;
  // Setting the stored volumes again recomputes what is heard under the new switches. The chosen
  // levels are not overwritten, so they return when the sound is switched back on.
  ChangeMusicVolume(musicVolume);
  ChangeSoundVolume(soundVolume);
}

void AudioManager::ChangeMusicVolume(float v) {
  musicVolume = v;
  if (AudioSource* music = musicAudioSource.Get()) music->SetVolume(HeardMusicVolume());
}

void AudioManager::ChangeSoundVolume(float v) {
  soundVolume = v;
  for (auto& source : unusedSoundAudioSourceList)
    if (source) source->SetVolume(HeardSoundVolume());
  for (auto& source : usedSoundAudioSourceList)
    if (source) source->SetVolume(HeardSoundVolume());
}

// ---- records

const std::vector<std::string>& AudioManager::RequestedSounds() { return R().sounds; }
const std::vector<std::string>& AudioManager::RequestedMusic() { return R().music; }
void AudioManager::ClearRequested() { R() = Requests{}; }

void AudioManager::ResetForTests() {
  instance = nullptr;
  ClearRequested();
  AudioSystem::ResetForTests();
}

}  // namespace vz
