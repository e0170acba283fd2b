#pragma once
// Tweens: values of nodes and graphics that change over time, eased, with delays, loops and
// callbacks. A Tween is a cheap handle on shared state; copies control the same tween and
// stay safe to use after it ended (they then do nothing and report it inactive).
//
// Timing: every tween advances in TweenManager::Update, once per frame. A tween made during a
// frame starts in that frame's update with zero elapsed time (start values are read then, and
// zero-length tweens apply at once) and advances by the frame time from the next frame on.
// A tween dies with its target: once the node or graphic is destroyed the tween is killed
// without running its completion callback.
//
// [SECTION] node tweens   [SECTION] graphic and value tweens   [SECTION] settings   [SECTION] control

#include <functional>
#include <memory>

#include "engine/foundation/Color.h"
#include "engine/foundation/Delegate.h"
#include "engine/foundation/Math.h"
#include "engine/tween/Ease.h"

namespace vz {

class Component;
class Graphic;
class Node;
class Object;

namespace detail {
class TweenCore;
}

enum class LoopType {
  Restart,  ///< every loop plays from the start values again
  Yoyo,     ///< every other loop plays backwards
};

enum class RotateMode {
  Fast,           ///< to the given angles the short way round (at most 180 degrees per axis)
  FastBeyond360,  ///< to the given angles as written: from 0 to 720 turns twice
  WorldAxisAdd,   ///< adds the given angles about the world axes
  LocalAxisAdd,   ///< adds the given angles about the node's own axes
};

class Tween {
 public:
  /// An empty handle: no tween.
  Tween() = default;

  // [SECTION] node tweens. Positions in canvas units, angles in degrees, durations in seconds.
  /// World position.
  static Tween Move(Node* node, Vec3 to, float seconds);
  static Tween MoveX(Node* node, float x, float seconds);
  static Tween MoveY(Node* node, float y, float seconds);
  static Tween MoveZ(Node* node, float z, float seconds);
  /// Position in the parent's space.
  static Tween LocalMove(Node* node, Vec3 to, float seconds);
  static Tween LocalMoveX(Node* node, float x, float seconds);
  static Tween LocalMoveY(Node* node, float y, float seconds);
  static Tween LocalMoveZ(Node* node, float z, float seconds);
  /// Anchored position of a UI rectangle.
  static Tween AnchorPos(Node* node, Vec2 to, float seconds);
  static Tween AnchorPosX(Node* node, float x, float seconds);
  static Tween AnchorPosY(Node* node, float y, float seconds);
  /// Local scale, uniform on all three axes.
  static Tween Scale(Node* node, float to, float seconds);
  static Tween Scale(Node* node, Vec3 to, float seconds);
  static Tween ScaleX(Node* node, float x, float seconds);
  static Tween ScaleY(Node* node, float y, float seconds);
  static Tween ScaleZ(Node* node, float z, float seconds);
  /// World rotation as Euler angles (the mode decides the path, see RotateMode).
  static Tween Rotate(Node* node, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);
  /// Local rotation as Euler angles.
  static Tween LocalRotate(Node* node, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);

  // [SECTION] graphic and value tweens
  /// All four channels of a graphic's colour.
  static Tween ColorTo(Graphic* graphic, Color to, float seconds);
  /// Only the alpha of a graphic's colour (0..1).
  static Tween Fade(Graphic* graphic, float alpha, float seconds);
  /// A float from `from` to `to`, handed to `setter` on every update. No target: give it one
  /// with SetTarget when the setter touches a node or component.
  static Tween Float(float from, float to, float seconds, std::function<void(float)> setter);
  /// A float that starts from `getter()` when the tween starts.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float seconds);

  // [SECTION] settings: make them before the tween starts (in the frame it is made).
  /// The curve; tweens that name none use Ease::Default. A sequence's own timeline is linear.
  Tween& SetEase(Ease ease);
  /// Seconds to wait before the tween starts (start values are read after the wait).
  Tween& SetDelay(float seconds);
  /// Plays `count` times (-1: forever) in the given way. Counts below -1 or 0 mean once.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Treats the end value as an offset from the start value (not for colours).
  Tween& SetRelative(bool relative = true);
  /// Ties the tween's life to a node or component (for value tweens), and lets
  /// TweenManager::KillAll find it by that target.
  Tween& SetTarget(Node* node);
  Tween& SetTarget(Component* component);
  /// Runs when the tween starts, after its delay.
  Tween& OnStart(Action callback);
  /// Runs after every update in which the tween moved.
  Tween& OnUpdate(Action callback);
  /// Runs at the end of every loop.
  Tween& OnStepComplete(Action callback);
  /// Runs once when the last loop ends (or on Kill(true)); never when the tween is killed
  /// otherwise or dies with its target. For a step of a sequence: when that step ends.
  Tween& OnComplete(Action callback);

  // [SECTION] control. A tween that is a step of a sequence is controlled through the sequence.
  /// Stops the tween. With `complete`, first jumps to its end (running the callbacks on the
  /// way and OnComplete); an endless loop ends at the end of its current loop.
  void Kill(bool complete = false);
  void Pause();
  /// Resumes a paused tween.
  void Play();
  /// Neither ended nor killed (a step: its sequence is active).
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Seconds of one loop, or with `includeLoops` of the whole tween with its delay
  /// (infinity for endless loops).
  float Duration(bool includeLoops = true) const;
  /// Seconds since the tween started, its delay included.
  float Elapsed() const;

  /// True when the handle holds a tween, live or ended.
  explicit operator bool() const { return core_ != nullptr; }
  bool operator==(const Tween& o) const { return core_ == o.core_; }

 protected:
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  friend class Sequence;
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace vz
