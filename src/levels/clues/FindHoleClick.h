#pragma once
// On the meeting-room picture: a press outside every clue spot drops the tap marker under
// the finger and clears the selection.

#include "core/ListenerManager.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Component.h"

namespace vz {

class Image;

class FindHoleClick : public Component, public IPointerDownHandler, public IPointerUpHandler {
  VZ_COMPONENT(FindHoleClick)
 public:
  /// The tap marker.
  Image* image = nullptr;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HideMarker(const EventData& data = {});
};

}  // namespace vz
