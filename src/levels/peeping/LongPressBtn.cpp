/*
 * Turns a press and a leftward drag into a timed lean, and decides whether it is noticed, caught
 * or banked. Update moves the image and face until the drag reaches kLeanX; from then on the lean
 * is timed and a countdown leads through Notice and HeadBack to JudgeIsPeeping. Releasing in time
 * adds the whole seconds to the total, and reaching kNeededSeconds opens the second part. isFail
 * ends the run from either part, and both failures leave through OpenFailTips and FailStep.
 */
#include "levels/peeping/LongPressBtn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "engine/foundation/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "levels/peeping/Level02View.h"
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
void Show(Component* c, bool shown) {
  if (c) c->GetNode()->SetActive(shown);
}
// The 5 is written out here and in ShowProgress, apart from kNeededSeconds, so all three must
// change together.
std::string Tally(int total) { return std::to_string(total) + "/5"; }
}  // namespace

LevelView* LongPressBtn::Level() const { return GetNode()->GetComponentInParent<LevelView>(); }

void LongPressBtn::OnEnable() {
  Show(imageLeftUper, false);
  Show(textPeepingTips, false);
  Show(imageTalkBg, false);
  Show(partTwoObj, false);
  Show(imageTalk, false);
  Show(tipsSpine, false);
  Show(faceStart, true);
  Show(imageLeft, true);
  Show(hand, true);
  // A run that ended mid-drag left the image and the face displaced: put them back
  // before taking their rest poses, so the next run does not start shifted.
  RestorePoses();
  if (imageTarget) originImagePos = imageTarget->LocalPosition();
  totalPeepingTime = 0;
  ShowProgress();
  if (faceStart) originFacePos = faceStart->LocalPosition();
  if (faceEnd) {
    endFacePos = faceEnd->LocalPosition();
    endFaceScale = faceEnd->LocalScale();
  }
  posesRecorded_ = true;
  Show(vazururSpine, false);
  PlayXiaohong("map2start", true);
  isXiaoHongKnown = false;
  isSecondPart = false;
  isFail = false;
  isStartCount = false;
  isCanProgressMove = true;
  // Nothing of the last showing's lean survives into this one.
  isMouseDown = false;
  isStartPeeping = false;
  isPeeping = false;
  interval = 0.5f;
  per = 0;
}

void LongPressBtn::OnDisable() {
  isMouseDown = false;
  isStartPeeping = false;
  isPeeping = false;
  isStartCount = false;
  RestorePoses();
  if (xiaohongSpine && xiaohongSpine->AnimationState()) xiaohongSpine->AnimationState()->ClearTracks();
}

void LongPressBtn::RestorePoses() {
  // Before the first OnEnable has recorded the rest poses, the stored values are not scene
  // positions and would misplace the nodes.
  if (!posesRecorded_) return;
  if (imageTarget) imageTarget->SetLocalPosition(originImagePos);
  if (faceStart) {
    faceStart->SetLocalPosition(originFacePos);
    faceStart->SetLocalScale({1, 1, 1});
  }
  per = 0;
}

void LongPressBtn::PlayXiaohong(const char* animation, bool reinitialise) {
  if (!xiaohongSpine) return;
  if (reinitialise) xiaohongSpine->Initialize(true);
  // The state is fetched after Initialize so that the animation is set on the rebuilt graphic.
  if (SkeletonAnimationState* state = xiaohongSpine->AnimationState()) state->SetAnimation(0, animation, false);
}

void LongPressBtn::ShowProgress() {
  if (textTips) textTips->SetText("偷看成功，" + std::to_string(totalPeepingTime) + "/5");
  if (textIconTips) textIconTips->SetText(Tally(totalPeepingTime));
}

void LongPressBtn::OnPointerDown(PointerEventData& e) {
  // Being caught is final for this run.
  if (isFail) return;
  isMouseDown = true;
  isCanProgressMove = true;
  originMousePos = e.position;
  Show(hand, false);
}

float LongPressBtn::DragDistance() const {
  // Screen pixels to canvas units, so the lean is the same distance at every window size.
  Canvas* canvas = Canvas::Of(GetNode());
  // With a factor of 2, a drag of 280 pixels is 140 units, a full lean. A missing canvas or a zero
  // factor counts as 1, which avoids dividing by zero.
  float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
  return (Input::MousePosition().x - originMousePos.x) / scale;
}

void LongPressBtn::Update() {
  // Runs before the countdown, so the frame that starts a lean already takes its own time off
  // interval.
  if (isMouseDown && !isSecondPart && !isFail) DragStep();
  if (isStartCount) {
    interval -= Time::deltaTime;
    // isXiaoHongKnown keeps Notice from running again each frame while interval stays below zero.
    if (interval <= 0 && !isXiaoHongKnown) {
      isXiaoHongKnown = true;
      Notice();
    }
  }
}

void LongPressBtn::DragStep() {
  float dx = DragDistance();
  // The sign is dropped, so 70 units either way give 0.5, and anything past 140 stays at 1.
  per = std::min(std::fabs(dx) / kFullDrag, 1.0f);
  float x = originImagePos.x + dx;
  if (x <= kLeanX) {
    // Entered once per lean, so startTime is not moved by later frames. Dragging back to the right
    // does not end the lean.
    if (!isStartPeeping) {
      startTime = Time::time;
      // Freezes the image and face for the rest of the press, and tells OnPointerUp that there is
      // time to bank.
      isCanProgressMove = false;
      interval = 0.5f;
      isStartPeeping = true;
      Show(faceStart, false);
      Show(vazururSpine, true);
      StartPeeping();
    }
  } else {
    x = std::min(x, kRightStop);
  }
  if (isCanProgressMove) {
    if (imageTarget) imageTarget->SetLocalPosition({x, originImagePos.y, originImagePos.z});
    FaceStep();
  }
}

void LongPressBtn::FaceStep() {
  if (!faceStart) return;
  // Blends from 1 to the marker's x scale, used on all axes: with an end scale of 0.6 and per at
  // 0.5, the face is drawn at 0.8.
  float s = 1 - per * (1 - endFaceScale.x);
  faceStart->SetLocalScale({s, s, s});
  Vec3 p = originFacePos - (originFacePos - endFacePos) * per;
  faceStart->SetLocalPosition({p.x, p.y, 0});
}

void LongPressBtn::StartPeeping() {
  if (isPeeping) return;
  isPeeping = true;
  isStartCount = true;
  if (textIconTips) textIconTips->SetText(Tally(totalPeepingTime));
  Show(imageLeftUper, true);
  Show(textPeepingTips, true);
  Show(tipsSpine, true);
  Show(imageLeft, false);
}

void LongPressBtn::Notice() {
  Play("Sound200203");
  PlayXiaohong("map2faxian1", false);
  // With HeadBack's second, the verdict falls about 2.5 seconds after the lean began: 0.5 + 1 + 1.
  // A lean let go before that banks at most 2 seconds.
  Invoke(&LongPressBtn::HeadBack, 1);
}

void LongPressBtn::HeadBack() {
  PlayXiaohong("map2faxian2", false);
  Invoke(&LongPressBtn::JudgeIsPeeping, 1);
}

void LongPressBtn::JudgeIsPeeping() {
  // Looks at this moment, not at the lean that was noticed: letting go and leaning again before
  // the verdict still gets him caught.
  if (isPeeping) {
    isFail = true;
    Play("Sound200204");
    PlayXiaohong("map2end", false);
    Show(vazururSpine, false);
    Show(faceStart, false);
    // He is no longer peeping: the peeping hint goes with the lean.
    Show(tipsSpine, false);
    Show(textPeepingTips, false);
    Invoke(&LongPressBtn::ShowFailView, 1.5f);
  } else {
    PlayXiaohong("map2faxian3", false);
    // Allows the next lean to be noticed; until here a new lean starts no second Notice.
    isXiaoHongKnown = false;
    isStartCount = false;
  }
}

void LongPressBtn::OnPointerUp(PointerEventData&) {
  // A release that belongs to no press of this showing (the level was hidden meanwhile).
  if (!isMouseDown) return;
  isMouseDown = false;
  // Letting go within the first half second stops the countdown, so she never turns.
  isStartCount = false;
  if (isFail) {
    // Caught: the scene stays as she caught him, and the lean banks nothing.
    isStartPeeping = false;
    isPeeping = false;
    return;
  }
  if (imageTarget) imageTarget->SetLocalPosition(originImagePos);
  Show(hand, true);
  isStartPeeping = false;
  Show(faceStart, true);
  Show(vazururSpine, false);
  isPeeping = false;
  Show(imageLeftUper, false);
  Show(textPeepingTips, false);
  Show(imageLeft, true);
  if (faceStart) {
    faceStart->SetLocalScale({1, 1, 1});
    faceStart->SetLocalPosition(originFacePos);
  }
  per = 0;
  Show(tipsSpine, false);
  // No lean began during this press. startTime still belongs to an earlier one, and going on would
  // bank that time again.
  if (isCanProgressMove) {
    ShowProgress();
    return;
  }
  // Whole seconds of game time: a paused app or a clock change banks nothing odd.
  double elapsed = std::max(0.0, Time::time - startTime);
  // Fractions are lost per lean: two leans of 1.9 seconds bank 2, not 3.
  totalPeepingTime += static_cast<int>(std::floor(elapsed));
  if (totalPeepingTime >= kNeededSeconds && !isSecondPart) {
    Show(tipsSpine, false);
    Show(imageTalk, true);
    // Set before the two-second wait so that DragStep is already off while the talk image shows.
    isSecondPart = true;
    totalPeepingTime = kNeededSeconds;
    Invoke(&LongPressBtn::ShowSecondPart, 2);
  }
  totalPeepingTime = std::min(totalPeepingTime, kNeededSeconds);
  ShowProgress();
}

void LongPressBtn::ShowSecondPart() {
  Show(partOneObj, false);
  Show(partTwoObj, true);
}

void LongPressBtn::AnswerWrong() {
  auto* level = dynamic_cast<Level02View*>(Level());
  // isFail is tested first so that a run already lost does not use up the level's answer. Without
  // a Level02View above it, isFail alone blocks repeats.
  if (isFail || (level && !level->TakeAnswer())) return;
  isFail = true;
  Play("Sound200204");
  PlayXiaohong("map2end", true);
  Show(vazururSpine, false);
  Show(faceStart, false);
  Invoke(&LongPressBtn::ShowFailView1, 1.5f);
}

void LongPressBtn::ShowFailView() { OpenFailTips("我根本什么都没看到！"); }
void LongPressBtn::ShowFailView1() { OpenFailTips("啊，大意了！"); }

void LongPressBtn::OpenFailTips(const char* text) {
  LevelView* level = Level();
  Action step = Bind(this, &LongPressBtn::FailStep);
  // Without a level in the parents the step is passed on unguarded, so the tips still lead to the
  // fail view.
  vz::FailCallBack cb = level ? level->GuardCallBack(step) : vz::FailCallBack{step};
  Play("Sound200412");
  ViewManager::OpenView(ViewType::EndTipsView, {std::string(text), false, cb});
}

void LongPressBtn::FailStep() {
  ViewManager::CloseView(ViewType::Level02View, false, true);
  ViewManager::OpenView(ViewType::GameFailView, {});
}

}  // namespace vz
