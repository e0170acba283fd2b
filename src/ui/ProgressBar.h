#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace vz {

class Image;
class Node;

enum class ProgressBarMode { HORIZONTAL = 0, VERTICAL = 1, FILLED = 2, NODES = 3 };

/// Shows a progress value as a bar length, a fill amount or a row of segments.
class ProgressBar : public Component {
  VZ_COMPONENT(ProgressBar)
 public:
  Image* barImage = nullptr;
  ProgressBarMode mode = ProgressBarMode::FILLED;
  /// Full length in UI units for the two length modes.
  float totalLength = 100;
  std::vector<Node*> nodeList;

  float progress() const { return _progress; }
  /// Stores the value, anything above 1 as 1 (there is no lower bound), and redraws.
  void SetProgress(float value);

 private:
  void Redraw();
  float _progress = 0;
};

}  // namespace vz
