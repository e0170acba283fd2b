#pragma once

#include <optional>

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
  void OnOpen(const ViewData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The level this screen followed; retry opens it again.
  std::optional<ViewType> lostLevel_;
};

}  // namespace vz
