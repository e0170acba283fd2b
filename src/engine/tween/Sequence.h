#pragma once
// Sequence: tweens, waits and callbacks on one timeline, played as one tween. Steps are added
// in the frame the sequence is made, before it starts; a tween added to a sequence is no
// longer a tween of its own. A step starts in the first frame its time is reached, and when a
// step ends in a frame the next one starts in that frame with the time left over. The whole
// sequence dies when any target it animates is destroyed.

#include "engine/tween/Tween.h"

namespace vz {

class Sequence : public Tween {
 public:
  /// An empty handle; use Create for a new sequence.
  Sequence() = default;
  static Sequence Create();

  /// Adds `tween` at the end of the timeline.
  Sequence& Append(Tween tween);
  /// Adds `tween` at the start time of the step added last by Append, Join, Insert or
  /// Prepend, so that the two run together.
  Sequence& Join(Tween tween);
  /// Adds `tween` at `atSeconds` from the start of the timeline.
  Sequence& Insert(float atSeconds, Tween tween);
  /// Adds `tween` at the start, moving everything else later by its length.
  Sequence& Prepend(Tween tween);
  /// Adds a wait at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds a wait at the start.
  Sequence& PrependInterval(float seconds);
  /// Runs `callback` when the timeline reaches its current end.
  Sequence& AppendCallback(Action callback);
  /// Runs `callback` when the timeline reaches `atSeconds`.
  Sequence& InsertCallback(float atSeconds, Action callback);

  // The settings of Tween, returning the sequence for chaining.
  Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
  Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(count, type)); }
  Sequence& SetTarget(Node* node) { return Self(Tween::SetTarget(node)); }
  Sequence& SetTarget(Component* component) { return Self(Tween::SetTarget(component)); }
  Sequence& OnStart(Action callback) { return Self(Tween::OnStart(std::move(callback))); }
  Sequence& OnUpdate(Action callback) { return Self(Tween::OnUpdate(std::move(callback))); }
  Sequence& OnStepComplete(Action callback) { return Self(Tween::OnStepComplete(std::move(callback))); }
  Sequence& OnComplete(Action callback) { return Self(Tween::OnComplete(std::move(callback))); }

 private:
  using Tween::Tween;
  Sequence& Self(Tween&) { return *this; }
};

}  // namespace vz
