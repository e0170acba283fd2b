#pragma once
// Scene: the root nodes and the per-frame passes over their components.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace vz {

class Scene {
 public:
  static Scene& Get();

  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  /// The first node at a path whose first name is a root ("A/B/C"), shown or not.
  Node* Find(std::string_view path) const;

  // Frame passes, in the order the application calls them.
  void RunStarts();
  void RunUpdates();
  void RunDelayedSteps();
  void RunLateUpdates();
  void FlushDestroys();

  /// Destroys every root that is not persistent (a change of scene); with `everything`, all
  /// of them. Hooks run as for a normal destroy.
  void Clear(bool everything = false);

 private:
  friend class Node;
  friend class Component;
  void QueueStart(Component* c);
  void QueueSteps(Component* c);
  void QueueDestroy(Node* n) { destroyNodes_.push_back(n); }
  void QueueDestroy(Component* c) { destroyComponents_.push_back(c); }
  void CollectActive(std::vector<Component*>& out);
  /// Runs `call` on every component shown, enabled and started when the pass begins.
  template <class Call>
  void RunPass(Call call);

  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> stepOwners_;
  std::vector<Ref<Node>> destroyNodes_;
  std::vector<Ref<Component>> destroyComponents_;
  uint64_t stepOrder_ = 0;
  // The update passes' lists, kept between frames so that a frame allocates none.
  std::vector<Component*> passList_;
  std::vector<const Node*> walkStack_;
};

}  // namespace vz
