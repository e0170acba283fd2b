/*
 * Runs the overtime chat as timed steps, in which a boss message schedules the next reply choice
 * and a reply schedules the next boss message. Closing the start panel, by a tap or through the
 * tips' callback, sets it going once. Reply A moves on through four turns, with a sticker between
 * the third and fourth, and the last A wins; reply B goes to the losing end in any turn. The base
 * class's index links the steps: ShowChooseView derives the next turn from it, and the reply
 * handlers use it to pick the answer.
 */
#include "levels/overtime/Level05View.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "player/PlayerPrefsManager.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
// The level's words other than the bubbles (those are in its template).
const char* const kTipsGoal = "拒绝不合理的加班要求";
const char* const kTipsDesc = "关卡说明：难的周末可以放松一下，老板居然要我加班？！";
struct Captions {
  const char* a;
  const char* b;
};
// By the turn being offered, 1 to 4.
const Captions kTurns[] = {
    {"没空！", "好啊，我正好没什么事"},
    {"有加班费吗？", "好的，放心吧"},
    {"加班费和午餐不冲突啊！", "谢谢老板"},
    {"周一", "10点前到"},
};
const char* const kWinEnding = "不给钱还想让我加班";
const char* const kLoseEnding = "说好要拒绝加班的呢";

const std::string kBossSound = "Sound200301";
const std::string kSendSound = "Sound200303";
const float kScrollDelay = 0.3f;
const float kStartSlideSeconds = 1;
}  // namespace

void Level05View::Awake() {
  ChatView::Awake();
  // Remembers the resting place before any slide moves the panel; OnEnable puts it back there.
  if (startTf) startTfRestX_ = startTf->LocalPosition().x;
}

void Level05View::OnEnable() {
  // A fresh conversation every time the screen is shown, the start panel back in its place.
  ResetChat();
  if (startTips) startTips->SetActive(true);
  if (endTips) endTips->SetActive(false);
  if (startTf) {
    Vec3 p = startTf->LocalPosition();
    startTf->SetLocalPosition({startTfRestX_, p.y, p.z});
  }
  isStartClosed = false;
  if (bikongSpine) bikongSpine->Initialize(true);
  ViewManager::OpenView(ViewType::StartTipsView, {std::string(kTipsGoal), std::string(kTipsDesc),
                                                  GuardCallBack(Bind(this, &Level05View::CloseStartTips))});
}

void Level05View::OnDisable() {
  ChatView::OnDisable();
  // Stops a sticker reaction still playing when the screen is hidden; the animation state can be
  // null, so it is checked first.
  if (bikongSpine && bikongSpine->AnimationState()) bikongSpine->AnimationState()->ClearTracks();
}

void Level05View::CloseStartTips() {
  if (!isStartClosed) OnStartTipsClick();
}

void Level05View::OnStartTipsClick() {
  if (isStartClosed) return;  // the tips closing after a tap on the panel starts nothing more
  isStartClosed = true;
  if (startTips) startTips->SetActive(false);
  if (startTf) {
    // Off the left edge of the screen, whatever its width.
    float width = startTf->Parent() ? startTf->Parent()->RectSize().x : 1080;
    // The panel travels its parent's width plus its own: resting at 0 with both 1080 wide, it ends
    // at -2160.
    Tween::LocalMoveX(startTf, startTfRestX_ - width - startTf->RectSize().x, kStartSlideSeconds);
  }
  // The chat does not wait for the slide, which goes on for its one second meanwhile.
  ShowBossTalk();
}

void Level05View::ShowBossTalk() {
  ShowMessage(0, kBossSound);
  Invoke(&Level05View::ShowChooseView, interval);
}

void Level05View::ShowChooseView() {
  // Here index still holds the last turn answered, so after turn 1 this gives 2 and the second
  // pair is offered. The range check keeps a fifth turn from reading past the table.
  int turn = index + 1;
  if (turn < 1 || turn > 4) return;
  OfferChoose(kTurns[turn - 1].a, kTurns[turn - 1].b);
}

void Level05View::OnChooseAClick() {
  if (!TakeChoose()) return;
  Play(kSendSound);
  // By now index is the turn just answered, one more than its place in kTurns. Turn 3 takes the
  // long way round: ShowBossTalk4, ShowBossEmo4 and the sticker come before turn 4 is offered.
  switch (index) {
    case 1:
      ShowMessage(1, "");
      Invoke(&Level05View::ShowBossTalk2, interval);
      break;
    case 2:
      ShowMessage(4, "");
      Invoke(&Level05View::ShowBossTalk3, interval);
      break;
    case 3:
      ShowMessage(7, "");
      Invoke(&ChatView::SetScrollPos, kScrollDelay);
      Invoke(&Level05View::ShowBossTalk4, interval);
      break;
    case 4:
      ShowMessage(14, "");
      Invoke(&ChatView::SetScrollPos, kScrollDelay);
      Invoke(&Level05View::ShowSuccesslEndTips, interval);
      break;
    default:
      break;
  }
}

void Level05View::OnChooseBClick() {
  if (!TakeChoose()) return;
  Play(kSendSound);
  // Reply B's message for turns 1 to 4; turn 3 reads entry 2, message 8.
  const int messages[] = {2, 5, 8, 15};
  if (index >= 1 && index <= 4) {
    if (index >= 3) Invoke(&ChatView::SetScrollPos, kScrollDelay);
    ShowMessage(messages[index - 1], "");
  }
  // Scheduled for every accepted B reply, even if index fell outside the table and no message was
  // shown.
  Invoke(&Level05View::ShowFailEndTips, interval);
}

void Level05View::ShowBossTalk2() {
  ShowMessage(3, kBossSound);
  Invoke(&Level05View::ShowChooseView, interval);
}

void Level05View::ShowBossTalk3() {
  ShowMessage(6, kBossSound);
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level05View::ShowChooseView, interval);
}

void Level05View::ShowBossTalk4() {
  ShowMessage(9, "Sound200304");
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level05View::ShowBossEmo4, interval);
}

void Level05View::ShowBossEmo4() {
  ShowMessage(10, kBossSound);
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level05View::ShowEmoView, interval);
}

void Level05View::ShowEmoView() { OfferEmo(); }

// The sticker does not affect the outcome: 0 shows message 11 with the reaction animation, 1 shows
// message 12, and another value adds no message, yet the boss's next message follows in each case.
void Level05View::OnEmoBtnClick(int sticker) {
  if (!TakeEmo()) return;
  Play(kSendSound);
  if (sticker == 1) {
    ShowMessage(12, "");
  } else if (sticker == 0) {
    ShowMessage(11, "");
    if (bikongSpine && bikongSpine->AnimationState())
      bikongSpine->AnimationState()->SetAnimation(0, "animation", false);
  }
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level05View::ShowBossTalk5, interval);
}

void Level05View::ShowBossTalk5() {
  ShowMessage(13, kBossSound);
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level05View::ShowChooseView, interval);
}

// Reached only by reply A in turn 4, one interval after the last message.
void Level05View::ShowSuccesslEndTips() {
  Play("Sound200411");
  ViewManager::OpenView(ViewType::EndTipsView,
                        {std::string(kWinEnding), true, GuardCallBack(Bind(this, &Level05View::SuccessCallBack))});
}

void Level05View::ShowFailEndTips() {
  Play("Sound200412");
  ViewManager::OpenView(ViewType::EndTipsView,
                        {std::string(kLoseEnding), false, GuardCallBack(Bind(this, &Level05View::FailCallBack))});
}

// The win is recorded before the success screen opens.
void Level05View::SuccessCallBack() {
  RecordWin();
  Close(false);
  ViewManager::OpenView(ViewType::GameSuccessView, {});
}

// The conversation stays on screen beneath the failure screen.
void Level05View::FailCallBack() { ViewManager::OpenView(ViewType::GameFailView, {}); }

void Level05View::OnCloseClick() {
  // A conversation left halfway is not resumed: OnEnable resets the chat and the start panel at
  // the next showing.
  Close(false);
  ViewManager::OpenView(ViewType::MainView, {});
}

}  // namespace vz
