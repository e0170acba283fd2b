#include "ui/screens/GameFailView.h"

#include "audio/AudioManager.h"
#include "player/PlayerPrefsManager.h"
#include "ui/ViewManager.h"
#include "ui/screens/LevelOrder.h"
#include "ui/screens/ResultSceneHooks.h"

namespace vz {

// No pop-in: this screen does not call the base view's shown hook.
void GameFailView::OnEnable() {
  if (AudioManager::instance) AudioManager::instance->PlaySound("Sound200414");
  if (ResultSceneHooks::play && failSpine) ResultSceneHooks::play(failSpine);
}

void GameFailView::OnDisable() {
  if (ResultSceneHooks::stop && failSpine) ResultSceneHooks::stop(failSpine);
}

void GameFailView::OnOpen(const ViewData&) {
  // Opening this screen made the lost level the previous content view.
  ViewType before = ViewManager::PreContentViewType();
  lostLevel_.reset();
  if (IsLevelView(before)) lostLevel_ = before;
}

void GameFailView::OnBtnRetryClick() {
  // The level just lost, which need not be the saved one (a pin opens any level). When
  // it cannot be opened this screen stays and the player is told.
  auto view = lostLevel_ ? lostLevel_ : LevelViewForIndex(PlayerPrefsManager::GetLevel());
  if (!view) {
    ViewManager::OpenView(ViewType::MainView, {});
    return;
  }
  // A level still shown beneath this screen would not be shown anew by the open, and so
  // would not reset: hide it first, so the open restarts it from its beginning.
  if (ViewManager::IsViewOpened(*view)) ViewManager::CloseView(*view, false, false);
  ViewManager::OpenView(*view, {});
}

void GameFailView::OnCloseClick() { ViewManager::OpenView(ViewType::MainView, {}); }

}  // namespace vz
