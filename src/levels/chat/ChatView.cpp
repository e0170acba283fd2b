/*
 * Drives a chat whose bubbles already exist in the template and are switched on by index. Reply
 * panels come in Offer and Take pairs: an offer slides the panel up in place of wordBg, and a take
 * slides it back to the rest height that Awake recorded. A counter for each panel tells a late
 * slide-out that the panel was offered again. Update keeps the list's lower edge on top of
 * whichever panel stands highest, while its upper edge stays put.
 */
#include "levels/chat/ChatView.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/ScrollRect.h"

namespace vz {
namespace {
constexpr float kSlideSeconds = 0.5f;
// A new bubble glides into view over the time the list takes to settle at its bottom.
constexpr float kFollowSeconds = 0.3f;

Node* ListNode(const ScrollRect* s) { return s ? s->GetNode() : nullptr; }
}  // namespace

void ChatView::Awake() {
  // Must be read before any slide, since ResetChat and SlideOut send the panels back to these
  // heights.
  if (chooseObj) originY = chooseObj->AnchoredPosition().y;
  if (emoObj) orginEmoY = emoObj->AnchoredPosition().y;
  if (Node* list = ListNode(scrollContent)) {
    const RectData& r = list->Rect();
    // Upper edge of the list: y 100, height 1000 and pivot 0.5 give 600.
    listTop_ = r.anchoredPosition.y + r.sizeDelta.y * (1 - r.pivot.y);
  }
}

void ChatView::OnDisable() {
  LevelView::OnDisable();
  chooseOffered_ = emoOffered_ = false;
}

void ChatView::Play(const std::string& sound) {
  if (!sound.empty() && AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

void ChatView::ResetChat() {
  index = 0;
  for (Node* n : allObjList)
    if (n) n->SetActive(false);
  chooseOffered_ = emoOffered_ = false;
  // Raising the counters makes the callback of a slide-out begun before the reset do nothing.
  ++chooseOffering_;
  ++emoOffering_;
  for (auto [panel, restY] : {std::pair{chooseObj, originY}, std::pair{emoObj, orginEmoY}}) {
    if (!panel) continue;
    // Killed before the position is set, or a running slide would carry the panel off again.
    TweenManager::KillAll(panel);
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, restY});
    panel->SetActive(false);
  }
  if (wordBg) wordBg->SetActive(true);
  // No real edge is below 0, so -1 forces the next call to refit the list.
  listBottom_ = -1;
  FitListAbovePanels();
  if (scrollContent) {
    scrollContent->StopMovement();
    if (scrollContent->content) LayoutElement::Rebuild(scrollContent->content);
    // Has to follow FitListAbovePanels, which after the -1 above scrolls to 0, the newest message;
    // 1 puts the list at its start.
    scrollContent->SetVerticalNormalizedPosition(1);
  }
}

void ChatView::ShowMessage(int i, const std::string& sound) {
  // The sound plays even when the index matches no bubble.
  Play(sound);
  if (i < 0 || i >= static_cast<int>(allObjList.size()) || !allObjList[i]) return;
  Node* bubble = allObjList[i];
  bubble->SetActive(true);
  // A small pop, as a message lands.
  bubble->SetLocalScale({0.85f, 0.85f, 1});
  Tween::Scale(bubble, 1.0f, 0.25f).SetEase(Ease::OutBack);
  if (!scrollContent || !scrollContent->content) return;
  // The content must have its new height before the scroll position is read, as the glide starts
  // from there.
  LayoutElement::Rebuild(scrollContent->content);
  // The glide below takes the list as its target, so this call finds the previous one and
  // IsTweening can see it.
  TweenManager::KillAll(scrollContent);
  scrollContent->StopMovement();
  ScrollRect* list = scrollContent;
  Tween::Float(list->verticalNormalizedPosition(), 0, kFollowSeconds,
               [list](float v) { list->SetVerticalNormalizedPosition(v); })
      .SetTarget(list)
      .SetEase(Ease::OutSine);
}

void ChatView::SetScrollPos() {
  if (!scrollContent) return;
  TweenManager::KillAll(scrollContent);
  scrollContent->StopMovement();
  scrollContent->SetNormalizedPosition({0, 0});
}

void ChatView::DoMove(Node* target, float anchoredY, float duration, Action completeCallBack, Ease easeType) {
  // Without a target the callback is not called either.
  if (!target) return;
  Tween t = Tween::AnchorPosY(target, anchoredY, duration).SetEase(easeType);
  if (completeCallBack) t.OnComplete(Guard(std::move(completeCallBack)));
}

void ChatView::SlideIn(Node* panel) {
  if (!panel) return;
  // A slide-out still under way must not finish over the new offering.
  TweenManager::KillAll(panel);
  if (wordBg) wordBg->SetActive(false);
  panel->SetActive(true);
  DoMove(panel, 0, kSlideSeconds, nullptr, Ease::OutSine);
}

void ChatView::SlideOut(Node* panel, float restY, uint32_t& offering) {
  if (!panel) return;
  // If the panel is taken at count 3 and offered again, the counter reads 4 when this slide ends,
  // and the panel is left alone. The counter is read through a pointer, so it must be a member
  // that outlives the slide, not a local.
  const uint32_t mine = offering;
  uint32_t* current = &offering;
  Node* bar = wordBg;
  DoMove(
      panel, restY, kSlideSeconds,
      [panel, bar, mine, current] {
        if (*current != mine) return;  // offered again meanwhile: it stays up
        if (bar) bar->SetActive(true);
        panel->SetActive(false);
      },
      Ease::OutSine);
}

void ChatView::OfferChoose(const std::string& a, const std::string& b) {
  ++index;
  if (textA) textA->SetText(a);
  if (textB) textB->SetText(b);
  ++chooseOffering_;
  chooseOffered_ = true;
  SlideIn(chooseObj);
}

bool ChatView::TakeChoose() {
  // A second tap while the panel slides away gets false, so one offer yields one answer.
  if (!chooseOffered_) return false;
  chooseOffered_ = false;
  SlideOut(chooseObj, originY, chooseOffering_);
  return true;
}

void ChatView::OfferEmo() {
  ++emoOffering_;
  emoOffered_ = true;
  SlideIn(emoObj);
}

bool ChatView::TakeEmo() {
  if (!emoOffered_) return false;
  emoOffered_ = false;
  SlideOut(emoObj, orginEmoY, emoOffering_);
  return true;
}

float ChatView::TopOf(const Node* n) const {
  // A missing or hidden panel takes no room; one resting below the screen gives a negative top,
  // which the 0 in FitListAbovePanels overrides.
  if (!n || !n->ActiveSelf()) return 0;
  return n->AnchoredPosition().y + n->RectSize().y * (1 - n->Rect().pivot.y);
}

// Checked every frame because the panels' tops move while they slide.
void ChatView::Update() { FitListAbovePanels(); }

void ChatView::FitListAbovePanels() {
  Node* list = ListNode(scrollContent);
  if (!list) return;
  float bottom = std::max({0.0f, TopOf(wordBg), TopOf(chooseObj), TopOf(emoObj)});
  if (std::fabs(bottom - listBottom_) < 0.01f) return;
  // Stuck to the newest message before, stuck to it after.
  bool atBottom = listBottom_ < 0 || scrollContent->verticalNormalizedPosition() <= 0.001f ||
                  TweenManager::IsTweening(scrollContent);
  listBottom_ = bottom;
  RectData& r = list->Rect();
  float height = listTop_ - bottom;
  list->SetSizeDelta({r.sizeDelta.x, height});
  // With the top at 600, bottom 100 and pivot 0.5, the height is 500 and y is 350, so the upper
  // edge is still at 600.
  list->SetAnchoredPosition({r.anchoredPosition.x, bottom + height * r.pivot.y});
  // A glide under way is left to reach the bottom by itself; setting 0 here would make it jump.
  if (atBottom && !TweenManager::IsTweening(scrollContent)) scrollContent->SetVerticalNormalizedPosition(0);
}

}  // namespace vz
