#pragma once

#include "engine/scene/Component.h"

namespace vz {

/// On every fruit template: what the fruit costs.
class FruitsData : public Component {
  VZ_COMPONENT(FruitsData)
 public:
  /// Price in yuan.
  int score = 1;
};

}  // namespace vz
