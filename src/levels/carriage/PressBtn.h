#pragma once
// The wake button: held, Vazurur is awake and the passengers can pass; released, he
// falls asleep again across the aisle.

#include "engine/foundation/Object.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Component.h"

namespace vz {

class AudioSource;
class SpineHelper;

class PressBtn : public Component, public IPointerDownHandler, public IPointerUpHandler {
  VZ_COMPONENT(PressBtn)
 public:
  SpineHelper* openAnimation = nullptr;
  Node* btn_show = nullptr;
  Node* btn_gray = nullptr;
  Ref<AudioSource> audio;
  /// The wake button is held (shared by every passenger).
  static inline bool isPress = false;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void OnEnable() override { Init(); }
  void OnDisable() override;

 private:
  void Init();
  void PauseAudio();
};

}  // namespace vz
