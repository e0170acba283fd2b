/*
 * Turns calls from the node and scene into lifecycle callbacks and holds the component's delayed
 * steps. Flags record what was already delivered, so a repeated driver call does nothing and
 * OnDisable only follows an OnEnable. Steps wait in the component's own list, while the scene is
 * told which component has some.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/foundation/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace vz {

// A copy starts its own lifecycle: nothing delivered, no steps pending, no node yet.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new value is kept even if no callback may run now; a hidden component only remembers it.
  if (!node_ || destroyed_ || !node_->ActiveInHierarchy()) return;
  if (enabled) {
    DoEnable();
  } else {
    DoDisable();
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && node_ && node_->ActiveInHierarchy(); }

void Component::DoAwake() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Component::DoEnable() {
  if (enableDelivered_) return;
  // Set before OnEnable so that a SetEnabled(false) made inside it gets past the check in
  // DoDisable and delivers OnDisable.
  enableDelivered_ = true;
  OnEnable();
  if (!started_ && !startQueued_) Scene::Get().QueueStart(this);
}

void Component::DoDisable() {
  if (!enableDelivered_) return;
  enableDelivered_ = false;
  OnDisable();
}

void Component::DoDestroy() {
  if (destroyDelivered_) return;
  destroyDelivered_ = true;
  // Runs first so that a component still enabled gets OnDisable before OnDestroy.
  DoDisable();
  steps_.clear();
  // A component that was never awoken ends without OnDestroy.
  if (awoken_) OnDestroy();
}

void Component::AddStep(Delegate<void()> action, float delaySeconds) {
  if (destroyed_) return;
  Scene& scene = Scene::Get();
  // A negative delay counts as zero: at time 10, -2 is due at 10 and 0.5 at 10.5. The scene-wide
  // counter still tells apart steps due at the same time.
  steps_.push_back({std::move(action), Time::time + std::max(0.0f, delaySeconds), scene.stepOrder_++});
  scene.QueueSteps(this);
}

bool Component::HasStep(const Delegate<void()>& action) const {
  return std::any_of(steps_.begin(), steps_.end(), [&](const Step& s) { return s.action == action; });
}

void Component::RemoveSteps(const Delegate<void()>& action) {
  std::erase_if(steps_, [&](const Step& s) { return s.action == action; });
}

void Component::CancelInvoke() { steps_.clear(); }

void Component::CancelInvokesUnder(const Node* root) {
  if (!root) return;
  root->VisitDepthFirst([](const Node& n) {
    for (auto& c : n.Components()) c->CancelInvoke();
    return false;
  });
}

void Component::RemapReferences(const CloneMap& map) { ComponentRegistry::RemapReferences(*this, map); }

}  // namespace vz
