#pragma once
// TweenManager: the one place where every tween advances, once per frame in the Animation
// phase. Tweens made, killed or completed from inside a tween's callback take effect without
// disturbing the pass: new ones start later in the same pass.

namespace vz {

class Object;
class Node;

class TweenManager {
 public:
  /// Advances every playing tween by `dt` seconds (Time::deltaTime); starts the ones made
  /// since the last pass with zero elapsed time.
  static void Update(float dt);
  /// Starts, with zero elapsed time, the tweens made since the last pass. The frame calls
  /// it once more just before drawing, so that a tween made after the frame's pass (a
  /// window opened from a late step) shows its start values in that first frame already.
  static void StartPending();
  /// Kills every tween that animates `target` (a node or a component), including sequences with
  /// a step on it. With `complete` they jump to their ends first. Returns how many were killed.
  static int KillAll(const Object* target, bool complete = false);
  /// Kills every tween that animates `root` or anything beneath it (nodes and components).
  static int KillAllUnder(const Node* root, bool complete = false);
  /// Kills every tween there is.
  static int KillEverything(bool complete = false);
  /// True while some active tween animates `target`.
  static bool IsTweening(const Object* target);
  /// Tweens that are neither ended nor killed, sequences counted once.
  static int ActiveCount();
  /// Drops every tween without running any callback (test harness only).
  static void ResetForTests();
};

}  // namespace vz
