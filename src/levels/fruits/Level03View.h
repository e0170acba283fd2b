#pragma once
// Level03View: the fruit game's intro. A short skeletal animation plays once, the screen
// fades to white and the fruit game screen opens; its play field closes this screen and
// fades its own white mask out, which completes the flash between the two.

#include <string>

#include "levels/LevelView.h"

namespace vz {

class Image;
class SpineHelper;

class Level03View : public LevelView {
  VZ_COMPONENT(Level03View)
 public:
  /// The intro has finished and the fruit game was asked for.
  bool FruitsGameRequested() const { return requested_; }
  /// The intro has no close button: back leaves it for the map, and the next visit plays
  /// it from the start.
  bool OnBackKey() override;

 protected:
  void Start() override;

 private:
  void OpenFinish(const std::string& name);
  void ToFruitsGame();

  Image* screenMask = nullptr;
  SpineHelper* openAnimation = nullptr;
  bool requested_ = false;
};

}  // namespace vz
