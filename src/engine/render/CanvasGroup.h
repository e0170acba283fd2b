#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"

namespace vz {

/// Fades a whole subtree and decides whether it catches touches.
class CanvasGroup : public Component {
  VZ_COMPONENT(CanvasGroup)
 public:
  CanvasGroup() { Live().push_back(this); }
  CanvasGroup(const CanvasGroup& other)
      : Component(other), alpha(other.alpha), blocksRaycasts(other.blocksRaycasts), interactable(other.interactable) {
    Live().push_back(this);
  }
  CanvasGroup& operator=(const CanvasGroup&) = delete;
  ~CanvasGroup() override { std::erase(Live(), this); }

  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;

  /// False when no group anywhere holds its subtree back from touches: then no control
  /// needs to look for one above it (they ask every frame).
  static bool AnyNotInteractable() {
    return std::any_of(Live().begin(), Live().end(), [](const CanvasGroup* g) { return !g->interactable; });
  }

 private:
  static std::vector<CanvasGroup*>& Live() {
    // Never freed: a group left in some node when the program ends still takes itself off.
    static auto* live = new std::vector<CanvasGroup*>;
    return *live;
  }
};

/// Clips the drawing and the touches of its subtree to its node's rectangle.
class RectMask2D : public Component {
  VZ_COMPONENT(RectMask2D)
};

}  // namespace vz
