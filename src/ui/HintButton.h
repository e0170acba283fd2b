#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace vz {

/// A level's hint button: opens the hint panel with the hint its template gives.
class HintButton : public Component {
  VZ_COMPONENT(HintButton)
 public:
  /// What the panel says; each level's template carries its own.
  std::string hint;

  void ShowHint();
};

}  // namespace vz
