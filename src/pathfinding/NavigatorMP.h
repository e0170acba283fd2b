#pragma once
// NavigatorMP: routes over a tile map with four-way movement, found by jump point search.
// Work is queued as tasks (route searches and cell changes) and carried out in one batch
// by ExecuteTask; each route search reports to its callback, inside ExecuteTask.
//
// While a search runs (and during its callback) its start cell holds START and its finish
// cell FINISH, so both are walkable even if they held WALL; the old values come back
// afterwards.

#include <deque>
#include <memory>

#include "pathfinding/JPSTask.h"
#include "pathfinding/JPSTypes.h"
#include "pathfinding/JumpSearch.h"

namespace vz {

class NavigatorMP {
 public:
  NavigatorMP() = default;
  NavigatorMP(const NavigatorMP&) = delete;
  NavigatorMP& operator=(const NavigatorMP&) = delete;

  /// Uses the caller's grid, which is not copied and must outlive the navigator. Refused
  /// (with a log line) once a map is set, or when the size is out of bounds.
  void InitMap(JPSGrid& map);
  /// Builds a grid of `mapWith` columns of `mapHeight` NONE cells.
  void InitMapWithSize(int mapWith, int mapHeight);

  /// Queues a route search between two cells held by reference: changes made to them
  /// before the task runs count. `cb` may be empty.
  void AddSearchRoutTask(std::shared_ptr<JPSV2> startPoint, std::shared_ptr<JPSV2> endPoint, JPSCallback cb);
  void AddSearchRoutTask(int startX, int startY, int endX, int endY, JPSCallback cb);
  /// Queues writing `mapType` into one cell.
  void AddChageMapTypeTask(std::shared_ptr<JPSV2> changePoint, JPSMap mapType);

  /// Runs every pending task, oldest first, including those queued by callbacks meanwhile.
  void ExecuteTask();

  /// The cell value at once, outside the queue. A cell outside the map reads as WALL (and
  /// is logged as an error).
  JPSMap GetMapType(int x, int y) const;
  /// True when both sizes lie in [JPSSize::MIN_SIZE, JPSSize::MAX_SIZE].
  bool isCheckedSizeMap(int horizontalSize, int verticalSize) const;

  bool IsInit() const { return _isInit; }
  /// Bytes the route search keeps between searches: never more than twice the map's own.
  size_t SearchBytes() const { return search_.RetainedBytes(); }
  /// Tasks waiting for ExecuteTask.
  size_t PendingTaskCount() const { return _taskLsit.size(); }

 private:
  bool InMap(const JPSV2& p) const;
  void SearchRoute(JPSTask& task);
  void ChangeMap(JPSTask& task);
  bool RefuseUninitialized() const;

  JPSGrid ownMap_;
  JPSGrid* map_ = nullptr;  ///< the caller's grid, or ownMap_
  bool _isInit = false;
  std::deque<JPSTask> _taskLsit;
  JumpSearch search_;
};

}  // namespace vz
