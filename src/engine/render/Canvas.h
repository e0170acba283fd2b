#pragma once
// Canvas: the root of a UI tree. Its rectangle is the screen in canvas units; the scaler
// decides how canvas units map to pixels: the reference resolution (1080 x 1920) is
// matched on the width (0) or the height (1).

#include "engine/foundation/Math.h"
#include "engine/scene/Component.h"

namespace vz {

class Node;

class Canvas : public Component {
  VZ_COMPONENT(Canvas)
 public:
  /// Canvases draw in ascending order; equal orders in tree order.
  int sortingOrder = 0;

  /// Pixels per canvas unit.
  float ScaleFactor() const { return scaleFactor_; }
  /// Canvas size in canvas units.
  Vec2 Size() const;
  /// Screen pixels (origin bottom-left) to canvas world space (origin at the centre).
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  /// A screen point in the local space of a node under this canvas.
  static bool ScreenPointToLocalPointInRectangle(const Node* rect, Vec2 screen, Vec2& local);
  /// The canvas a node is drawn on, or null.
  static Canvas* Of(const Node* node);

  /// Recomputes the scale and the root rectangle from the screen size.
  void Refresh();

 protected:
  void Awake() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  float scaleFactor_ = 1;
};

class CanvasScaler : public Component {
  VZ_COMPONENT(CanvasScaler)
 public:
  Vec2 referenceResolution{1080, 1920};
  /// 0 matches the width, 1 the height; values between blend logarithmically.
  float matchWidthOrHeight = 0;

  float ScaleFor(Vec2 screen) const;
};

}  // namespace vz
