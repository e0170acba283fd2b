/*
 * Ties callbacks and pending work to one showing of a level, using a run number that Guard copies
 * and OnDisable raises.
 */
#include "levels/LevelView.h"

#include "engine/foundation/Object.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "player/PlayerPrefsManager.h"
#include "ui/ViewManager.h"
#include "ui/screens/LevelOrder.h"

namespace vz {

Action LevelView::Guard(Action action) {
  Ref<LevelView> self(this);
  // Copied now: a callback made in run 1 stays dead once hiding moves runId_ to 2, even if the
  // level shows again.
  const uint32_t run = runId_;
  return [self, run, action] {
    // Reads null once the view is destroyed, so it is tested before any member.
    LevelView* v = self.Get();
    if (v && v->IsCurrentRun(run) && action) action();
  };
}

void LevelView::RecordWin() {
  PlayerPrefsManager::AddLevel();
  PlayerPrefsManager::FinishLevel(MapPlaceOfView(viewType));
}

bool LevelView::HintShown() { return ViewManager::IsViewOpened(ViewType::HintView); }

void LevelView::OnDisable() {
  // The run is over first, so callbacks fired by what is torn down below do nothing.
  ++runId_;
  Component::CancelInvokesUnder(GetNode());
  TweenManager::KillAllUnder(GetNode());
  for (ViewType tips : {ViewType::StartTipsView, ViewType::EndTipsView, ViewType::HintView})
    if (ViewManager::IsViewOpened(tips)) ViewManager::CloseView(tips, false, true);
}

}  // namespace vz
