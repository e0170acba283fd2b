#pragma once
// ContentSizeFitter: sizes its own node to its content: a label's or picture's preferred
// size, or what its layout group needs. Each axis is left alone (Unconstrained) or set to
// the minimum or the preferred size.

#include <cstdint>

#include "engine/scene/Component.h"

namespace vz {

class ContentSizeFitter : public Component {
  VZ_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// The size the node gets along an axis (0 width, 1 height), canvas units; its current
  /// size when that axis is unconstrained.
  float TargetSize(int axis) const;
  /// Fits the one axis; the layout rebuild calls these, widths first.
  void SetLayoutHorizontal();
  void SetLayoutVertical();
  /// Fits at once (for code that reads the size in the same frame).
  void Rebuild();

 protected:
  void LateUpdate() override;

 private:
  // What the last pass left; the next frame lays out only when something moved.
  uint64_t layoutFingerprint_ = 0;
};

}  // namespace vz
