/*
 * Plays the chat as a chain of timed steps: a step shows a template message by number and
 * schedules its successor with Invoke, until a reply choice or the sticker panel waits for a tap.
 * roadType carries the branch between steps, and later steps read it when their timer fires, so a
 * handler must settle it before that. Reply A twice leads to the stickers, where a friendly one
 * wins; B then A wins without a sticker; the other paths lose. The endings open a tips screen
 * whose callback records the win or opens the failure screen.
 */
#include "levels/groupchat/Level04View.h"

#include <string>

#include "player/PlayerPrefsManager.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
// The level's words other than the bubbles (those are in its template).
const char* const kTipsGoal = "正确回复消息";
const char* const kTipsDesc = "关卡说明：公司大群正确的聊天“姿势”，za学的会吗？";
// The two texts handed to OfferChoose for a reply turn; the second turn's pair depends on the
// first reply.
struct Captions {
  const char* a;
  const char* b;
};
const Captions kTurn1{"谢谢老板！", "就这"};
const Captions kTurn2AfterA{"谢谢老板！", "你在教我做事？"};
const Captions kTurn2AfterB{"就这，已经不少了，谢谢老板！", "还有没？"};
const char* const kBonusEnding = "奖金就是香";
const char* const kSmoothedEnding = "还好被我圆回来了";
const char* const kStickerEnding = "公司群里不能乱发表情啊";
const char* const kTroubleEnding = "为什么要作死";

const std::string kBossSound = "Sound200301";
const std::string kSendSound = "Sound200303";
const float kScrollDelay = 0.3f;
}  // namespace

void Level04View::OnEnable() {
  // A fresh chat every time the screen is shown; no pop-in for this screen.
  roadType = RoadType::Default;
  ResetChat();
  ShowBossTalk();
  // The boss's message is already shown at this point, but the colleagues' messages wait until the
  // tips run their callback.
  ViewManager::OpenView(ViewType::StartTipsView, {std::string(kTipsGoal), std::string(kTipsDesc),
                                                  GuardCallBack(Bind(this, &Level04View::ShowJiaTalk))});
}

void Level04View::ShowBossTalk() { ShowMessage(0, kBossSound); }

void Level04View::ShowJiaTalk() {
  ShowMessage(1, "");
  Invoke(&Level04View::ShowYiTalk, interval);
}

void Level04View::ShowYiTalk() {
  ShowMessage(2, "");
  Invoke(&Level04View::ShowChooseView1, interval);
}

void Level04View::ShowChooseView1() { OfferChoose(kTurn1.a, kTurn1.b); }
void Level04View::ShowChooseA2() { OfferChoose(kTurn2AfterA.a, kTurn2AfterA.b); }
void Level04View::ShowChooseB2() { OfferChoose(kTurn2AfterB.a, kTurn2AfterB.b); }

void Level04View::OnChooseAClick() {
  // The tap counts only if TakeChoose accepts it; index then tells which turn was answered.
  if (!TakeChoose()) return;
  if (index == 1) {
    roadType = RoadType::Road1;
    ShowMessage(3, kSendSound);
    Invoke(&Level04View::ShowBossTalk2A, interval);
  } else if (index == 2) {
    // Reply A in turn 2 leaves the road as it was, so ShowBossTalk3A can still tell the first
    // replies apart: after B the message is 7, after A it is 10.
    ShowMessage(roadType == RoadType::Road4 ? 7 : 10, kSendSound);
    Invoke(&Level04View::ShowBossTalk3A, interval);
  }
}

void Level04View::OnChooseBClick() {
  if (!TakeChoose()) return;
  if (index == 1) {
    roadType = RoadType::Road4;
    ShowMessage(4, kSendSound);
    Invoke(&Level04View::ShowBossTalk2B, interval);
  } else if (index == 2) {
    // Reply B does change the road, Road4 to Road5 and Road1 to Road2, and ShowBossTalk3B branches
    // on the new value.
    if (roadType == RoadType::Road4) {
      roadType = RoadType::Road5;
      ShowMessage(8, kSendSound);
    } else {
      roadType = RoadType::Road2;
      ShowMessage(9, kSendSound);
    }
    Invoke(&Level04View::ShowBossTalk3B, interval);
  }
}

void Level04View::ShowBossTalk2A() {
  ShowMessage(6, kBossSound);
  Invoke(&Level04View::ShowChooseA2, interval);
}

void Level04View::ShowBossTalk2B() {
  ShowMessage(5, kBossSound);
  Invoke(&Level04View::ShowChooseB2, interval);
}

void Level04View::ShowBossTalk3A() {
  // Road4 runs through messages 13, 14, 16 and 17 to the good ending, while Road1 shows 12 and
  // goes on to the stickers. Any other road plays the sound and schedules nothing more.
  if (roadType == RoadType::Road4) {
    ShowMessage(13, kBossSound);
    Invoke(&Level04View::Talk3A, interval);
  } else if (roadType == RoadType::Road1) {
    ShowMessage(12, kBossSound);
    Invoke(&Level04View::ShowEmoView, interval);
  } else {
    Play(kBossSound);
    return;
  }
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
}

void Level04View::ShowBossTalk3B() {
  if (roadType == RoadType::Road5) {
    ShowMessage(15, kBossSound);
    Invoke(&Level04View::BossShowRoad5, interval);
  } else if (roadType == RoadType::Road2) {
    ShowMessage(11, kBossSound);
    Invoke(&Level04View::ShowEmoView, interval);
  } else {
    Play(kBossSound);
    return;
  }
  // Reached only when a message was added, since the last branch returns before it.
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
}

void Level04View::Talk3A() {
  ShowMessage(14, kBossSound);
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level04View::Talk3B, interval);
}

void Level04View::Talk3B() {
  ShowMessage(16, "");
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level04View::Talk3C, interval);
}

void Level04View::Talk3C() {
  ShowMessage(17, "");
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level04View::ShowEndTipsView, interval);
}

void Level04View::ShowEmoView() { OfferEmo(); }

// The number picks the message and the flag marks a rude sticker; the ending depends on the flag
// and the road, not on the number.
void Level04View::OnWabiziClick() { OnSticker(18, true); }
void Level04View::OnTiaoxinClick() { OnSticker(19, true); }
void Level04View::OnJiayouClick() { OnSticker(20, false); }
void Level04View::OnNuliClick() { OnSticker(21, false); }

// The stickers are offered on Road1 and Road2 alone. On Road1 a friendly one leads to the bonus
// and a rude one turns the road into Road3; on Road2 the bad ending follows whichever sticker is
// sent.
void Level04View::OnSticker(int message, bool rude) {
  if (!TakeEmo()) return;
  ShowMessage(message, kSendSound);
  if (roadType == RoadType::Road1) {
    if (rude) {
      roadType = RoadType::Road3;
      Invoke(&Level04View::BossShowRoad3, interval);
    } else {
      Invoke(&Level04View::BossShowRoad1, interval);
    }
  } else if (roadType == RoadType::Road2) {
    Invoke(&Level04View::BossShowRoad5, interval);
  }
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
}

void Level04View::BossShowRoad1() {
  // The bonus is safe: the success follows the sticker, with no word from the boss.
  Play("Sound200411");
  ViewManager::OpenView(ViewType::EndTipsView,
                        {std::string(kBonusEnding), true, GuardCallBack(Bind(this, &Level04View::SuccessCallBack))});
}

void Level04View::BossShowRoad3() {
  ShowMessage(22, kBossSound);
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level04View::Road3, interval);
}

// Shared by two paths: Road5 comes straight from ShowBossTalk3B, Road2 by way of a sticker.
void Level04View::BossShowRoad5() {
  ShowMessage(23, kBossSound);
  Invoke(&ChatView::SetScrollPos, kScrollDelay);
  Invoke(&Level04View::ShowEndTipsFailView, interval);
}

void Level04View::Road3() {
  Play("Sound200412");
  ViewManager::OpenView(ViewType::EndTipsView,
                        {std::string(kStickerEnding), false, GuardCallBack(Bind(this, &Level04View::FailCallBack))});
}

void Level04View::ShowEndTipsView() {
  Play("Sound200411");
  ViewManager::OpenView(ViewType::EndTipsView,
                        {std::string(kSmoothedEnding), true, GuardCallBack(Bind(this, &Level04View::SuccessCallBack))});
}

void Level04View::ShowEndTipsFailView() {
  Play("Sound200412");
  ViewManager::OpenView(ViewType::EndTipsView,
                        {std::string(kTroubleEnding), false, GuardCallBack(Bind(this, &Level04View::FailCallBack))});
}

// The win is recorded before the success screen opens. Nothing in the chat needs undoing here,
// because OnEnable resets it at the next showing.
void Level04View::SuccessCallBack() {
  RecordWin();
  Close(false);
  ViewManager::OpenView(ViewType::GameSuccessView, {});
}

// The chat stays on screen beneath the failure screen.
void Level04View::FailCallBack() { ViewManager::OpenView(ViewType::GameFailView, {}); }

void Level04View::OnCloseClick() {
  Close(false);
  ViewManager::OpenView(ViewType::MainView, {});
}

}  // namespace vz
