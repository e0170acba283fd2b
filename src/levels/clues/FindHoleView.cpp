/*
 * Runs a quiz of six clues in fixed order, driven by two indices: the clue being asked and the
 * spot last selected. A tap on a spot sets the selection, the check compares the two and shows a
 * right or wrong panel, and only continuing from the right panel moves on to the next clue.
 * Presses outside the spots arrive as HideAllPoint events, and the view sends HidePoint to clear
 * the tap marker in return. Reaching index six records the win and, after a pause, swaps the level
 * for the success screen.
 */
#include "levels/clues/FindHoleView.h"

#include "audio/AudioManager.h"
#include "core/UIHelper.h"
#include "engine/foundation/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "player/PlayerPrefsManager.h"
#include "ui/AutoText.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
void Play(const char* sound) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}
void SetShown(Node* n, bool shown) {
  if (n) n->SetActive(shown);
}
}  // namespace

const std::array<const char*, FindHoleView::kClueCount>& FindHoleView::Prompts() {
  static const std::array<const char*, kClueCount> p = {
      "老板让我今天偷偷查看部门会议，看看大家是不是在认认真真开会，没想到我刚一进来就看到有人在睡觉",
      "还有，我怎么闻到了一股黄瓜味道。",
      "G胖看起来特别认真的样子，有点不太像他。",
      "小陈说他要出去接一个客户的电话，但电话明明显示的是他女朋友的照片。",
      "刚才听小陈跟他女朋友打电话说，老板今天裤子没穿好，大家都在笑。",
      "小李负责这次的会议记录，我看你待会儿拿什么交给老板。",
  };
  return p;
}

const std::array<const char*, FindHoleView::kClueCount>& FindHoleView::PunchLines() {
  static const std::array<const char*, kClueCount> p = {
      "小王，你以为你带个眼镜，画个眼睛就能骗过我了吗？",
      "小强竟然在偷吃零食，而且，还是黄瓜薯片。",
      "居然是带着耳机在听歌，差点被你骗了。",
      "又想用接待客户的理由开溜。",
      "老板，你要注意你的仪容仪表啊。",
      "你是打算用画的老板丑照当会议记录吗？",
  };
  return p;
}

FindHoleView::FindHoleView() {
  viewLayer = ViewLayer::Window;
  CanHide = true;
  touchMaskClose = true;
  IsWindowOpenAni = true;
}

void FindHoleView::PlayAutoText(Node* node, const std::string& content, float time) {
  if (!node || !node->GetComponent<Text>()) return;
  AutoText* typer = node->GetComponent<AutoText>();
  if (!typer) typer = node->AddComponent<AutoText>();
  typer->PlayText(content, time);
}

void FindHoleView::OnEnable() {
  for (int i = 0; i < kClueCount; ++i) tips[i] = Prompts()[i];
  LevelView::OnEnable();  // the pop-in
  HideAllHighlights();
  for (Image* ok : imageOkList)
    if (ok) ok->GetNode()->SetActive(false);
  ListenerManager::Add(GEventType::HideAllPoint, Bind(this, &FindHoleView::OnTapOutside));
  ListenerManager::Add(GEventType::GoldChange, Bind(this, &FindHoleView::RefreshCurrency));
  RefreshCurrency();
  showTipsIndex = 0;
  currentSelectTipsIndex = 0;
  SetShown(wrongObj, false);
  SetShown(rightObj, false);
  // The prompt stays hidden until ShowTips, handed to the start window below as its callback,
  // turns it on.
  SetShown(textTips, false);
  if (endTips) endTips->SetText("");
  ViewManager::OpenView(ViewType::StartTipsView,
                        {std::string("目标：正确找到所有线索"), std::string("关卡说明：根据提示找到对应的线索。"),
                         GuardCallBack(Bind(this, &FindHoleView::ShowTips))});
}

// Removes the same two listeners that OnEnable adds, so repeated showings keep the pairs balanced.
void FindHoleView::OnDisable() {
  LevelView::OnDisable();
  ListenerManager::Remove(GEventType::HideAllPoint, Bind(this, &FindHoleView::OnTapOutside));
  ListenerManager::Remove(GEventType::GoldChange, Bind(this, &FindHoleView::RefreshCurrency));
}

void FindHoleView::RefreshCurrency(const EventData&) {
  const UserData& u = PlayerPrefsManager::userData();
  if (textCoin) textCoin->SetText(UIHelper::NumberText(u.gold));
  if (textPower) textPower->SetText(std::to_string(u.vitality));
}

void FindHoleView::ShowTips() {
  SetShown(textTips, true);
  if (showTipsIndex >= 0 && showTipsIndex < kClueCount) {
    PlayAutoText(textTips, tips[showTipsIndex], kTypeTime);
    // The punch line is filled in together with the prompt, before any answer; it sits on the
    // right-answer panel, which stays hidden until the check succeeds.
    if (endTips) endTips->SetText(PunchLines()[showTipsIndex]);
    return;
  }
  // Past the last prompt: the typewriter would replay its current text when handed empty
  // content, so the label is emptied first and the prompt area stays blank.
  if (Text* label = textTips ? textTips->GetComponent<Text>() : nullptr) label->SetText("");
  PlayAutoText(textTips, "", kTypeTime);
  if (endTips) endTips->SetText("");
}

void FindHoleView::onTipsPointClick(int index) {
  // A bad index is logged but still stored. ShowHighlight ignores a negative index or one beyond
  // its list, and the check then finds no match and shows the wrong panel.
  if (index < 0 || index >= kClueCount) Log::Warning("线索序号超出范围: " + std::to_string(index));
  currentSelectTipsIndex = index;
  ListenerManager::Trigger(GEventType::HidePoint);
  HideAllHighlights();
  ShowHighlight(index);
}

void FindHoleView::OnTapOutside(const EventData&) {
  HideAllHighlights();
  // The value 100 lies outside the clue range 0 to 5, so a check after a background tap counts as
  // wrong.
  currentSelectTipsIndex = kNoSelection;
}

bool FindHoleView::PanelShown() const {
  return (wrongObj && wrongObj->ActiveSelf()) || (rightObj && rightObj->ActiveSelf());
}

void FindHoleView::OnCheckTheAnswer() {
  // A verdict is already up (or the level is won): a second check would stack another.
  if (PanelShown() || IsWon()) return;
  // The verdict only opens a panel; showTipsIndex stays put until OnContinueClick. With clue 2
  // asked, selecting spot 2 is right and spot 4 is wrong.
  if (currentSelectTipsIndex == showTipsIndex) {
    Play("Sound200415");
    SetShown(rightObj, true);
  } else {
    Play("Sound200416");
    SetShown(wrongObj, true);
  }
  HideAllHighlights();
}

void FindHoleView::OnContinueClick() {
  // One continue per right answer: a second tap before the panel is gone does nothing.
  if (!rightObj || !rightObj->ActiveSelf() || IsWon()) return;
  rightObj->SetActive(false);
  // The index must go up before the calls below, which all read it. After the sixth right answer
  // it goes from 5 to 6: ShowTips blanks the prompt, RefreshFound marks the last clue and IsWon
  // turns true.
  ++showTipsIndex;
  ShowTips();
  RefreshFound();
  if (IsWon()) {
    // The win is recorded at once; only the change of screen waits for the pause.
    RecordWin();
    Invoke(&FindHoleView::OpenSuccess, kWinPause);
  }
}

void FindHoleView::OpenSuccess() {
  // The success screen lives on the content layer, beneath this window: the level makes
  // way for it, as the content-layer levels do when they are replaced.
  ViewManager::CloseView(ViewType::FindHoleView, false, true);
  ViewManager::OpenView(ViewType::GameSuccessView, {});
}

void FindHoleView::OnRetryBtnClick() {
  SetShown(wrongObj, false);
  // The index has not moved after a wrong answer, so this types the same prompt again.
  ShowTips();
  HideAllHighlights();
  ListenerManager::Trigger(GEventType::HidePoint);
}

// Selects the current clue's spot on the player's behalf, so the next check succeeds unless
// another tap changes the selection first.
void FindHoleView::OnHelpTipsClick() {
  ListenerManager::Trigger(GEventType::HidePoint);
  HideAllHighlights();
  ShowHighlight(showTipsIndex);
  currentSelectTipsIndex = showTipsIndex;
}

void FindHoleView::OnHelpTip() {
  OnHelpTipsClick();
  // OnCheckTheAnswer does nothing while a panel is up, so the wrong panel has to go before the
  // revealed answer can be checked.
  SetShown(wrongObj, false);
}

void FindHoleView::OnClose() {
  ViewManager::CloseView(ViewType::FindHoleView, false, true);
  ViewManager::OpenView(ViewType::MainView, {});
}

void FindHoleView::HideAllHighlights() {
  for (Image* p : imagePointList)
    if (p) p->GetNode()->SetActive(false);
}

void FindHoleView::ShowHighlight(int index) {
  if (index < 0 || index >= static_cast<int>(imagePointList.size()) || !imagePointList[index]) return;
  imagePointList[index]->GetNode()->SetActive(true);
}

void FindHoleView::RefreshFound() {
  // Marks are derived afresh from the index: at showTipsIndex 2, elements 0 and 1 are shown and
  // the rest hidden.
  for (size_t i = 0; i < imageOkList.size(); ++i)
    if (imageOkList[i]) imageOkList[i]->GetNode()->SetActive(static_cast<int>(i) < showTipsIndex);
}

}  // namespace vz
