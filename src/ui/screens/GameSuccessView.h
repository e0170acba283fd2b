#pragma once

#include "engine/foundation/Object.h"
#include "ui/BaseView.h"

namespace vz {

/// After a won level: on to the next level or back to the map, 100 gold either way.
class GameSuccessView : public BaseView {
  VZ_COMPONENT(GameSuccessView)
 public:
  /// The success scene; plays its animation once when the screen is shown.
  Node* succSpine = nullptr;

  void OnBtnNextClick();
  void OnBtnBackClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The win's gold, granted once however often the buttons are tapped.
  void GrantGold();
  bool goldGranted_ = false;
  Ref<Node> confetti_[2];  ///< the two cannons of this showing, gone with it
};

}  // namespace vz
