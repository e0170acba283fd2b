/*
 * Runs the screen around the peeping game: it resets the scene on every showing, displays gold and
 * vitality, opens the start tips and turns one answer into a win or a loss. Either answer must
 * first claim the showing through TakeAnswer, then opens EndTipsView with a callback that closes
 * this screen and opens the success or fail view. LongPressBtn claims through the same method, so
 * whichever answer comes first counts.
 */
#include "levels/peeping/Level02View.h"

#include <string>

#include "audio/AudioManager.h"
#include "core/UIHelper.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "player/PlayerPrefsManager.h"
#include "ui/FailCallBack.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
void Play(const char* sound) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}
void Show(Node* n, bool shown) {
  if (n) n->SetActive(shown);
}
}  // namespace

void Level02View::Awake() {
  if (targetImage) originPos = targetImage->LocalPosition();
  if (imageFace) originFacePos = imageFace->LocalPosition();
}

void Level02View::OnEnable() {
  BaseView::OnEnable();
  answered_ = false;
  Show(part1, true);
  Show(part2, false);
  Show(imageleft, true);
  Show(imageLeftUper, false);
  if (targetImage) targetImage->SetLocalPosition(originPos);
  if (imageFace) imageFace->SetLocalPosition(originFacePos);
  // The event only reports later changes, so RefreshUI is also called directly to fill in the
  // current values.
  ListenerManager::Add(GEventType::GoldChange, Bind(this, &Level02View::RefreshUI));
  RefreshUI();
  ViewManager::OpenView(
      ViewType::StartTipsView,
      {std::string("目标：偷看小紫的屏幕不被发现"),
       std::string("关卡说明：化身窥屏狂魔，看看小紫在聊些什么，注意不要被小紫抓到破绽。"), std::any()});
}

void Level02View::OnDisable() {
  LevelView::OnDisable();
  // Must name the same event, object and method as the Add in OnEnable, since the binding is built
  // afresh here.
  ListenerManager::Remove(GEventType::GoldChange, Bind(this, &Level02View::RefreshUI));
}

void Level02View::RefreshUI(const EventData&) {
  const UserData& u = PlayerPrefsManager::userData();
  if (textCoin) textCoin->SetText(UIHelper::NumberText(u.gold));
  if (textPower) textPower->SetText(std::to_string(u.vitality));
}

bool Level02View::TakeAnswer() {
  // One answer per showing: a second tap, or the other answer after the first, counts for nothing.
  if (answered_) return false;
  // Stays set until the next OnEnable, so the waits and tips that follow an answer cannot start a
  // second outcome.
  answered_ = true;
  return true;
}

void Level02View::OnBtnAClick() {
  if (!TakeAnswer()) return;
  vz::FailCallBack cb = GuardCallBack(Bind(this, &Level02View::SuccessCallBack));
  Play("Sound200411");
  ViewManager::OpenView(ViewType::EndTipsView, {std::string("嘿嘿，想套路我"), true, cb});
}

void Level02View::SuccessCallBack() {
  // The win is recorded only when the end tips call back, not at the tap on answer A.
  RecordWin();
  Close(false);
  ViewManager::OpenView(ViewType::GameSuccessView, {});
}

void Level02View::OnBtnBClick() {
  if (!TakeAnswer()) return;
  if (xiaohongSpine && xiaohongSpine->AnimationState())
    xiaohongSpine->AnimationState()->SetAnimation(0, "map2end", false);
  // Leaves 1.5 seconds for "map2end" before the tips cover it. The loss goes ahead even when the
  // skeleton is missing.
  Invoke(&Level02View::ShowFailView, 1.5f);
}

void Level02View::ShowFailView() {
  vz::FailCallBack cb = GuardCallBack(Bind(this, &Level02View::FailCallBack));
  Play("Sound200412");
  ViewManager::OpenView(ViewType::EndTipsView, {std::string("啊，大意了！"), false, cb});
}

void Level02View::FailCallBack() {
  Close(false);
  ViewManager::OpenView(ViewType::GameFailView, {});
}

void Level02View::OnCloseClick() {
  Close(false);
  ViewManager::OpenView(ViewType::MainView, {});
}

}  // namespace vz
