#include "ui/screens/GameSuccessView.h"

#include "audio/AudioManager.h"
#include "player/PlayerPrefsManager.h"
#include "ui/ViewManager.h"
#include "ui/screens/LevelOrder.h"
#include "ui/screens/ResultSceneHooks.h"

namespace vz {

// No pop-in: this screen does not call the base view's shown hook.
void GameSuccessView::OnEnable() {
  if (AudioManager::instance) AudioManager::instance->PlaySound("Sound200413");
  if (ResultSceneHooks::play && succSpine) ResultSceneHooks::play(succSpine);
}

void GameSuccessView::OnDisable() {
  if (ResultSceneHooks::stop && succSpine) ResultSceneHooks::stop(succSpine);
}

void GameSuccessView::OnBtnNextClick() {
  PlayerPrefsManager::AddGold(100, "");
  if (auto view = LevelViewForIndex(PlayerPrefsManager::GetLevel())) ViewManager::OpenView(*view, {});
}

void GameSuccessView::OnBtnBackClick() {
  PlayerPrefsManager::AddGold(100, "");
  ViewManager::OpenView(ViewType::MainView, {});
}

}  // namespace vz
