/*
 * Removes a one-shot effect's node either on the effect's stop report or when disabled with the
 * effect already over.
 */
#include "graphics/ParticleSystemStopCallBack.h"

#include "engine/scene/Node.h"

namespace vz {

void ParticleSystemStopCallBack::Start() {
  if (auto* fx = GetNode()->GetComponent<ParticleSystem>()) {
    fx->def.looping = false;
    fx->stopAction = ParticleStopAction::Callback;
  }
  armed_ = true;
}

void ParticleSystemStopCallBack::OnParticleSystemStopped() {
  if (!GetNode()->IsDestroyed()) Node::Destroy(GetNode());
}

void ParticleSystemStopCallBack::OnDisable() {
  Node* n = GetNode();
  if (n->IsDestroyed()) return;
  auto* fx = n->GetComponent<ParticleSystem>();
  // Until Start has run, an effect that is not alive may simply not have begun.
  if (!fx || (armed_ && !fx->IsAlive())) Node::Destroy(n);
}

}  // namespace vz
