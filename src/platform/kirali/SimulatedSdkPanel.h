#pragma once
// SimulatedSdkPanel: the developer's buttons over a desktop run as a phone. A small "SDK"
// button opens a menu that asks for adverts as game code would and raises the outside
// events of the simulated SDK (pushes, a web message, real-name and anti-addiction
// notices), so each of the binding's answers can be seen in the window.

#include <string>

#include "engine/scene/Component.h"

namespace vz {

class Node;

class SimulatedSdkPanel : public Component {
  VZ_COMPONENT(SimulatedSdkPanel)
 public:
  /// The menu, hidden until the SDK button opens it.
  Node* menu = nullptr;

  void OnToggleMenu();
  /// One menu entry: "reward", "fullscreen", "push", "click", "web", "realname",
  /// "antiaddiction". Closes the menu, so the answer is in view.
  void Trigger(const std::string& what);

 protected:
  // While shown, the back key closes the open menu before it reaches any screen.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int backOverlay_ = 0;
};

}  // namespace vz
