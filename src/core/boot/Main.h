#pragma once
// Main: the boot component of the first scene. On its first frame it fixes the frame rate
// and the touch mode, starts loading every configuration table and initialises the
// platform services; once the tables are in it reads the saved record, loads the main
// canvas and opens the loading screen.

#include "engine/scene/Component.h"

namespace vz {

class Node;

class Main : public Component {
  VZ_COMPONENT(Main)
 public:
  static inline Main* instance = nullptr;
  /// Set once the boot has begun; a second boot component stays idle.
  static inline bool IsInit = false;
  /// The instantiated main canvas.
  Node* canvas = nullptr;

  /// Called once, from the scheduler pass in which the last table has loaded.
  void InitCfgCallback();
  /// Clears the process-wide boot state. Test harness only.
  static void ResetForTests();

 protected:
  void Start() override;

 private:
  void LoadCanvas();
};

}  // namespace vz
