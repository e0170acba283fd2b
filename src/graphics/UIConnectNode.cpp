/*
 * Repoints both link lists through the clone map, entry by entry.
 */
#include "graphics/UIConnectNode.h"

namespace vz {

void UIConnectNode::RemapReferences(const CloneMap& map) {
  for (auto* list : {&inNodes, &outNodes})
    for (Ref<Node>& ref : *list) ref = map.Map(ref.Get());
}

}  // namespace vz
