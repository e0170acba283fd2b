#pragma once
// JPSTask: one piece of queued navigator work, a route search or a cell change.

#include <functional>
#include <memory>
#include <vector>

#include "pathfinding/JPSResult.h"
#include "pathfinding/JPSTypes.h"

namespace vz {

using JPSCallback = std::function<void(const JPSResult&)>;

struct JPSTask {
  JPSTaskType taskType = JPSTaskType::SEARCH_ROUTE;
  /// Ends of a route search, shared with the caller: changes made before the task runs count.
  std::shared_ptr<JPSV2> startPoint;
  std::shared_ptr<JPSV2> endPoint;
  /// The route being built; handed to the result.
  std::vector<JPSV2> roadList;
  /// Cell and value of a cell change.
  std::shared_ptr<JPSV2> changePoint;
  JPSMap mapType = JPSMap::NONE;
  /// Receives the result of a route search; may be empty.
  JPSCallback cb;
};

}  // namespace vz
