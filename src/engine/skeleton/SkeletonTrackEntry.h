#pragma once
// SkeletonTrackEntry: one animation playing on one track of an animation state.
//
// Times, in seconds:
//   track time      how long the entry has played (all loops together), scaled by timeScale
//   animation start the animation time a pass begins at (0 = the first frame)
//   animation end   the animation time a pass ends at (the animation's duration)
//   animation time  where in the animation the entry stands: start + time into the current
//                   pass, wrapped at the end for a loop, held at the end otherwise
//   animation last  the animation time of the last update; events after it fire next time
// A pass that began at a later animation start keeps its length when the start is changed
// during it: the next pass simply begins at the new start.

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"

namespace vz {

class SkeletonTrackEntry {
 public:
  SkeletonTrackEntry(const SkeletonAnimation& animation, int trackIndex, bool loop)
      : animation_(&animation), trackIndex_(trackIndex), loop_(loop), animationEnd_(animation.duration) {}

  const SkeletonAnimation& Animation() const { return *animation_; }
  const std::string& AnimationName() const { return animation_->name; }
  int TrackIndex() const { return trackIndex_; }
  /// True for the animation that returns a track to the setup pose.
  bool IsEmptyAnimation() const;

  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  float TrackTime() const { return trackTime_; }
  /// Puts the entry at a track time; a loop stands at the matching point of its pass.
  void SetTrackTime(float seconds);
  float AnimationStart() const { return animationStart_; }
  void SetAnimationStart(float seconds) { animationStart_ = seconds; }
  float AnimationEnd() const { return animationEnd_; }
  void SetAnimationEnd(float seconds) { animationEnd_ = seconds; }
  float AnimationLast() const { return animationLast_; }
  void SetAnimationLast(float seconds) { animationLast_ = seconds; }
  float AnimationTime() const;
  /// Seconds of one pass: end - start.
  float PassDuration() const { return animationEnd_ - animationStart_; }

  /// Seconds over which this entry blends in over the one it replaced.
  float MixDuration() const { return mixDuration_; }
  void SetMixDuration(float seconds) { mixDuration_ = seconds; }
  float MixTime() const { return mixTime_; }
  /// The entry this one is blending in over, or null.
  const std::shared_ptr<SkeletonTrackEntry>& MixingFrom() const { return mixingFrom_; }
  /// The entry queued to follow this one, or null.
  const std::shared_ptr<SkeletonTrackEntry>& Next() const { return next_; }
  /// Seconds of this entry's track time after which a queued entry takes over.
  float Delay() const { return delay_; }

  /// A non-looping entry that has reached its end (and reported it).
  bool IsComplete() const { return completed_; }

 private:
  friend class SkeletonAnimationState;
  const SkeletonAnimation* animation_;
  int trackIndex_;
  bool loop_;
  float timeScale_ = 1;
  float trackTime_ = 0;
  float animationStart_ = 0;
  float animationEnd_;
  float animationLast_ = -1;
  float passStart_ = 0;  // track time at which the current pass began
  float mixDuration_ = 0;
  float mixTime_ = 0;
  float delay_ = 0;
  bool started_ = false;  // has gone through an update
  bool completed_ = false;
  std::shared_ptr<SkeletonTrackEntry> mixingFrom_;
  std::shared_ptr<SkeletonTrackEntry> next_;
};

}  // namespace vz
