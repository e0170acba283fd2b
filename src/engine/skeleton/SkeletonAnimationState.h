#pragma once
// SkeletonAnimationState: the animations playing on a skeleton, one entry per track.
// Higher tracks are applied over lower ones; a bone no track keys stands in its setup pose.
//
// Each frame the owner calls Update (advances the entries, calling the listeners for the
// completions and events passed, in time order) and then Apply (poses the skeleton). A
// listener may change the entry, set other animations or have the state disposed; the
// update goes on from what it left. The owner keeps the state alive during Update. A new entry stands at its first time
// for the update after it was set and advances from the next one. Completion is reported at the end of every pass of a
// loop and once when a non-looping animation reaches its end; the empty animation reports none. Events fire once each
// time the animation time passes them.
//
// Setting an animation where another has been playing blends from the old pose to the
// new over the entry's mix duration (the data's mix for the pair; 0 cuts at once). The
// empty animation blends the track back to the setup pose and then frees the track.

#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/Delegate.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonTrackEntry.h"

namespace vz {

class Skeleton;

/// Listeners of one kind of notification; removable by Delegate equality.
template <class... Args>
class SkeletonNotifier {
 public:
  using Listener = Delegate<void(Args...)>;
  void Add(Listener l) { listeners_.push_back(std::move(l)); }
  void Remove(const Listener& l) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (*it == l) {
        listeners_.erase(it);
        return;
      }
  }
  void Clear() {
    listeners_.clear();
    ++clears_;
  }
  int Count() const { return static_cast<int>(listeners_.size()); }
  void Invoke(Args... args) const {
    // A listener may add or remove listeners; this call goes to those present when it
    // began, unless one of them cleared the lot (disposed the state): then it ends there.
    auto copy = listeners_;
    const unsigned clears = clears_;
    for (const Listener& l : copy) {
      if (clears_ != clears) return;
      if (l) l(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
  unsigned clears_ = 0;
};

class SkeletonAnimationState {
 public:
  explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }

  /// Plays `animation` on `track` from its start, replacing what plays there. Null with a
  /// logged error when the skeleton has no such animation.
  std::shared_ptr<SkeletonTrackEntry> SetAnimation(int track, const std::string& animation, bool loop);
  /// Queues `animation` after the last entry of `track`: it takes over `delaySeconds` of track
  /// time after that entry began, or for a delay <= 0 when that entry first reaches its end
  /// (plus the delay). On an empty track it plays at once.
  std::shared_ptr<SkeletonTrackEntry> AddAnimation(int track, const std::string& animation, bool loop,
                                                   float delaySeconds = 0);
  /// Blends `track` back to the setup pose over `mixDurationSeconds`, then frees it.
  std::shared_ptr<SkeletonTrackEntry> SetEmptyAnimation(int track, float mixDurationSeconds);
  void SetEmptyAnimations(float mixDurationSeconds);
  /// Frees every track at once; the skeleton returns to its setup pose on the next Apply.
  void ClearTracks();
  void ClearTrack(int track);

  /// The entry playing on `track`, or null.
  std::shared_ptr<SkeletonTrackEntry> GetCurrent(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }
  /// The names of the animations on the occupied tracks, joined by ", ".
  std::string ToString() const;

  /// Multiplies every entry's advance.
  float timeScale = 1;

  /// Advances by `deltaSeconds`, notifying the listeners of what the advance passes.
  void Update(float deltaSeconds);
  /// Poses the skeleton from the entries' current times.
  void Apply(Skeleton& skeleton) const;

  /// Called with the entry at the end of every pass.
  SkeletonNotifier<SkeletonTrackEntry&> complete;
  /// Called with the entry and the event each time an event is passed.
  SkeletonNotifier<SkeletonTrackEntry&, const SkeletonEvent&> event;

  /// Drops every listener and stops notifications still being delivered; the owner calls it
  /// when it replaces this state.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 private:
  void SetCurrent(int track, std::shared_ptr<SkeletonTrackEntry> entry);
  /// False when a listener replaced the entry or disposed of the state.
  bool Advance(const std::shared_ptr<SkeletonTrackEntry>& entry, float delta, bool notify);
  void ApplyEntry(const SkeletonTrackEntry& entry, const Skeleton& skeleton, std::vector<SkeletonBonePose>& bones,
                  std::vector<SkeletonSlotPose>& slots) const;
  std::shared_ptr<SkeletonTrackEntry> MakeEntry(int track, const SkeletonAnimation& animation, bool loop);
  std::shared_ptr<SkeletonTrackEntry>& Track(int track);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<SkeletonTrackEntry>> tracks_;
  bool disposed_ = false;
};

}  // namespace vz
