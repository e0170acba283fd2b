#pragma once
// ParticleSystemStopCallBack: makes the particle effect on its node a one-shot effect that
// removes its own node once it has finished, even when the node's data set it looping.

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace vz {

class ParticleSystemStopCallBack : public Component, public IParticleSystemStopListener {
  VZ_COMPONENT(ParticleSystemStopCallBack)
 public:
  /// The effect on the node has stopped: the node goes.
  void OnParticleSystemStopped() override;

 protected:
  /// Turns looping off and asks the effect to report its stop.
  void Start() override;
  /// Hidden: the node goes only if its effect is over or the node is being destroyed; a
  /// view hidden mid-effect keeps the node and the effect finishes when it shows again.
  void OnDisable() override;

 private:
  bool armed_ = false;  ///< Start has run: the effect has been asked to report
};

}  // namespace vz
