#pragma once
// SpineHelper: how levels play a skeletal animation by name. Each play rebuilds the
// skeleton graphic's skeleton and state, so only the latest play runs and reports; the
// end of every pass goes to one bound callback, and the animators' events become sounds.

#include <memory>
#include <string>

#include "engine/foundation/Delegate.h"
#include "engine/foundation/Object.h"
#include "engine/scene/Component.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace vz {

class SpineHelper : public Component {
  VZ_COMPONENT(SpineHelper)
 public:
  /// Frames per second of the begin-frame form.
  static constexpr float kFramesPerSecond = 30;

  SpineHelper() = default;
  /// A copy keeps the graphic and makes its own handlers when created; no callback is copied.
  SpineHelper(const SpineHelper& other);

  /// The animation this component drives; when empty it is looked up on the node or its children.
  SkeletonGraphic* _skeleton = nullptr;
  /// The last play started at a frame offset that the next completion clears.
  bool resetAnimationStart = false;

  /// The skeleton graphic's node name without any "(Clone)"; "" without a graphic.
  std::string SkeletonName() const;
  /// The animations on the occupied tracks, joined by ", "; "" without a graphic.
  std::string CurStateName() const;

  /// Shows or hides the node, only when it is not already so.
  void SetActive(bool isAct);
  /// The callback for the end of every pass; it gets CurStateName. Replaces an earlier one.
  void BindCallBack(Delegate<void(const std::string&)> callBack);
  void UnbindCallBack();

  /// Plays `animName` on `trackIndex`, looping or once.
  void PlayAnim(int trackIndex, const std::string& animName, bool loop);
  /// The same, its first pass starting `beginFrame` frames (30 a second) in.
  void PlayAnim(int trackIndex, const std::string& animName, bool loop, int beginFrame);
  /// The same; with `playFromLastIndex` it takes over the time point the previous play reached.
  void PlayAnim(int trackIndex, const std::string& animName, bool loop, bool playFromLastIndex);
  /// Ends the animation by blending to the empty animation.
  void StopAnim();

  /// The entry of the last play; null before the first and after StopAnim.
  const std::shared_ptr<SkeletonTrackEntry>& TrackEntry() const { return _trackEntry; }
  int TrackIndex() const { return _trackIndex; }
  /// False when the component found no usable graphic when created: it reports nothing.
  bool HasHandlers() const { return static_cast<bool>(_completeCB); }

 protected:
  void Awake() override;

 private:
  /// The graphic if it is still there; looks it up when empty and `find`.
  SkeletonGraphic* Graphic(bool find);
  SkeletonGraphic* LiveGraphic() const;
  /// Common steps; the state ready to set the animation, or null after a warning.
  SkeletonAnimationState* Prepare();
  void Play(SkeletonAnimationState* state, int trackIndex, const std::string& animName, bool loop);
  void completeCallBack(SkeletonTrackEntry& entry);
  void eventCallBack(SkeletonTrackEntry& entry, const SkeletonEvent& e);

  Delegate<void(SkeletonTrackEntry&)> _completeCB;
  Delegate<void(SkeletonTrackEntry&, const SkeletonEvent&)> _eventCB;
  Delegate<void(const std::string&)> _callBack;
  std::shared_ptr<SkeletonTrackEntry> _trackEntry;
  int _trackIndex = 0;
  // Tells whether `_skeleton` still lives: set whenever the pointer is taken.
  Ref<SkeletonGraphic> skeletonLife_;
  SkeletonGraphic* skeletonSeen_ = nullptr;
};

}  // namespace vz
