#include "ui/screens/QuitConfirmView.h"

#include "engine/app/Application.h"
#include "engine/foundation/Log.h"
#include "player/PlayerPrefsManager.h"

namespace vz {

void QuitConfirmView::OnQuitClick() {
  // Kept at once: a phone may not give the game another frame once it is told to end.
  if (!PlayerPrefsManager::SaveNow()) Log::Error("the player record could not be saved as the game ended");
  if (Application* app = Application::Current()) app->Quit(0);
}

}  // namespace vz
