/*
 * Fits a canvas's root node to the screen and converts points between pixels and canvas space.
 * Refresh stores the scale and writes the root rectangle; both conversions read the two, so they
 * reflect the screen size as of the last Refresh.
 */
#include "engine/render/Canvas.h"

#include <cmath>

#include "engine/foundation/AppSettings.h"
#include "engine/scene/Node.h"

namespace vz {

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  // Blending exponents keeps doubling and halving symmetric: a 2160 x 1920 screen against 1080 x
  // 1920 gives lw = 1, lh = 0, so 2 at match 0, about 1.41 at 0.5 and 1 at match 1.
  return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}

void Canvas::Refresh() {
  Node* n = GetNode();
  Vec2 screen = AppSettings::screenSize;
  auto* scaler = n->GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFor(screen) : 1.0f;
  RectData& r = n->Rect();
  r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = {0, 0};
  // Size() reads this back, so Size() times the scale is the screen again, which the conversions
  // rely on.
  r.sizeDelta = screen / scaleFactor_;
  n->SetLocalScale({1, 1, 1});
  n->SetLocalEulerAngles({0, 0, 0});
}

Vec2 Canvas::Size() const { return GetNode()->SizeDelta(); }

Vec2 Canvas::ScreenToWorld(Vec2 screen) const { return screen / scaleFactor_ - Size() * 0.5f; }

Vec2 Canvas::WorldToScreen(Vec2 world) const { return (world + Size() * 0.5f) * scaleFactor_; }

Canvas* Canvas::Of(const Node* node) {
  Canvas* found = nullptr;
  for (const Node* n = node; n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>()) found = c;  // the outermost canvas decides the mapping
  return found;
}

bool Canvas::ScreenPointToLocalPointInRectangle(const Node* rect, Vec2 screen, Vec2& local) {
  Canvas* canvas = Of(rect);
  if (!canvas) return false;
  Vec2 world = canvas->ScreenToWorld(screen);
  // World space is the canvas root's space: its own transform is kept at identity.
  local = rect->WorldToLocal().MultiplyPoint(Vec3{world.x, world.y, 0}).xy();
  return true;
}

}  // namespace vz
