#include "ui/screens/GameResultViews.h"

#include "audio/AudioManager.h"
#include "player/PlayerPrefsManager.h"
#include "ui/ViewManager.h"
#include "ui/screens/LevelOrder.h"

namespace vz {

// No pop-in: these screens do not call the base view's shown hook.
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

void GameFailView::OnEnable() {
  if (AudioManager::instance) AudioManager::instance->PlaySound("Sound200414");
  if (ResultSceneHooks::play && failSpine) ResultSceneHooks::play(failSpine);
}

void GameFailView::OnDisable() {
  if (ResultSceneHooks::stop && failSpine) ResultSceneHooks::stop(failSpine);
}

void GameFailView::OnBtnRetryClick() {
  Close(false);
  auto view = LevelViewForIndex(PlayerPrefsManager::GetLevel());
  if (!view) return;
  // A level still shown beneath this screen would not be shown anew by the open, and so
  // would not reset: hide it first, so the open restarts it from its beginning.
  if (ViewManager::IsViewOpened(*view)) ViewManager::CloseView(*view, false, false);
  ViewManager::OpenView(*view, {});
}

void GameFailView::OnCloseClick() { ViewManager::OpenView(ViewType::MainView, {}); }

}  // namespace vz
