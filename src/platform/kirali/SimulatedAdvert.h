#pragma once
// SimulatedAdvert: the full-screen advert the simulated SDK plays. A countdown runs at
// the top; when it has run out the close button appears and ends the advert. The "call
// to action" opens nothing: an advert never takes the player out of the game by itself.

#include <functional>

#include "engine/scene/Component.h"

namespace vz {

class Node;
class Text;

class SimulatedAdvert : public Component {
  VZ_COMPONENT(SimulatedAdvert)
 public:
  /// Seconds left, or what the close button says once they are over.
  Text* countdownLabel = nullptr;
  /// What the player gets for watching (rewarded) or that the advert can be skipped.
  Text* rewardLabel = nullptr;
  /// Hidden until the countdown is over.
  Node* closeButton = nullptr;

  /// Starts the countdown of `seconds`; `onClose` runs when the player closes the advert.
  void Begin(bool reward, float seconds, std::function<void()> onClose);
  /// The close button.
  void OnCloseClick();
  /// The advert's own button.
  void OnActionClick();
  bool CanClose() const { return left_ <= 0; }

 protected:
  void Update() override;
  // Over every screen while shown: the back key presses its close button once that shows,
  // and does nothing before (an advert cannot be skipped by the key either).
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  bool reward_ = true;
  float left_ = 5;
  int shownSeconds_ = -1;
  std::function<void()> onClose_;
  int backOverlay_ = 0;
};

}  // namespace vz
