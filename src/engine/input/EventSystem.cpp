/*
 * Turns the frame's pointer events into calls on the handler components of scene nodes. Process
 * passes them in order to OnPress, OnMove and OnRelease, which share one State. OnPress picks the
 * press and drag nodes through RaycastTop and HandlerNode, and later events go to those remembered
 * nodes wherever the pointer is. Input::BeginFrame must run first, because it fills the events
 * read here.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {
struct State {
  PointerEventData data;
  // Held as Refs because a node may be destroyed between press and release; it then reads as null
  // and is skipped.
  Ref<Node> press, drag, raw;
  bool held = false;
};
State& S() {
  static State s;
  return s;
}

// The node itself or its nearest ancestor with a shown component of handler type H.
template <class H>
Node* HandlerNode(Node* n) {
  for (; n; n = n->Parent())
    for (auto& c : n->Components())
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return n;
  return nullptr;
}

template <class H, class F>
void Execute(Node* n, F&& call) {
  if (!n) return;
  // Gathered before any call, since a handler may add or destroy components and upset a loop over
  // the node's own list.
  std::vector<Ref<Component>> targets;
  for (auto& c : n->Components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  // Checked again here because an earlier handler may have destroyed or disabled this one.
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

void OnPress(State& s, Vec2 pos) {
  s.data = PointerEventData{};
  s.data.position = s.data.pressPosition = pos;
  s.held = true;
  Node* hit = EventSystem::RaycastTop(pos);
  s.raw = hit;
  Node* down = HandlerNode<IPointerDownHandler>(hit);
  Node* click = HandlerNode<IPointerClickHandler>(hit);
  // A control that handles only clicks still becomes the pressed node, without which OnRelease
  // would never click it.
  Node* press = down ? down : click;
  s.press = press;
  s.drag = HandlerNode<IDragHandler>(hit);
  s.data.rawPointerPress = hit;
  s.data.pointerPress = press;
  s.data.pointerDrag = s.drag.Get();
  s.data.eligibleForClick = true;
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void OnMove(State& s, Vec2 pos) {
  s.data.delta = pos - s.data.position;
  s.data.position = pos;
  if (!s.held) return;
  Node* drag = s.drag.Get();
  if (!drag) return;
  // Measured from where the press began, not from the last event: moves of 6 and then 5 pixels the
  // same way make 11 and start the drag.
  if (!s.data.dragging && Vec2::Distance(pos, s.data.pressPosition) >= EventSystem::kDragThreshold) {
    s.data.dragging = true;
    s.data.pointerDrag = drag;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
    // A drag handled elsewhere takes the touch from the pressed control: no click follows.
    if (Node* press = s.press.Get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
      s.data.eligibleForClick = false;
      s.press = nullptr;
      s.data.pointerPress = nullptr;
    }
  }
  // The move that starts the drag also delivers the first OnDrag. The node is fetched again as the
  // begin handler may have destroyed it.
  if (s.data.dragging)
    if (Node* d = s.drag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void OnRelease(State& s, Vec2 pos) {
  if (!s.held) return;
  s.data.delta = pos - s.data.position;
  s.data.position = pos;
  // Cleared before the handlers run, so CurrentPress already reads null inside them.
  s.held = false;
  Node* press = s.press.Get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
  Node* clickNode = HandlerNode<IPointerClickHandler>(EventSystem::RaycastTop(pos));
  // The release must land on the same click handler as the press: sliding off a button cancels,
  // sliding onto another child of it does not. A drag handled by the pressed node itself leaves
  // the click possible.
  if (press && s.data.eligibleForClick && clickNode == HandlerNode<IPointerClickHandler>(press))
    Execute<IPointerClickHandler>(clickNode, [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
  if (s.data.dragging)
    if (Node* d = s.drag.Get()) Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
  s.press = nullptr;
  s.drag = nullptr;
  s.data.dragging = false;
}
}  // namespace

Node* EventSystem::RaycastTop(Vec2 screen) {
  Node* top = nullptr;
  Renderer::Walk([&](const Renderer::Visit& v) {
    if (!v.raycastable || !v.graphic->raycastTarget) return;
    if (v.clipped &&
        (screen.x < v.clipMin.x || screen.x > v.clipMax.x || screen.y < v.clipMin.y || screen.y > v.clipMax.y))
      return;
    // Later hits replace earlier ones, so the result is the last match in the order Walk visits.
    if (v.graphic->Raycast(screen)) top = v.graphic->GetNode();
  });
  return top;
}

void EventSystem::Process() {
  State& s = S();
  for (const PointerEvent& e : Input::FrameEvents()) {
    switch (e.action) {
      case PointerAction::Press:
        // A second press while one is held is dropped, keeping the first one's nodes.
        if (!s.held) OnPress(s, e.position);
        break;
      case PointerAction::Move:
        OnMove(s, e.position);
        break;
      case PointerAction::Release:
        OnRelease(s, e.position);
        break;
    }
  }
}

Node* EventSystem::CurrentPress() { return S().held ? S().press.Get() : nullptr; }

void EventSystem::Reset() { S() = State{}; }

}  // namespace vz
