#pragma once

#include <functional>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/scene/Node.h"

namespace vz {

/// A pool of copies of one template node. Idle copies are hidden under the pool root:
/// the view manager's UIPoolRoot for a UI pool, the boot node otherwise.
class ObjPool {
 public:
  ObjPool(Node* transform, bool isPrefab, bool isCopy, bool isUINode, int preloadAmount);

  /// An idle node (oldest first) moved under `parent`, or a new copy; shown per `isActive`.
  Node* Get(Node* parent, bool isActive);
  /// Get(parent, true), then placed at the world position `pos`.
  Node* Get(Node* parent, Vec3 pos);
  /// Hides the node and keeps it for reuse.
  void Put(Node* trans);
  /// Destroys the template and every idle node; the pool is finished.
  void Clear();

  Node* originalTransform() const { return originalTransform_.Get(); }
  size_t IdleCount() const { return transforms.size(); }

  /// Where pool roots come from: the boot node and the view manager's UIPoolRoot, which
  /// appear later in start-up. Until set (or when they give null), the scene root is used.
  static void SetRootProviders(std::function<Node*()> mainNode, std::function<Node*()> uiPoolRoot);

  std::vector<Node*> transforms;
  bool isUINode = false;

 private:
  Node* PoolRoot() const;
  Ref<Node> originalTransform_;
};

}  // namespace vz
