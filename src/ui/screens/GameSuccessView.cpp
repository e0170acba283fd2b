#include "ui/screens/GameSuccessView.h"

#include "audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "graphics/ConfettiBurst.h"
#include "player/PlayerPrefsManager.h"
#include "ui/ViewManager.h"
#include "ui/screens/LevelOrder.h"
#include "ui/screens/ResultSceneHooks.h"

namespace vz {
namespace {
// Two confetti cannons below the screen's sides, aimed up and across, so the strips rain
// over the whole screen and clear of the hero's face.
constexpr Vec2 kCannon{620, -420};
constexpr float kCannonAim = 68;  // degrees above the horizontal
}  // namespace

// No pop-in: this screen does not call the base view's shown hook.
void GameSuccessView::OnEnable() {
  goldGranted_ = false;  // each showing follows one win
  if (AudioManager::instance) AudioManager::instance->PlaySound("Sound200413");
  if (ResultSceneHooks::play && succSpine) ResultSceneHooks::play(succSpine);
  confetti_[0] = ConfettiBurst::Spawn(GetNode(), {-kCannon.x, kCannon.y}, kCannonAim);
  confetti_[1] = ConfettiBurst::Spawn(GetNode(), kCannon, 180 - kCannonAim);
}

void GameSuccessView::OnDisable() {
  if (ResultSceneHooks::stop && succSpine) ResultSceneHooks::stop(succSpine);
  for (Ref<Node>& cannon : confetti_)
    if (Node* n = cannon.Get()) Node::Destroy(n);
}

void GameSuccessView::GrantGold() {
  if (goldGranted_) return;
  goldGranted_ = true;
  PlayerPrefsManager::AddGold(100, "");
}

void GameSuccessView::OnBtnNextClick() {
  GrantGold();
  // After the last level there is no next one: the map.
  auto view = LevelViewForIndex(PlayerPrefsManager::GetLevel());
  ViewManager::OpenView(view ? *view : ViewType::MainView, {});
}

void GameSuccessView::OnBtnBackClick() {
  GrantGold();
  ViewManager::OpenView(ViewType::MainView, {});
}

}  // namespace vz
