/*
 * Plays animations on a skeleton graphic and passes their completion and events on. Each PlayAnim
 * goes through Prepare, which rebuilds the skeleton and its state, and then Play, which starts the
 * track and subscribes the handlers bound in Awake. The graphic is a plain pointer that can be
 * assigned from outside, so Graphic() pairs it with a reference that tells when it has been
 * destroyed.
 */
#include "levels/SpineHelper.h"

#include "audio/AudioManager.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"

namespace vz {

// The handlers and the track entry are not copied, since they belong to the original; the copy
// binds its own handlers in Awake.
SpineHelper::SpineHelper(const SpineHelper& other)
    : Component(other), _skeleton(other._skeleton), resetAnimationStart(false) {}

SkeletonGraphic* SpineHelper::LiveGraphic() const {
  // A graphic destroyed since it was taken reads as gone.
  if (_skeleton && _skeleton == skeletonSeen_ && !skeletonLife_.Get()) return nullptr;
  // A pointer assigned since the last Graphic() call is returned as it is, because skeletonLife_
  // does not track it yet.
  return _skeleton;
}

// Works in three steps: start tracking a newly assigned pointer, forget a destroyed one, then
// search the node and its children if `find` is set and nothing is left.
SkeletonGraphic* SpineHelper::Graphic(bool find) {
  if (_skeleton && _skeleton != skeletonSeen_) {
    skeletonSeen_ = _skeleton;
    skeletonLife_ = _skeleton;
  }
  if (!LiveGraphic()) {
    _skeleton = nullptr;
    skeletonSeen_ = nullptr;
    skeletonLife_ = nullptr;
  }
  if (!_skeleton && find && GetNode()) {
    _skeleton = GetNode()->GetComponentInChildren<SkeletonGraphic>();
    skeletonSeen_ = _skeleton;
    skeletonLife_ = _skeleton;
  }
  return _skeleton;
}

// Without a graphic or its data the handlers stay unbound, and Play then subscribes nothing.
void SpineHelper::Awake() {
  SkeletonGraphic* g = Graphic(true);
  const std::string& name = GetNode()->Name();
  if (!g) {
    Log::Error("SpineHelper on " + name + ": no SkeletonGraphic component on the node or its children");
    return;
  }
  if (!g->SkeletonDataAsset()) {
    Log::Warning("spine数据为空:" + name);
    return;
  }
  _completeCB = Bind(this, &SpineHelper::completeCallBack);
  _eventCB = Bind(this, &SpineHelper::eventCallBack);
}

// Removes each "(Clone)" in the name, so "Hero(Clone)(Clone)" gives "Hero".
std::string SpineHelper::SkeletonName() const {
  SkeletonGraphic* g = LiveGraphic();
  if (!g || !g->GetNode()) return {};
  std::string name = g->GetNode()->Name();
  static const std::string clone = "(Clone)";
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at)) name.erase(at, clone.size());
  return name;
}

std::string SpineHelper::CurStateName() const {
  SkeletonGraphic* g = LiveGraphic();
  return g && g->AnimationState() ? g->AnimationState()->ToString() : std::string();
}

void SpineHelper::SetActive(bool isAct) {
  if (GetNode() && GetNode()->ActiveSelf() != isAct) GetNode()->SetActive(isAct);
}

void SpineHelper::BindCallBack(Delegate<void(const std::string&)> callBack) { _callBack = std::move(callBack); }

void SpineHelper::UnbindCallBack() { _callBack = nullptr; }

// Null means nothing can be played, and the callers then leave the current track entry as it was.
SkeletonAnimationState* SpineHelper::Prepare() {
  SkeletonGraphic* g = Graphic(true);
  if (!g) {
    Log::Warning("spine 龙骨为空");
    return nullptr;
  }
  if (!g->SkeletonDataAsset()) {
    Log::Warning("spine数据丢失:" + (g->GetNode() ? g->GetNode()->Name() : std::string()));
    return nullptr;
  }
  // A fresh skeleton and state: whatever played, and every listener of the old state, goes.
  g->Initialize(true);
  return g->AnimationState();
}

void SpineHelper::Play(SkeletonAnimationState* state, int trackIndex, const std::string& animName, bool loop) {
  _trackIndex = trackIndex;
  _trackEntry = state->SetAnimation(trackIndex, animName, loop);
  // The state is new, so each handler is subscribed exactly once.
  if (_completeCB) state->complete.Add(_completeCB);
  if (_eventCB) state->event.Add(_eventCB);
}

void SpineHelper::PlayAnim(int trackIndex, const std::string& animName, bool loop) {
  SkeletonAnimationState* state = Prepare();
  if (!state) return;
  Play(state, trackIndex, animName, loop);
}

void SpineHelper::PlayAnim(int trackIndex, const std::string& animName, bool loop, int beginFrame) {
  SkeletonAnimationState* state = Prepare();
  if (!state) return;
  Play(state, trackIndex, animName, loop);
  if (beginFrame != 0 && _trackEntry) {
    _trackEntry->SetAnimationStart(beginFrame / kFramesPerSecond);
    // The offset is meant for the first pass only: completeCallBack sees this flag and moves the
    // start back to 0 for later loops.
    resetAnimationStart = true;
  }
}

// The type of the last argument picks the overload: an int is a start frame, a bool asks to resume
// at the previous position.
void SpineHelper::PlayAnim(int trackIndex, const std::string& animName, bool loop, bool playFromLastIndex) {
  SkeletonAnimationState* state = Prepare();
  if (!state) return;
  // Read before Play replaces _trackEntry. Both stay 0 when not resuming or when nothing was
  // played before.
  float trackTime = 0, animationTime = 0;
  if (playFromLastIndex && _trackEntry) {
    trackTime = _trackEntry->TrackTime();
    animationTime = _trackEntry->AnimationTime();
  }
  Play(state, trackIndex, animName, loop);
  if (_trackEntry) {
    _trackEntry->SetTrackTime(trackTime);
    _trackEntry->SetAnimationLast(animationTime);
  }
}

void SpineHelper::StopAnim() {
  if (!_trackEntry) return;
  // Does not search, so stopping never picks up a different graphic.
  SkeletonGraphic* g = Graphic(false);
  if (g && g->AnimationState()) g->AnimationState()->SetEmptyAnimation(_trackIndex, _trackEntry->MixDuration());
  _trackEntry.reset();
  _trackIndex = 0;
}

void SpineHelper::completeCallBack(SkeletonTrackEntry&) {
  if (!Graphic(false)) {
    Log::Warning("spine数据丢失:");
    return;
  }
  if (resetAnimationStart) {
    // Cleared before the callback runs, so a PlayAnim made from inside it can set the flag again
    // for its own start frame.
    resetAnimationStart = false;
    if (_trackEntry) _trackEntry->SetAnimationStart(0);
  }
  if (_callBack) _callBack(CurStateName());
}

void SpineHelper::eventCallBack(SkeletonTrackEntry&, const SkeletonEvent& e) {
  // Here the event's string names the sound to play.
  if (e.name == "PlaySound") {
    if (AudioManager::instance) AudioManager::instance->PlaySound(e.stringValue);
  } else if (e.name == "zhenjing") {
    if (AudioManager::instance) AudioManager::instance->PlaySound("Sound200101");
  } else if (e.name == "guide" || e.name == "yinxiao") {
    // Markers for the tutorial and the sound designer; nothing to do in the game.
  } else {
    Log::Info(SkeletonName() + " event call back name = " + e.name + ", string = " + e.stringValue);
  }
}

}  // namespace vz
