#pragma once
// ConfettiBurst: the paper confetti a won level throws over the success screen: a cannon
// shoots strips in the game's colours up over the screen, where they flutter down and
// fade out. A one-shot effect: its node removes itself when the last strip has fallen.

#include "engine/foundation/Math.h"

namespace vz {

class Node;
struct ParticleEmitterDef;

class ConfettiBurst {
 public:
  /// Live strips of one cannon at most.
  static constexpr int kMaxParticles = 260;
  /// The emitter settings of a cannon aimed at `directionDegrees` (0 right, 90 up).
  static ParticleEmitterDef Def(float directionDegrees);
  /// A new cannon under `parent` at `at` in its space, fired at once.
  static Node* Spawn(Node* parent, Vec2 at, float directionDegrees);
};

}  // namespace vz
