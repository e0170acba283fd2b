#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace vz {

/// Plays a sound whenever the button, or else the switch, on the same node is clicked.
class ButtonClickSound : public Component {
  VZ_COMPONENT(ButtonClickSound)
 public:
  std::string SoundName = "ui";

 protected:
  void Awake() override;

 private:
  void PlayClick();
};

}  // namespace vz
