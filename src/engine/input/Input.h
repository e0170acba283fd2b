#pragma once
// The one pointer: the mouse, or the fingers on a touch screen. Positions are screen
// pixels with the origin at the bottom-left, y up. And the few keys the game listens to.

#include <cstdint>
#include <vector>

#include "engine/foundation/Math.h"

namespace vz {

enum class PointerAction { Press, Move, Release };

struct PointerEvent {
  PointerAction action;
  Vec2 position;
};

/// The keys the game listens to. Back: Esc on desktop, the phone's back button.
enum class Key { Back };

/// Down is a fresh press; Repeat is the platform's auto-repeat while a key stays down.
enum class KeyAction { Down, Repeat, Up };

class Input {
 public:
  /// Pressed during this frame.
  static bool GetMouseButtonDown(int button = 0);
  /// Held at the end of this frame's input.
  static bool GetMouseButton(int button = 0);
  /// Released during this frame.
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 MousePosition();

  /// Multi-touch off: only the first finger down counts, until it lifts; other fingers
  /// are ignored. On: every finger drives the pointer; it is pressed while any finger is
  /// down, follows whichever finger moved last, and is released when the last one lifts.
  static void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  static bool MultiTouchEnabled() { return multiTouch_; }

  /// Queues a pointer event for the next frame (from the window, the script or a test).
  static void Queue(PointerAction action, Vec2 screenPosition);
  /// Queues what finger `finger` did, under the multi-touch rule above.
  static void QueueTouch(int64_t finger, PointerAction action, Vec2 screenPosition);
  /// Queues what a key did for the next frame (from the window, the script or a test).
  static void QueueKey(Key key, KeyAction action);
  /// Pressed during this frame. Auto-repeat of a key held down is no new press.
  static bool GetKeyDown(Key key);
  /// Held at the end of this frame's input.
  static bool GetKey(Key key);

  /// True while a finger is down (the window then ignores the mouse it emulates).
  static bool TouchActive();
  /// The events applied at the start of this frame, in order (for the UI event system).
  static const std::vector<PointerEvent>& FrameEvents();

  /// Applies the queued events; called by the application once per frame.
  static void BeginFrame();
  static void Reset();

 private:
  static inline bool multiTouch_ = true;
};

}  // namespace vz
