#pragma once
// Internal: the shared state behind Tween and Sequence handles, and the timeline rules they
// share. Only the tween sources include this.

#include <memory>
#include <vector>

#include "engine/foundation/Object.h"
#include "engine/tween/Tween.h"

namespace vz::detail {

// A step ends when its elapsed time is within this of its duration, so that float frame times
// that add up to a hair below a duration still end it in the expected frame.
constexpr double kTimeSlack = 1e-5;

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  Ease ease = Ease::Default;
  double delay = 0;
  int loops = 1;  ///< -1: forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  Action onStart, onUpdate, onStepComplete, onComplete;
  /// What the tween animates, and the extra target given by SetTarget: the tween lives while
  /// both do, and KillAll finds it by either.
  struct Target {
    Ref<Node> node;
    Ref<Component> component;
    const Object* id = nullptr;
    bool Alive() const;
  };
  Target subject;
  Target link;

  /// The sequence this is a step of; null for a tween of its own.
  TweenCore* parent = nullptr;

  // State of a tween of its own.
  bool started = false;  ///< had its first update
  bool paused = false;
  bool killed = false;
  bool completed = false;
  bool busy = false;               ///< inside its own update
  bool completeRequested = false;  ///< Kill(true) from one of its own callbacks
  double position = 0;             ///< seconds since the start, delay included

  // Playback state, for steps too.
  bool bodyStarted = false;  ///< the delay is over
  bool finished = false;     ///< the last loop ended
  int loopsDone = 0;

  /// Seconds of one loop.
  virtual double LoopDuration() const = 0;
  /// Delay plus all loops; infinity for endless loops.
  double FullDuration() const;
  /// False once a target it animates is gone.
  bool TargetsAlive() const;
  /// True when it animates `target` (itself or through a step).
  bool Animates(const Object* target) const;

  TweenCore* Root();
  const TweenCore* Root() const;
  /// The tween this belongs to was killed (perhaps by a callback just run).
  bool Aborted() { return Root()->killed; }
  bool IsActive() const {
    const TweenCore* r = Root();
    return !r->killed && !r->completed;
  }

  /// Moves forwards to `pos` seconds from the start (delay included), running the callbacks
  /// it passes. False when the tween was killed on the way.
  bool Goto(double pos);
  /// Shows the state at `pos` while moving backwards (a yoyo of the parent); no callbacks.
  bool RenderBack(double pos);
  /// Back to the state before it started (a parent restarting its loop); no callbacks.
  void Rewind();
  /// Drops the callbacks of an ended tween, so that a callback holding a handle on its own
  /// tween does not keep it alive forever.
  virtual void Release();

 protected:
  /// Shows one loop at `local` seconds (0..LoopDuration), moving forwards or backwards.
  virtual bool Body(double local, bool forward) = 0;
  /// Clears per-loop progress before a loop restarts.
  virtual void BodyRewind() {}
  virtual bool OwnTargetsAlive() const;
  virtual bool OwnAnimates(const Object* target) const;
};

/// Runs a callback from a copy, so that it may replace or drop itself while it runs.
inline void Fire(const Action& callback) {
  Action run = callback;
  run();
}

/// Hands a new tween to the manager, which starts it in its next pass.
void RegisterTween(const std::shared_ptr<TweenCore>& tween);
/// Kills a tween of its own; see Tween::Kill.
void KillTween(const std::shared_ptr<TweenCore>& tween, bool complete);

}  // namespace vz::detail
