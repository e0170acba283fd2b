/*
 * Collects pointer and key events as they arrive and applies them together once per frame. Queue,
 * QueueTouch and QueueKey only store; BeginFrame moves the stored events into the frame and
 * derives the state the queries read. Anything queued after BeginFrame therefore shows up in the
 * next frame. QueueTouch first reduces several fingers to one pointer.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vz {
namespace {
// Relies on Back being the last key; one added after it would index past the arrays.
constexpr size_t kKeyCount = static_cast<size_t>(Key::Back) + 1;
size_t Index(Key key) { return static_cast<size_t>(key); }

struct State {
  std::vector<PointerEvent> queued;
  std::vector<PointerEvent> frame;
  // held lasts across frames, while down and up are reset each frame. A press and release within
  // one frame set both and leave held false.
  bool held = false, down = false, up = false;
  Vec2 position;
  std::vector<int64_t> fingers;  ///< fingers down that drive the pointer, first down first
  std::vector<std::pair<Key, KeyAction>> queuedKeys;
  std::array<bool, kKeyCount> keyDown{}, keyHeld{};
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vec2 Input::MousePosition() { return S().position; }

void Input::Queue(PointerAction action, Vec2 p) { S().queued.push_back({action, p}); }

void Input::QueueTouch(int64_t finger, PointerAction action, Vec2 p) {
  State& s = S();
  auto it = std::find(s.fingers.begin(), s.fingers.end(), finger);
  bool followed = it != s.fingers.end();
  switch (action) {
    case PointerAction::Press:
      // An ignored finger is not recorded, so its later moves and release are dropped too.
      if (followed || (!multiTouch_ && !s.fingers.empty())) return;
      s.fingers.push_back(finger);
      // A second finger joins a press under way; only the first presses.
      Queue(s.fingers.size() == 1 ? PointerAction::Press : PointerAction::Move, p);
      return;
    case PointerAction::Move:
      if (followed) Queue(PointerAction::Move, p);
      return;
    case PointerAction::Release:
      if (!followed) return;
      // Removed before the test below: with two fingers down, lifting the first queues a Move and
      // lifting the second the Release.
      s.fingers.erase(it);
      Queue(s.fingers.empty() ? PointerAction::Release : PointerAction::Move, p);
      return;
  }
}

void Input::QueueKey(Key key, KeyAction action) { S().queuedKeys.emplace_back(key, action); }
bool Input::GetKeyDown(Key key) { return S().keyDown[Index(key)]; }
bool Input::GetKey(Key key) { return S().keyHeld[Index(key)]; }

bool Input::TouchActive() { return !S().fingers.empty(); }

const std::vector<PointerEvent>& Input::FrameEvents() { return S().frame; }

void Input::BeginFrame() {
  State& s = S();
  s.down = s.up = false;
  s.frame.clear();
  // Hands the queue over and leaves an empty one behind, so each event is applied once.
  s.frame.swap(s.queued);
  for (const PointerEvent& e : s.frame) {
    s.position = e.position;
    switch (e.action) {
      case PointerAction::Press:
        if (!s.held) s.down = true;
        s.held = true;
        break;
      case PointerAction::Move:
        break;
      case PointerAction::Release:
        if (s.held) s.up = true;
        s.held = false;
        break;
    }
  }
  // Only the fresh presses expire with the frame; keyHeld stays until an Up arrives.
  s.keyDown.fill(false);
  for (auto [key, action] : s.queuedKeys) {
    // Every fresh press counts, even one whose release went unseen (the window lost the
    // keyboard meanwhile), so a key can never get stuck; auto-repeat never does.
    if (action == KeyAction::Down) s.keyDown[Index(key)] = true;
    if (action != KeyAction::Repeat) s.keyHeld[Index(key)] = action == KeyAction::Down;
  }
  s.queuedKeys.clear();
}

// The multi-touch setting lives outside State and survives this.
void Input::Reset() { S() = State{}; }

}  // namespace vz
