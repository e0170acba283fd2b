/*
 * Moves a passenger along x and turns trigger contacts into its state. Touching the "vazurur"
 * collider with the button up makes it wait, and Update sets it walking again once
 * PressBtn::isPress is true. If the button is released while it walks inside that collider, it
 * trips and ends the run through Level01. Reaching "leftBox" sets isSucceed, which Level01 polls
 * to bring on the next passenger.
 */
#include "levels/carriage/ZerivTrigger.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "core/TransformExtensions.h"
#include "engine/audio/AudioSource.h"
#include "engine/foundation/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonTrackEntry.h"
#include "levels/LevelView.h"
#include "levels/carriage/Level01.h"
#include "levels/carriage/PressBtn.h"
#include "ui/FailCallBack.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
void Play(const char* sound) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}
}  // namespace

void ZerivTrigger::OnEnable() {
  isPlaySound = false;
  isSucceed = false;
  isMove = true;
  isWalk = false;
  isStop = false;
  audio = nullptr;
  Zeriv = GetNode()->GetComponent<SkeletonGraphic>();
  // The rebuild must come before SetAnimation, which puts the walk on the state the skeleton has
  // by then.
  if (Zeriv) Zeriv->Initialize(true);
  SetAnimation("map1walk", true);
  zerivName = Zeriv ? Zeriv->GetNode()->Name() : GetNode()->Name();
}

void ZerivTrigger::SetAnimation(const char* name, bool loop) {
  if (!Zeriv || !Zeriv->AnimationState()) return;
  auto entry = Zeriv->AnimationState()->SetAnimation(0, name, loop);
  // A speed of -150 drawn for 100 plays at 1.5; the sign does not matter. The scale is set on this
  // entry, so the stop and dead animations keep their own pace.
  if (entry && walkDrawnSpeed > 0 && std::string(name) == "map1walk")
    entry->SetTimeScale(std::fabs(speed) / walkDrawnSpeed);
}

void ZerivTrigger::Freeze(bool frozen) {
  // Update calls this every frame; without the early return a second frozen frame would save 0 as
  // the walking pace, and the skeleton would never move again.
  if (frozen == frozen_) return;
  frozen_ = frozen;
  if (frozen) StopWalkSound();  // the steps start again with the walk
  if (!Zeriv) return;
  if (frozen) walkTimeScale_ = Zeriv->timeScale;
  Zeriv->timeScale = frozen ? 0 : walkTimeScale_;
}

void ZerivTrigger::Update() {
  // The level stands still while its hint is read: nobody walks into a sleeper meanwhile.
  Freeze(LevelView::HintShown());
  if (frozen_) return;
  if (isMove) {
    if (!isPlaySound) {
      Play(zerivName == "zeriv 01" ? "Sound200403" : "Sound200405");
      // Taken straight after Play, before another sound can change curAudio; it is kept so that
      // the steps can loop and be paused later.
      if (AudioManager::instance) audio = AudioManager::instance->curAudio;
      if (AudioSource* s = audio.Get()) s->SetLoop(true);
      isPlaySound = true;
    }
    TransformExtensions::SetLocalPositionX(GetNode(), GetNode()->LocalPosition().x + speed * Time::deltaTime);
  } else {
    StopWalkSound();
  }
  // isStop stays set after the wait, so isWalk is what keeps the walk animation from restarting on
  // each Update while the button is held.
  if (PressBtn::isPress && isStop) {
    isMove = true;
    if (!isWalk) {
      SetAnimation("map1walk", true);
      isWalk = true;
    }
  }
}

void ZerivTrigger::StopWalkSound() {
  // Paused once and let go: the pool may hand the same source to another sound next.
  if (AudioSource* s = audio.Get()) s->Pause();
  audio = nullptr;
  isPlaySound = false;
}

void ZerivTrigger::OnTriggerEnter2D(Collider2D& other) {
  const std::string& tag = other.GetNode()->Tag();
  // Entering with the button held changes nothing here, and the passenger walks on; a release
  // before it is through is caught by OnTriggerStay2D.
  if (tag == "vazurur" && !PressBtn::isPress) {
    isMove = false;
    SetAnimation("map1stop", false);
    isStop = true;
  } else if (tag == "leftBox") {
    Play("Sound200409");
    isSucceed = true;
  }
}

void ZerivTrigger::OnTriggerStay2D(Collider2D& other) {
  // A waiting passenger has isMove false and is left alone, so one that was walking trips.
  // Clearing isMove below keeps the next contact step from repeating the trip.
  if (other.GetNode()->Tag() != "vazurur" || PressBtn::isPress || !isMove) return;
  isMove = false;
  if (zerivName == "zeriv 01") {
    Play("Sound200404");
  } else if (zerivName == "zeriv 02") {
    Play("Sound200406");
  } else if (zerivName == "zeriv 03") {
    Play("Sound200408");
  }
  SetAnimation("map1dead", false);
  ShowEndTipsFailView();
}

void ZerivTrigger::ShowEndTipsFailView() {
  // A trip ends the run: the countdown's time-out must not follow it with a second
  // failure, and a trip after the run has ended raises nothing.
  Level01* level = GetNode()->GetComponentInParent<Level01>();
  if (level) {
    if (level->isCloseView) return;
    level->MarkEnded();
  }
  vz::FailCallBack cb{Bind(this, &ZerivTrigger::FailCallBack)};
  Play("Sound200412");
  ViewManager::OpenView(ViewType::EndTipsView, {std::string("啊，我太困了。"), false, cb});
}

void ZerivTrigger::FailCallBack() { ViewManager::OpenView(ViewType::GameFailView, {}); }

void ZerivTrigger::OnDisable() {
  // Comes first so that the skeleton gets its saved pace back; OnEnable does not reset frozen_.
  Freeze(false);
  StopWalkSound();
  // OnEnable sets no position, so this is where the next walk starts.
  TransformExtensions::SetLocalPositionX(GetNode(), 500);
  if (Zeriv && Zeriv->AnimationState()) Zeriv->AnimationState()->ClearTracks();
}

}  // namespace vz
