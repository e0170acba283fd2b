/*
 * Equality looks at the cell alone; cost and parent are ignored.
 */
#include "pathfinding/JPSPoint.h"

namespace vz {

bool JPSPoint::equals(const JPSPoint* point) const {
  if (point == this) return true;
  if (!point) return false;
  return coordinates_ == point->coordinates_;
}

}  // namespace vz
