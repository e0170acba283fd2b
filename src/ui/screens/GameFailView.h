#pragma once

#include "ui/BaseView.h"

namespace vz {

/// After a lost level: try the same level again, or back to the map.
class GameFailView : public BaseView {
  VZ_COMPONENT(GameFailView)
 public:
  Node* failSpine = nullptr;

  void OnBtnRetryClick();
  void OnCloseClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vz
