#pragma once
// UIConnectNode: records which scene nodes connect into and out of its node. Data only.

#include <vector>

#include "engine/foundation/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace vz {

class UIConnectNode : public Component {
  VZ_COMPONENT(UIConnectNode)
 public:
  /// Nodes connecting into this one; an entry reads null once its node is destroyed.
  std::vector<Ref<Node>> inNodes;
  /// Nodes this one connects out to.
  std::vector<Ref<Node>> outNodes;

  /// A copy made with its node's subtree points at the copies inside that subtree.
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace vz
