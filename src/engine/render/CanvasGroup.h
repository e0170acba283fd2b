#pragma once

#include "engine/scene/Component.h"

namespace vz {

/// Fades a whole subtree and decides whether it catches touches.
class CanvasGroup : public Component {
  VZ_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

/// Clips the drawing and the touches of its subtree to its node's rectangle.
class RectMask2D : public Component {
  VZ_COMPONENT(RectMask2D)
};

}  // namespace vz
