#include "levels/carriage/PressBtn.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "levels/SpineHelper.h"

namespace vz {

void PressBtn::Init() {
  isPress = false;
  if (AudioManager* am = AudioManager::instance) {
    am->PlaySound("Sound200401");
    audio = am->curAudio;
    if (AudioSource* s = audio.Get()) s->SetLoop(true);
  }
  if (openAnimation) openAnimation->PlayAnim(0, "map1lanidle", true);
  if (btn_show) btn_show->SetActive(true);
  if (btn_gray) btn_gray->SetActive(false);
}

void PressBtn::OnPointerDown(PointerEventData&) {
  isPress = true;
  PauseAudio();
  if (AudioManager::instance) AudioManager::instance->PlaySound("Sound200402");
  if (openAnimation) openAnimation->PlayAnim(0, "map1lanbeida", false);
  if (btn_show) btn_show->SetActive(false);
  if (btn_gray) btn_gray->SetActive(true);
}

void PressBtn::OnPointerUp(PointerEventData&) { Init(); }

void PressBtn::OnDisable() {
  PauseAudio();
  // A hidden button is not held: passengers of the next run must not walk on its word.
  isPress = false;
}

void PressBtn::PauseAudio() {
  // The pool reuses a paused source for other sounds; pause ours once and let it go.
  if (AudioSource* s = audio.Get()) s->Pause();
  audio = nullptr;
}

}  // namespace vz
