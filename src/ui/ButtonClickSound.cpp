/*
 * Subscribes once, at Awake, to the click event of the Button or Toggle on its node and plays a
 * named sound for each click.
 */
#include "ui/ButtonClickSound.h"

#include "audio/AudioManager.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Toggle.h"

namespace vz {

void ButtonClickSound::Awake() {
  if (auto* button = GetNode()->GetComponent<Button>()) {
    button->onClick.AddListener(Bind(this, &ButtonClickSound::PlayClick));
  } else if (auto* toggle = GetNode()->GetComponent<Toggle>()) {
    toggle->onClick.AddListener(Bind(this, &ButtonClickSound::PlayClick));
  } else {
    // A silent control is easy to miss by ear; say which one.
    Log::Warning("ButtonClickSound on " + GetNode()->Name() + " has no button or switch to sound");
  }
}

void ButtonClickSound::PlayClick() {
  // SoundName is read at click time, so a later change counts; without an audio manager the click
  // stays silent.
  if (AudioManager::instance) AudioManager::instance->PlaySound(SoundName);
}

}  // namespace vz
