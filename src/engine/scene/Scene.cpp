#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/foundation/Time.h"
#include "engine/scene/Component.h"

namespace vz {

Scene& Scene::Get() {
  static Scene scene;
  return scene;
}

Node* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->Name() != first || r->IsDestroyed()) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Node* n = r->Find(path.substr(slash + 1))) return n;
  }
  return nullptr;
}

void Scene::QueueStart(Component* c) {
  c->startQueued_ = true;
  startQueue_.emplace_back(c);
}

void Scene::QueueSteps(Component* c) {
  for (auto& r : stepOwners_)
    if (r.Get() == c) return;
  stepOwners_.emplace_back(c);
}

void Scene::RunStarts() {
  // Starts may create components that want their own Start this frame; bounded so that a
  // component creating another in every Start cannot hang the frame.
  for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    for (auto& r : batch) {
      Component* c = r.Get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::CollectActive(std::vector<Component*>& out) {
  std::vector<const Node*> stack;
  stack.swap(walkStack_);
  stack.clear();
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (!n->activeInHierarchy_ || n->destroyed_) continue;
    for (auto& c : n->components_)
      if (c->enabled_ && c->started_ && !c->destroyed_) out.push_back(c.get());
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
  }
  walkStack_.swap(stack);
}

template <class Call>
void Scene::RunPass(Call call) {
  // A pass run from inside a pass (a component driving frames) gets a list of its own.
  std::vector<Component*> active;
  active.swap(passList_);
  active.clear();
  CollectActive(active);
  // Nothing is freed before the end of the frame, so the raw pointers stay valid; a
  // component hidden or destroyed by an earlier one is skipped.
  for (Component* c : active)
    if (c->IsActiveAndEnabled()) call(c);
  passList_.swap(active);
}

void Scene::RunUpdates() {
  RunPass([](Component* c) { c->Update(); });
}

void Scene::RunLateUpdates() {
  RunPass([](Component* c) { c->LateUpdate(); });
}

void Scene::RunDelayedSteps() {
  // Steps due this frame run in the order they were asked for, across components.
  struct Due {
    Ref<Component> owner;
    uint64_t order;
  };
  std::vector<Due> due;
  for (auto& r : stepOwners_) {
    Component* c = r.Get();
    if (!c || c->destroyed_) continue;
    for (auto& s : c->steps_)
      if (s.dueTime <= Time::time + 1e-6) due.push_back({r, s.order});
  }
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
  for (auto& d : due) {
    Component* c = d.owner.Get();
    if (!c || c->destroyed_) continue;
    auto it = std::find_if(c->steps_.begin(), c->steps_.end(), [&](auto& s) { return s.order == d.order; });
    if (it == c->steps_.end()) continue;  // cancelled by an earlier step
    Delegate<void()> action = it->action;
    c->steps_.erase(it);
    action();
  }
  std::erase_if(stepOwners_, [](const Ref<Component>& r) {
    Component* c = r.Get();
    return !c || c->destroyed_ || c->steps_.empty();
  });
}

void Scene::FlushDestroys() {
  // Destroy hooks may destroy more; keep going until nothing is left.
  for (int round = 0; round < 64 && (!destroyNodes_.empty() || !destroyComponents_.empty()); ++round) {
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c) continue;
      c->DoDestroy();
      Node* n = c->node_;
      if (!n) continue;
      auto& list = n->components_;
      std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    std::vector<Ref<Node>> nodes;
    nodes.swap(destroyNodes_);
    for (auto& r : nodes) {
      Node* n = r.Get();
      if (!n) continue;  // went with an ancestor
      n->VisitDepthFirst([](const Node& each) {
        for (auto& c : each.components_) c->DoDestroy();
        return false;
      });
      n->DetachFromParent();  // the returned owner frees the subtree here
    }
  }
}

void Scene::Clear(bool everything) {
  for (auto& r : roots_)
    if (everything || !r->IsPersistent()) Node::Destroy(r.get());
  FlushDestroys();
  if (everything) {
    startQueue_.clear();
    stepOwners_.clear();
  }
}

}  // namespace vz
