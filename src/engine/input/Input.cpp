#include "engine/input/Input.h"

namespace vz {
namespace {
struct State {
  std::vector<PointerEvent> queued;
  std::vector<PointerEvent> frame;
  bool held = false, down = false, up = false;
  Vec2 position;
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

const std::vector<PointerEvent>& Input::FrameEvents() { return S().frame; }

void Input::BeginFrame() {
  State& s = S();
  s.down = s.up = false;
  s.frame.clear();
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
}

void Input::Reset() { S() = State{}; }

}  // namespace vz
