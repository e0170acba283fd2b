#pragma once
// One passenger: walks along the aisle, waits in front of the sleeping Vazurur, walks on
// while he is awake and trips when he falls asleep again under its feet.

#include <string>

#include "engine/foundation/Object.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"

namespace vz {

class AudioSource;
class SkeletonGraphic;

class ZerivTrigger : public Component, public ITriggerEnter2D, public ITriggerStay2D {
  VZ_COMPONENT(ZerivTrigger)
 public:
  /// Local x units per second; the sign is the direction.
  float speed = 0.1f;
  /// The walking speed the walk animation is drawn for; the walk plays faster or slower
  /// to match `speed`, so the feet do not slide. 0: as drawn.
  float walkDrawnSpeed = 0;
  bool isSucceed = false;
  bool isMove = false;
  bool isWalk = false;
  bool isStop = false;
  bool isPlaySound = false;
  SkeletonGraphic* Zeriv = nullptr;
  std::string zerivName;
  Ref<AudioSource> audio;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;
  void FailCallBack();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void StopWalkSound();
  void SetAnimation(const char* name, bool loop);
  void ShowEndTipsFailView();
  /// Stands the passenger still, mid-stride, while the player reads the hint.
  void Freeze(bool frozen);

  bool frozen_ = false;
  float walkTimeScale_ = 1;  ///< the skeleton's pace before the freeze
};

}  // namespace vz
