#pragma once

#include "ui/BaseView.h"

namespace vz {

/// The role screen: Vazurur and a way back to the map.
class RoleMapView : public BaseView {
  VZ_COMPONENT(RoleMapView)
 public:
  void OnCloseClick();
};

}  // namespace vz
