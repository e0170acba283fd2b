#pragma once
// UI pointer events: each press is ray cast to the top-most graphic that catches
// touches; the handlers are found on that node or the nearest ancestor that has them.
// Press, release, click, begin-drag, drag and end-drag, for the one pointer.

#include "engine/foundation/Math.h"
#include "engine/foundation/Object.h"

namespace vz {

class Node;

struct PointerEventData {
  Vec2 position;                    ///< screen pixels, origin bottom-left
  Vec2 pressPosition;               ///< where the press began
  Vec2 delta;                       ///< movement since the last event, pixels
  Node* pointerPress = nullptr;     ///< node whose handler got the press
  Node* pointerDrag = nullptr;      ///< node whose handler gets the drag
  Node* rawPointerPress = nullptr;  ///< the node the press hit
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

class EventSystem {
 public:
  /// Pixels the pointer must travel before a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;

  /// Turns this frame's pointer events into UI events. Called once per frame.
  static void Process();
  /// The top-most node under a screen point whose graphic catches touches, or null.
  static Node* RaycastTop(Vec2 screenPoint);
  /// The node whose handler has the press, while the pointer is held.
  static Node* CurrentPress();
  static void Reset();
};

}  // namespace vz
