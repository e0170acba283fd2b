/*
 * Plays animations on numbered tracks. Setting or queueing one creates an entry; Update moves each
 * entry's clock, calls listeners for the events and completions passed, and then promotes a queued
 * entry or frees a finished empty one. Apply is separate and const: it rebuilds the skeleton's
 * local poses from the entries' current times, lowest track first. An entry being blended out
 * hangs on its successor through mixingFrom_, which can form a chain that both Advance and
 * ApplyEntry follow recursively. Listeners may change the tracks in the middle of an update, so
 * the code checks after each call whether its entry is still current.
 */
#include "engine/skeleton/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace vz {
namespace {

// Loops longer than this many passes in one update skip ahead instead of reporting each.
constexpr int kMaxPassesPerUpdate = 100;
// Frame times add up with rounding errors: sixty 1/60 s frames end a 1 s pass.
constexpr float kTimeSlack = 1e-5f;

// Blends two placements field by field. From rotation 350 to 10 the difference is -340, which
// std::remainder turns into 20, so halfway is 360 and not 180.
SkeletonBonePose Blend(const SkeletonBonePose& a, const SkeletonBonePose& b, float t) {
  auto lerp = [t](float x, float y) { return x + (y - x) * t; };
  // Poses blend the short way round, whatever the keys did.
  float turn = std::remainder(b.rotation - a.rotation, 360.0f);
  return {lerp(a.x, b.x), lerp(a.y, b.y), a.rotation + turn * t, lerp(a.scaleX, b.scaleX), lerp(a.scaleY, b.scaleY)};
}

}  // namespace

// ---------------------------------------------------------------- track entry
bool SkeletonTrackEntry::IsEmptyAnimation() const { return animation_ == &SkeletonData::EmptyAnimation(); }

float SkeletonTrackEntry::AnimationTime() const {
  // passStart_ can lie slightly ahead of trackTime_, because Advance ends a pass up to kTimeSlack
  // early; the max keeps that from giving a negative time.
  float local = std::max(0.0f, trackTime_ - passStart_);
  float pass = PassDuration();
  if (loop_) {
    if (pass <= 0) return animationStart_;
    // Entries advanced without notification do not move passStart_, so a loop that is blending out
    // is wrapped here.
    if (local >= pass) local = std::fmod(local, pass);
    return animationStart_ + local;
  }
  return std::min(animationStart_ + local, animationEnd_);
}

void SkeletonTrackEntry::SetTrackTime(float seconds) {
  trackTime_ = seconds;
  float pass = PassDuration();
  // Puts the pass start where the new time falls, so the next update does not report the passes
  // jumped over: 2.5 s in a 1 s loop gives a passStart_ of 2.
  passStart_ = loop_ && pass > 0 ? seconds - std::fmod(seconds, pass) : 0;
}

// ---------------------------------------------------------------- state
SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// Grows the list up to `track`, which must not be negative. The reference is good only until the
// list grows again.
std::shared_ptr<SkeletonTrackEntry>& SkeletonAnimationState::Track(int track) {
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  return tracks_[track];
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::MakeEntry(int track, const SkeletonAnimation& animation,
                                                                      bool loop) {
  return std::make_shared<SkeletonTrackEntry>(animation, track, loop);
}

void SkeletonAnimationState::SetCurrent(int track, std::shared_ptr<SkeletonTrackEntry> entry) {
  std::shared_ptr<SkeletonTrackEntry>& slot = Track(track);
  if (std::shared_ptr<SkeletonTrackEntry> current = slot) {
    // The queue behind the replaced entry is dropped. An entry promoted from the queue keeps its
    // own next_, so the rest of the queue follows it.
    current->next_.reset();
    // An entry that was never shown is dropped without a blend from it.
    std::shared_ptr<SkeletonTrackEntry> from = current->started_ ? current : current->mixingFrom_;
    // If walk is playing and run and then jump are set before any update, run was never shown, so
    // jump blends from walk.
    if (from) {
      entry->mixingFrom_ = from;
      entry->mixDuration_ = data_->Mix(from->AnimationName(), entry->AnimationName());
    }
  }
  slot = std::move(entry);
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::SetAnimation(int track, const std::string& animation,
                                                                         bool loop) {
  const SkeletonAnimation* anim = data_->FindAnimation(animation);
  if (!anim || track < 0) {
    Log::Error("skeleton " + data_->address + ": no animation '" + animation + "'" +
               (track < 0 ? " (negative track)" : ""));
    return nullptr;
  }
  auto entry = MakeEntry(track, *anim, loop);
  SetCurrent(track, entry);
  return entry;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::AddAnimation(int track, const std::string& animation,
                                                                         bool loop, float delaySeconds) {
  const SkeletonAnimation* anim = data_->FindAnimation(animation);
  if (!anim || track < 0) {
    Log::Error("skeleton " + data_->address + ": no animation '" + animation + "'" +
               (track < 0 ? " (negative track)" : ""));
    return nullptr;
  }
  std::shared_ptr<SkeletonTrackEntry> last = GetCurrent(track);
  if (!last) return SetAnimation(track, animation, loop);
  while (last->next_) last = last->next_;
  auto entry = MakeEntry(track, *anim, loop);
  // A delay above 0 is taken as given; otherwise it counts back from the end of the last entry's
  // pass. With a 2 s pass, 0 gives 2 and -0.5 gives 1.5. Update compares the result with that
  // entry's trackTime_.
  entry->delay_ = delaySeconds > 0 ? delaySeconds : std::max(0.0f, last->PassDuration() + delaySeconds);
  last->next_ = entry;
  return entry;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::SetEmptyAnimation(int track, float mixDurationSeconds) {
  if (track < 0) return nullptr;
  auto entry = MakeEntry(track, SkeletonData::EmptyAnimation(), false);
  SetCurrent(track, entry);
  // Must come after SetCurrent, which writes the data's mix for the pair into the same field.
  entry->mixDuration_ = mixDurationSeconds;
  return entry;
}

void SkeletonAnimationState::SetEmptyAnimations(float mixDurationSeconds) {
  for (int i = 0; i < TrackCount(); ++i)
    if (tracks_[i]) SetEmptyAnimation(i, mixDurationSeconds);
}

void SkeletonAnimationState::ClearTracks() { tracks_.clear(); }

void SkeletonAnimationState::ClearTrack(int track) {
  if (track >= 0 && track < TrackCount()) tracks_[track].reset();
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::GetCurrent(int track) const {
  return track >= 0 && track < TrackCount() ? tracks_[track] : nullptr;
}

std::string SkeletonAnimationState::ToString() const {
  std::string out;
  for (const auto& t : tracks_) {
    if (!t) continue;
    if (!out.empty()) out += ", ";
    out += t->AnimationName();
  }
  return out;
}

// Moves one entry and everything it is blending from. With `notify` false it only keeps the clocks
// going; with true it also reports what was passed. `self` must hold the entry alive, since a
// listener may drop it from its track.
bool SkeletonAnimationState::Advance(const std::shared_ptr<SkeletonTrackEntry>& self, float delta, bool notify) {
  SkeletonTrackEntry& e = *self;
  if (!e.started_) {
    e.started_ = true;  // shown at its first time once before it moves
    delta = 0;
  }
  // The entry's own time scale affects its track time but not the blend below, which runs on the
  // plain delta.
  e.trackTime_ += delta * e.timeScale_;
  if (e.mixingFrom_) {
    // The outgoing entry keeps moving while it fades, but silently: its events and completions are
    // no longer reported.
    Advance(e.mixingFrom_, delta, false);
    e.mixTime_ += delta;
    if (e.mixTime_ >= e.mixDuration_) e.mixingFrom_.reset();
  }
  if (!notify) {
    e.animationLast_ = e.AnimationTime();
    return true;
  }

  // Listeners are called at once, so a change they make (a new start, a new animation, a
  // rebuilt state) shapes what follows. False once this entry is no longer to go on.
  auto stillHere = [&] { return !disposed_ && GetCurrent(e.trackIndex_) == self; };
  std::vector<const SkeletonEvent*> passed;
  auto fire = [&](float from, float to, bool inclusive) {
    passed.clear();
    e.Animation().CollectEvents(from, to, inclusive, passed);
    for (const SkeletonEvent* ev : passed) {
      event.Invoke(e, *ev);
      if (!stillHere()) return false;
    }
    return true;
  };
  auto completed = [&] {
    if (e.IsEmptyAnimation()) return true;
    complete.Invoke(e);
    return stillHere();
  };

  // Before the start (a new entry, or one begun later in its animation) events count from
  // the start itself.
  bool fromStart = e.animationLast_ < e.animationStart_;
  // Events at exactly the start time count only when starting from there, so one at 0 fires on the
  // first update and is not repeated by the next.
  float last = fromStart ? e.animationStart_ : e.animationLast_;
  float pass = e.PassDuration();
  if (e.loop_ && pass > 0) {
    int passes = 0;
    // With a 1 s loop starting at 0, last at 0.9 and track time now 2.3, this fires (0.9, 1],
    // completes, fires [0, 1], completes, and leaves [0, 0.3] to the call after the loop.
    while (pass > 0 && e.trackTime_ - e.passStart_ >= pass - kTimeSlack) {
      if (++passes > kMaxPassesPerUpdate) {
        // Moves passStart_ to the beginning of the current pass; the passes in between report
        // neither events nor completions.
        e.passStart_ = e.trackTime_ - std::fmod(e.trackTime_ - e.passStart_, pass);
        break;
      }
      if (!fire(last, e.animationEnd_, fromStart)) return false;
      e.passStart_ += pass;  // listeners of the completion see the next pass begun
      if (!completed()) return false;
      // Read again because a listener may have changed the entry's range.
      pass = e.PassDuration();
      last = e.animationStart_;
      fromStart = true;
    }
    if (!fire(last, e.AnimationTime(), fromStart)) return false;
  } else {
    if (!fire(last, e.AnimationTime(), fromStart)) return false;
    if (e.loop_) {
      if (!completed()) return false;  // a loop of no length ends every update
    } else if (!e.completed_ && e.animationStart_ + (e.trackTime_ - e.passStart_) >= e.animationEnd_ - kTimeSlack) {
      // Both fields are settled before the listeners run, so the completion cannot be reported
      // twice and the early return leaves nothing undone.
      e.completed_ = true;
      e.animationLast_ = e.AnimationTime();
      if (!completed()) return false;
    }
  }
  e.animationLast_ = e.AnimationTime();
  return true;
}

void SkeletonAnimationState::Update(float deltaSeconds) {
  if (disposed_) return;
  float delta = deltaSeconds * timeScale;
  // The count is read anew on each round because a listener may add or clear tracks, and the
  // copied pointer keeps the entry alive through the calls.
  for (int i = 0; i < TrackCount(); ++i) {
    std::shared_ptr<SkeletonTrackEntry> entry = tracks_[i];
    if (!entry) continue;
    bool goesOn = Advance(entry, delta, true);
    if (disposed_) return;
    if (!goesOn || GetCurrent(i) != entry) continue;  // a listener replaced it
    if (entry->next_ && entry->trackTime_ >= entry->next_->delay_) {
      std::shared_ptr<SkeletonTrackEntry> next = entry->next_;
      // The promoted entry is not advanced in this update; its first Advance, in the next one,
      // shows it at its first time.
      SetCurrent(i, next);
    } else if (entry->IsEmptyAnimation() && !entry->mixingFrom_) {
      tracks_[i].reset();
    }
  }
}

void SkeletonAnimationState::ApplyEntry(const SkeletonTrackEntry& e, const Skeleton& skeleton,
                                        std::vector<SkeletonBonePose>& bones,
                                        std::vector<SkeletonSlotPose>& slots) const {
  const std::vector<SkeletonBonePose>& setup = skeleton.SetupBonePoses();
  // A mix duration of 0 or less cuts straight to the new animation and also keeps the division
  // below from dividing by zero.
  if (!e.mixingFrom_ || e.mixDuration_ <= 0) {
    e.Animation().Apply(e.AnimationTime(), setup, bones, slots);
    return;
  }
  // Both poses are built over what the lower tracks left, so an animation blending out
  // returns a bone to that, and the empty animation to the setup pose.
  float alpha = std::clamp(e.mixTime_ / e.mixDuration_, 0.0f, 1.0f);
  std::vector<SkeletonBonePose> fromBones = bones;
  std::vector<SkeletonSlotPose> fromSlots = slots;
  // The outgoing entry may itself still be blending from an earlier one; the recursion resolves
  // that first. Its attachments end up only in fromSlots and are not carried over.
  ApplyEntry(*e.mixingFrom_, skeleton, fromBones, fromSlots);
  e.Animation().Apply(e.AnimationTime(), setup, bones, slots);
  for (size_t i = 0; i < bones.size(); ++i) bones[i] = Blend(fromBones[i], bones[i], alpha);
  // Pictures switch at once; colours blend.
  for (size_t i = 0; i < slots.size(); ++i) slots[i].color = Color::Lerp(fromSlots[i].color, slots[i].color, alpha);
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
  // Each call starts again from the setup pose, so nothing of the last frame lingers. Only local
  // poses are written: UpdateWorldTransform has to follow before transforms are read.
  skeleton.SetToSetupPose();
  for (const auto& entry : tracks_)
    if (entry) ApplyEntry(*entry, skeleton, skeleton.BonePoses(), skeleton.SlotPoses());
}

void SkeletonAnimationState::Dispose() {
  // Set before the listeners are cleared. Clear ends an Invoke in progress, and the flag stops
  // Advance and Update when control returns to them.
  disposed_ = true;
  complete.Clear();
  event.Clear();
}

}  // namespace vz
