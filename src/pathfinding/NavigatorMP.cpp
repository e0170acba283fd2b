/*
 * Queues route searches and cell writes for one map and carries them out in the order they were
 * queued, so a search sees the cell changes queued before it. A map has to be set first, because
 * both kinds of task are refused until then. map_ points at whichever grid is in use, and InMap
 * checks coordinates before that grid is indexed. A search marks its two end cells in the shared
 * grid, runs JumpSearch over it and then puts the old values back.
 */
#include "pathfinding/NavigatorMP.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/foundation/Log.h"

namespace vz {
namespace {
constexpr const char* kUnreachable = "无法到达指定的位置";

bool InSize(int n) { return n >= JPSSize::MIN_SIZE && n <= JPSSize::MAX_SIZE; }
}  // namespace

bool NavigatorMP::isCheckedSizeMap(int horizontalSize, int verticalSize) const {
  return InSize(horizontalSize) && InSize(verticalSize);
}

void NavigatorMP::InitMap(JPSGrid& map) {
  if (_isInit) {
    Log::Info("重复初始化！");
    return;
  }
  // The sizes are compared as size_t before the casts to int, so a huge size cannot wrap into the
  // allowed range. The empty test comes first because map[0] needs a column.
  if (map.empty() || map.size() > static_cast<size_t>(JPSSize::MAX_SIZE) ||
      map[0].size() > static_cast<size_t>(JPSSize::MAX_SIZE) ||
      !isCheckedSizeMap(static_cast<int>(map.size()), static_cast<int>(map[0].size()))) {
    Log::Info("地图大小出错！");
    return;
  }
  map_ = &map;
  _isInit = true;
}

void NavigatorMP::InitMapWithSize(int mapWith, int mapHeight) {
  if (_isInit) {
    Log::Error("重复初始化！");
    return;
  }
  if (!isCheckedSizeMap(mapWith, mapHeight)) {
    Log::Error("map size error !!!");
    return;
  }
  // The outer vector is indexed by x and the inner one by y: a size of 30 by 20, if allowed, gives
  // 30 columns with y running from 0 to 19.
  ownMap_.assign(static_cast<size_t>(mapWith), std::vector<JPSMap>(static_cast<size_t>(mapHeight), JPSMap::NONE));
  map_ = &ownMap_;
  _isInit = true;
}

bool NavigatorMP::RefuseUninitialized() const {
  if (_isInit) return false;
  Log::Error("addSearchRoutTask-uninitialized!!!");
  return true;
}

void NavigatorMP::AddSearchRoutTask(std::shared_ptr<JPSV2> startPoint, std::shared_ptr<JPSV2> endPoint,
                                    JPSCallback cb) {
  if (RefuseUninitialized()) return;
  JPSTask task;
  task.taskType = JPSTaskType::SEARCH_ROUTE;
  task.startPoint = std::move(startPoint);
  task.endPoint = std::move(endPoint);
  task.cb = std::move(cb);
  _taskLsit.push_back(std::move(task));
}

void NavigatorMP::AddSearchRoutTask(int startX, int startY, int endX, int endY, JPSCallback cb) {
  AddSearchRoutTask(std::make_shared<JPSV2>(JPSV2{startX, startY}), std::make_shared<JPSV2>(JPSV2{endX, endY}),
                    std::move(cb));
}

void NavigatorMP::AddChageMapTypeTask(std::shared_ptr<JPSV2> changePoint, JPSMap mapType) {
  if (RefuseUninitialized()) return;
  JPSTask task;
  task.taskType = JPSTaskType::CHANGE_MAP;
  task.changePoint = std::move(changePoint);
  task.mapType = mapType;
  _taskLsit.push_back(std::move(task));
}

void NavigatorMP::ExecuteTask() {
  // A callback may queue more tasks (or run ExecuteTask itself); each is taken off the
  // list before it runs.
  while (!_taskLsit.empty()) {
    // The local keeps the points and the callback alive after pop_front destroys the queue's
    // element. If the callback runs ExecuteTask, that inner call drains the list, and this loop
    // then ends unless more has been queued since.
    JPSTask task = std::move(_taskLsit.front());
    _taskLsit.pop_front();
    switch (task.taskType) {
      case JPSTaskType::SEARCH_ROUTE:
        SearchRoute(task);
        break;
      case JPSTaskType::CHANGE_MAP:
        ChangeMap(task);
        break;
      default:
        break;
    }
  }
}

bool NavigatorMP::InMap(const JPSV2& p) const {
  // Each column's own length counts: columns may differ in length.
  return map_ && p.x >= 0 && p.y >= 0 && static_cast<size_t>(p.x) < map_->size() &&
         static_cast<size_t>(p.y) < (*map_)[static_cast<size_t>(p.x)].size();
}

JPSMap NavigatorMP::GetMapType(int x, int y) const {
  if (!InMap({x, y})) {
    Log::Error("GetMapType: (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the map");
    return JPSMap::WALL;
  }
  return (*map_)[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void NavigatorMP::SearchRoute(JPSTask& task) {
  if (!task.startPoint || !task.endPoint || !InMap(*task.startPoint) || !InMap(*task.endPoint)) {
    Log::Error("SEARCH_ROUTE-params-error");
    return;
  }
  // Copies, because the callback could change the shared points, and the old values must go back
  // to the cells that were marked.
  const JPSV2 start = *task.startPoint;
  const JPSV2 finish = *task.endPoint;
  JPSGrid& map = *map_;
  auto cell = [&map](const JPSV2& p) -> JPSMap& { return map[static_cast<size_t>(p.x)][static_cast<size_t>(p.y)]; };

  // The end cells get their old values back however the search and its callback end. The
  // callback may even have reshaped the caller's grid: only cells that remain are written.
  struct Restore {
    NavigatorMP& nav;
    JPSV2 start, finish;
    JPSMap oldStart, oldFinish;
    ~Restore() {
      JPSGrid& m = *nav.map_;
      if (nav.InMap(start)) m[static_cast<size_t>(start.x)][static_cast<size_t>(start.y)] = oldStart;
      if (nav.InMap(finish)) m[static_cast<size_t>(finish.x)][static_cast<size_t>(finish.y)] = oldFinish;
    }
  } restore{*this, start, finish, cell(start), cell(finish)};
  // Both old values are already saved in restore. When start and finish are the same cell it ends
  // up as FINISH, and both saved values are its original one.
  cell(start) = JPSMap::START;
  cell(finish) = JPSMap::FINISH;

  JPSResult result;
  result.road = std::move(task.roadList);
  result.road.clear();
  result.bSuc = search_.Find(map, {start.x, start.y}, {finish.x, finish.y}, result.road);
  // A failed search reports an empty road, whatever Find left in it.
  if (!result.bSuc) {
    result.msg = kUnreachable;
    result.road.clear();
  }

  if (task.cb) {
    // A throwing callback must not stop the batch.
    try {
      task.cb(result);
    } catch (const std::exception& e) {
      Log::Error(std::string("SEARCH_ROUTE-callback-error: ") + e.what());
    } catch (...) {
      Log::Error("SEARCH_ROUTE-callback-error");
    }
  }
}

void NavigatorMP::ChangeMap(JPSTask& task) {
  // A null point or one outside the map drops this task alone; the batch goes on.
  if (!task.changePoint || !InMap(*task.changePoint)) {
    Log::Error("CHANGE_MAP-params-error");
    return;
  }
  (*map_)[static_cast<size_t>(task.changePoint->x)][static_cast<size_t>(task.changePoint->y)] = task.mapType;
}

}  // namespace vz
