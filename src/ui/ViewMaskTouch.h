#pragma once

#include "engine/input/EventSystem.h"
#include "engine/scene/Component.h"
#include "ui/ViewType.h"

namespace vz {

/// On the window mask: a tap closes the top-most shown view of its layer.
class ViewMaskTouch : public Component, public IPointerClickHandler {
  VZ_COMPONENT(ViewMaskTouch)
 public:
  ViewLayer viewLayer = ViewLayer::Window;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace vz
