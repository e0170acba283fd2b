/*
 * Feeds the fruit screen's displays and handles its exits. Awake publishes the screen and fills
 * the coin and power texts, then Start opens the tips, whose callback lets input begin half a
 * second later. From then on the price, mood and result setters are called from outside.
 * SetCurFruitsPrice only stores a goal for the slider, which Update moves towards frame by frame.
 * ToResult keeps the outcome that ToNextLevel reads later, and both exits share one flag so that
 * the screen is left once.
 */
#include "levels/fruits/FruitsGameView.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "core/TransformExtensions.h"
#include "core/UIHelper.h"
#include "engine/foundation/Time.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Slider.h"
#include "levels/SpineHelper.h"
#include "player/PlayerPrefsManager.h"
#include "ui/FailCallBack.h"
#include "ui/ViewManager.h"

namespace vz {

void FruitsGameView::Awake() {
  instance = this;
  RefreshUI();
  if (resultWindow) resultWindow->SetActive(false);
  if (bossSpine)
    if (Node* f = TransformExtensions::GetChildByName(bossSpine->GetNode(), kFlourishName, true, true))
      f->SetActive(false);
}

void FruitsGameView::Start() {
  if (bossSpine) bossSpine->PlayAnim(0, "animation01", true);
  FailCallBack cb = GuardCallBack([this] { Invoke(&FruitsGameView::OpenLater, 0.5f); });
  ViewManager::OpenView(
      ViewType::StartTipsView,
      {std::string("获得超过10元钱的水果"),
       std::string("吃货界的“建筑学大师”za又要大显神通了，看看能把水果叠多高。 ”，za学的会吗？"), cb});
  ListenerManager::Add(GEventType::GoldChange, Bind(this, &FruitsGameView::RefreshUI));
}

void FruitsGameView::OnDisable() {
  LevelView::OnDisable();
  ListenerManager::Remove(GEventType::GoldChange, Bind(this, &FruitsGameView::RefreshUI));
}

void FruitsGameView::OnDestroy() {
  // A newer screen may already have put itself here in its own Awake, and that pointer must
  // survive this one's destruction.
  if (instance == this) instance = nullptr;
}

void FruitsGameView::OpenLater() { IsOpenEnd = true; }

void FruitsGameView::RefreshUI(const EventData&) {
  const UserData& u = PlayerPrefsManager::userData();
  if (textCoin) textCoin->SetText(UIHelper::NumberText(u.gold));
  if (textPower) textPower->SetText(std::to_string(u.vitality));
}

void FruitsGameView::Update() {
  if (!slider) return;
  // The slider closes a share of the gap that grows with frame time: a 0.02 s frame covers 20 %.
  // The cap at 1 makes frames of 0.1 s or longer land on the target instead of overshooting it.
  float k = std::min(1.0f, Time::deltaTime * 10);
  float v = slider->value();
  slider->SetValueWithoutNotify(v + (targetValue - v) * k);
}

void FruitsGameView::SetCurFruitsPrice(int curPrice, int maxPrice) {
  std::string cur = std::to_string(curPrice), max = std::to_string(maxPrice);
  if (curFruitsPrice) {
    if (curPrice < maxPrice) {
      curFruitsPrice->SetText("水果价格 <color=red>" + cur + "</color><color=#00ff00>/" + max + "</color> 元");
    } else {
      curFruitsPrice->SetText("水果价格 <color=#00ff00>" + cur + "</color><color=#00ff00>/" + max + "</color> 元");
    }
  }
  // A target of 0 is met by any total (no division by zero).
  targetValue =
      maxPrice > 0 ? static_cast<float>(curPrice) / static_cast<float>(maxPrice) : (curPrice >= maxPrice ? 1.0f : 0.0f);
}

void FruitsGameView::SetBossAnimation(int index) {
  if (!bossSpine) return;
  // The prefix already holds the zero, so index 2 gives animation02.
  std::string name = "animation0" + std::to_string(index);
  if (bossSpine->CurStateName() != name) bossSpine->PlayAnim(0, name, true, true);
}

void FruitsGameView::PassAnimation() {
  if (!bossSpine) return;
  Node* f = TransformExtensions::GetChildByName(bossSpine->GetNode(), kFlourishName, true, true);
  if (!f) return;
  f->SetActive(true);
  // Starting from nothing makes the flourish grow to full size in 0.2 s, again on a repeated call.
  f->SetLocalScale({0, 0, 0});
  Tween::Scale(f, 1.0f, 0.2f);
}

void FruitsGameView::ToResult(int curPrice, bool win) {
  if (resultWindow) resultWindow->SetActive(true);
  if (resultFruitsPrice) resultFruitsPrice->SetText(std::to_string(curPrice));
  if (infoText) infoText->SetText(win ? "建筑学大师就是我" : "都是亏本卖给你的呀!");
  if (buttonText) buttonText->SetText(win ? "好 耶" : "亏大了");
  if (winIcon) winIcon->SetActive(win);
  if (lostIcon) lostIcon->SetActive(!win);
  isWin = win;
  if (AudioManager::instance) AudioManager::instance->PlaySound(win ? "Sound200411" : "Sound200412");
}

bool FruitsGameView::ResultShown() const { return resultWindow && resultWindow->ActiveSelf(); }

void FruitsGameView::ToNextLevel() {
  // A second tap while the screen closes must not advance the level again.
  if (leaving_) return;
  // Set before any screen opens, so a call arriving during that work already returns early.
  leaving_ = true;
  if (isWin) {
    RecordWin();
    ViewManager::OpenView(ViewType::GameSuccessView, {});
  } else {
    ViewManager::OpenView(ViewType::GameFailView, {});
  }
  Close(true);
}

void FruitsGameView::BackToMainView() {
  if (leaving_) return;
  leaving_ = true;
  ViewManager::OpenView(ViewType::MainView, {});
  Close(true);
}

}  // namespace vz
