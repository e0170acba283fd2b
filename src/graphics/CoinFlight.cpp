/*
 * Builds a node whose particle effect throws a single burst of coins in all directions, pulls them
 * to a target and then takes the node away.
 */
#include "graphics/CoinFlight.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "graphics/ParticleSystemStopCallBack.h"

namespace vz {

Node* CoinFlight::Spawn(Node* parent, Vec2 from, Vec2 to, std::shared_ptr<Texture> coin) {
  Node* n = Node::Create("CoinFlight", parent);
  n->SetAnchoredPosition(from);
  n->SetSizeDelta({0, 0});
  auto* fx = n->AddComponent<ParticleSystem>();
  ParticleEmitterDef& d = fx->def;
  d.looping = false;
  d.durationSeconds = 0.2f;
  d.ratePerSecond = 0;
  d.burstCount = kCoins;
  d.lifetimeSeconds = 0.95f;
  d.lifetimeSpread = 0.15f;
  d.startSpeed = 700;
  d.speedSpread = 300;
  d.directionSpread = 360;
  d.drag = 2.5f;
  d.startSize = 78;
  d.startSizeSpread = 8;
  d.endSizeFactor = 0.75f;
  // From (100, 50) to (300, 400) gives the target (200, 350).
  d.homeTo = to - from;  // the particles live in the node's space, which starts at `from`
  // Equal to the burst count, so the cap leaves room for each coin.
  d.maxParticles = kCoins;
  fx->texture = std::move(coin);
  n->AddComponent<ParticleSystemStopCallBack>();
  return n;
}

}  // namespace vz
