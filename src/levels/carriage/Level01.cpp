/*
 * Runs a timed round in which passengers take turns. Showing the screen resets everything and
 * opens the start tips; closing those sets isOpen, which lets Update advance the clock and poll
 * the passengers' isSucceed flags. The time-out, the third success and a trip (through MarkEnded)
 * all set isCloseView, the latch that keeps the clock and the passengers from raising a second
 * ending. The result view opens later, from the callback handed to the end tips.
 */
#include "levels/carriage/Level01.h"

#include <charconv>
#include <cstdio>

#include "audio/AudioManager.h"
#include "core/TransformExtensions.h"
#include "core/UIHelper.h"
#include "engine/foundation/Time.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Scrollbar.h"
#include "levels/carriage/ZerivTrigger.h"
#include "player/PlayerPrefsManager.h"
#include "ui/FailCallBack.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
void Play(const char* sound) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}
}  // namespace

void Level01::Awake() { Init(); }

void Level01::OnEnable() {
  // A fresh run every time the screen is shown; no pop-in for this screen.
  Init();
  // Comes after Init, which clears isOpen; until CloseTips runs, neither the clock nor the
  // passengers move.
  OpenTips();
  ListenerManager::Add(GEventType::GoldChange, Bind(this, &Level01::RefreshUI));
  RefreshUI();
}

void Level01::OnDisable() {
  LevelView::OnDisable();
  // Remove gets a newly made binding, so it must name the same object and method as the Add in
  // OnEnable.
  ListenerManager::Remove(GEventType::GoldChange, Bind(this, &Level01::RefreshUI));
}

void Level01::Init() {
  for (ZerivTrigger* z : {Zeriv01, Zeriv02, Zeriv03}) {
    if (!z) continue;
    z->isSucceed = false;
    z->GetNode()->SetActive(false);
  }
  if (scrollbar) scrollbar->SetSize(0);
  SetCount(0);
  curTime = 0;
  isOpen = false;
  isCloseView = false;
  // The clock under the start tips reads the full time, not the last run's.
  ShowTimeLeft();
  // Each run starts with fresh markers and a fresh ten-second warning; the start marker
  // is reached at once, as the bar stands at 0.
  UnlightMarkers();
  isyes(0);
  isplaySound = false;
}

void Level01::RefreshUI(const EventData&) {
  const UserData& u = PlayerPrefsManager::userData();
  if (textCoin) textCoin->SetText(UIHelper::NumberText(u.gold));
  if (textPower) textPower->SetText(std::to_string(u.vitality));
}

void Level01::OpenTips() {
  ViewManager::OpenView(
      ViewType::StartTipsView,
      {std::string("目标：让所有人顺利通过车厢"),
       std::string("关卡说明：za在车厢里睡着了，睡姿优美且挡住了车厢通道，需要在适当的时候提醒他礼让行人。"),
       std::any()});
  Invoke(&Level01::CloseTips, 2);
}

void Level01::CloseTips() {
  ViewManager::CloseView(ViewType::StartTipsView, false, true);
  isOpen = true;
}

void Level01::Update() {
  // The clock stops while the player reads the hint: reading it costs no time.
  if (!isOpen || HintShown()) return;
  // The time-out is tested before ZerivControl, so if the time is up and the third passenger has
  // passed by the same Update, the run counts as failed.
  if (curTime < totalTime) {
    ChangeTime();
  } else if (!isCloseView) {
    isCloseView = true;
    ShowEndTipsFailView();
  }
  // Still runs after an ending: a passenger may yet finish and be counted, but isCloseView holds
  // back the success view.
  ZerivControl();
}

void Level01::ChangeTime() {
  curTime += Time::deltaTime;
  ShowTimeLeft();
  float s = curTime / totalTime;
  if (scrollbar) {
    scrollbar->SetSize(s);
    s = scrollbar->size();
  }
  // From here s is the size the bar reports. With totalTime 60, marker 1 lights at 30 seconds
  // (0.5) and marker 2 at about 59.4 (0.99); between 0 and 0.5 nothing changes.
  if (s == 0) {
    isyes(0);
  } else if (s >= 0.5f && s < 0.99f) {
    isyes(1);
  } else if (s >= 0.99f) {
    isyes(2);
  }
  // With totalTime 60 this fires once, on the first tick at or past 50; isplaySound holds it back
  // until Init clears it.
  if (curTime >= totalTime - 10 && !isplaySound) {
    playTime();
    isplaySound = true;
  }
}

void Level01::ShowTimeLeft() {
  // Both times are cut to whole seconds before subtracting: at 0.5 of 60 the text is still 01:00,
  // at 59.9 it is 00:01.
  int left = static_cast<int>(totalTime) - static_cast<int>(curTime);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", left / 60, left % 60);
  if (txtScrollbar) txtScrollbar->SetText(buf);
}

void Level01::playTime() { Play("Sound200410"); }

void Level01::isyes(int i) {
  // An index past the list or an empty slot is ignored, so a template may have fewer markers.
  if (i < 0 || i >= static_cast<int>(scrollbarPoint.size()) || !scrollbarPoint[i]) return;
  if (Node* no = TransformExtensions::GetChildByName(scrollbarPoint[i], "no", true, true)) no->SetActive(false);
  if (Node* can = TransformExtensions::GetChildByName(scrollbarPoint[i], "can", true, true)) can->SetActive(true);
}

void Level01::UnlightMarkers() {
  for (Node* p : scrollbarPoint) {
    if (!p) continue;
    if (Node* no = TransformExtensions::GetChildByName(p, "no", true, true)) no->SetActive(true);
    if (Node* can = TransformExtensions::GetChildByName(p, "can", true, true)) can->SetActive(false);
  }
}

void Level01::SetCount(int n) {
  if (ScuessCount)
    ScuessCount->SetText("<color=red>" + std::to_string(n) + "</color><color=green>/" + std::to_string(3) + "</color>");
}

void Level01::Show(ZerivTrigger* z, bool shown) {
  if (z) z->GetNode()->SetActive(shown);
}

void Level01::ZerivControl() {
  // With one passenger missing the sequence does not run at all, and the clock alone decides.
  if (!Zeriv01 || !Zeriv02 || !Zeriv03) return;
  // A finished passenger must not be shown again: its OnEnable clears isSucceed, and the sequence
  // would fall back to it. The steps below repeat on each Update while their passenger walks,
  // which changes nothing further.
  if (!Zeriv01->isSucceed) Show(Zeriv01, true);
  if (Zeriv01->isSucceed && !Zeriv02->isSucceed) {
    Show(Zeriv01, false);
    Show(Zeriv02, true);
    SetCount(1);
  }
  if (Zeriv02->isSucceed && !Zeriv03->isSucceed) {
    Show(Zeriv02, false);
    Show(Zeriv03, true);
    SetCount(2);
  }
  if (Zeriv03->isSucceed) {
    Show(Zeriv03, false);
    SetCount(3);
    if (!isCloseView) {
      isCloseView = true;
      ShowEndTipsSuccessView();
    }
  }
}

void Level01::ShowEndTipsSuccessView() {
  vz::FailCallBack cb = GuardCallBack(Bind(this, &Level01::SuccessCallBack));
  Play("Sound200411");
  ViewManager::OpenView(ViewType::EndTipsView, {std::string("乘坐公共交通要文明礼让"), true, cb});
}

void Level01::SuccessCallBack() {
  // The win is recorded when this callback runs, not when the third passenger passes.
  RecordWin();
  ViewManager::OpenView(ViewType::GameSuccessView, {});
}

void Level01::ShowEndTipsFailView() {
  vz::FailCallBack cb = GuardCallBack(Bind(this, &Level01::FailCallBack));
  Play("Sound200412");
  ViewManager::OpenView(ViewType::EndTipsView, {std::string("啊，我太困了。"), false, cb});
}

void Level01::FailCallBack() { ViewManager::OpenView(ViewType::GameFailView, {}); }

void Level01::OnFail() {
  // Drops pending delayed calls first, so a repeated call restarts the delay instead of queuing a
  // second fail view.
  CancelInvoke();
  Invoke(&Level01::ShowEndTipsFailView, 1);
}

void Level01::OnCloseClick() {
  ViewManager::CloseView(ViewType::Level01, false, true);
  ViewManager::OpenView(ViewType::MainView, {});
}

}  // namespace vz
