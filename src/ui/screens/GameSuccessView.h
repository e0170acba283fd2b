#pragma once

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
};

}  // namespace vz
