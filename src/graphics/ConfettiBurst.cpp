/*
 * Describes a confetti cannon as emitter settings and builds a node that fires it once, with a
 * stop callback to remove the node afterwards.
 */
#include "graphics/ConfettiBurst.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "graphics/ParticleSystemStopCallBack.h"

namespace vz {

ParticleEmitterDef ConfettiBurst::Def(float directionDegrees) {
  ParticleEmitterDef d;
  d.looping = false;
  d.durationSeconds = 0.5f;
  d.burstCount = 150;     // the pop
  d.ratePerSecond = 200;  // and a short trickle after it
  d.lifetimeSeconds = 2.6f;
  d.lifetimeSpread = 0.6f;
  d.startSpeed = 2300;
  d.speedSpread = 800;
  d.directionDegrees = directionDegrees;
  d.directionSpread = 34;
  d.emitBoxSize = {60, 60};
  d.gravity = {0, -1900};
  d.drag = 1.7f;  // paper slows quickly and drifts down
  d.startSize = 34;
  d.startSizeSpread = 10;
  d.endSizeFactor = 0.85f;
  d.aspect = 0.5f;
  d.spinDegreesPerSecond = 420;
  d.flutter = true;
  d.colors = {Color::Rgb8(0xFF, 0x6B, 0x6B), Color::Rgb8(0xFF, 0xD2, 0x3F), Color::Rgb8(0x4E, 0xA8, 0xDE),
              Color::Rgb8(0x7B, 0xD3, 0x89), Color::Rgb8(0xA2, 0x9B, 0xFE), Color::Rgb8(0xFF, 0x9F, 0x1C)};
  d.endTint = {1, 1, 1, 0};
  // The burst of 150 plus 200 per second over half a second makes about 250 strips, just under the
  // cap of 260; raise the cap along with either number.
  d.maxParticles = kMaxParticles;
  return d;
}

Node* ConfettiBurst::Spawn(Node* parent, Vec2 at, float directionDegrees) {
  Node* n = Node::Create("Confetti", parent);
  n->SetAnchoredPosition(at);
  n->SetSizeDelta({0, 0});
  auto* fx = n->AddComponent<ParticleSystem>();
  fx->def = Def(directionDegrees);
  n->AddComponent<ParticleSystemStopCallBack>();
  // The node is destroyed once the effect stops, so a caller must not keep this pointer beyond
  // that.
  return n;
}

}  // namespace vz
