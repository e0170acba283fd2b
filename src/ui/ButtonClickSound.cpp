#include "ui/ButtonClickSound.h"

#include "audio/AudioManager.h"
#include "engine/widgets/Button.h"
#include "engine/scene/Node.h"

namespace vz {

void ButtonClickSound::Awake() {
  if (auto* button = GetNode()->GetComponent<Button>()) button->onClick.AddListener(Bind(this, &ButtonClickSound::PlayClick));
}

void ButtonClickSound::PlayClick() {
  if (AudioManager::instance) AudioManager::instance->PlaySound(SoundName);
}

}  // namespace vz
