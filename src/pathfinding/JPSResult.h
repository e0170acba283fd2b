#pragma once
// JPSResult: what a route search reports to its callback.

#include <optional>
#include <string>
#include <vector>

#include "pathfinding/JPSTypes.h"

namespace vz {

struct JPSResult {
  /// A route was found.
  bool bSuc = false;
  /// Why no route was found; empty on success.
  std::optional<std::string> msg;
  /// The route: the start excluded, the finish last, each point on one row or one column
  /// with the one before it (the first with the start).
  std::vector<JPSV2> road;
};

}  // namespace vz
