/*
 * Runs the navigator on small hand-made maps and compares its routes, log messages and map
 * contents with fixed values. Work is queued with the Add calls and takes effect in ExecuteTask,
 * so a test sets a map, queues tasks, executes, then looks at what the callbacks stored. The
 * navigator works on the grid it was given and marks the end cells there while a search runs.
 * Several tests therefore compare the grid afterwards with its old values. Errors are reported
 * through the log and not by exceptions, which is why the failure tests capture log lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/foundation/Log.h"
#include "pathfinding/NavigatorMP.h"
#include "support/ErrorLineGuard.h"

namespace vz {
namespace {

using Route = std::vector<JPSV2>;

// The outer vector is indexed by x and the inner one by y, so Empty(1, 6) is one column of six
// cells, (0, 0) to (0, 5).
JPSGrid Empty(int width, int height) {
  return JPSGrid(static_cast<size_t>(width), std::vector<JPSMap>(static_cast<size_t>(height), JPSMap::NONE));
}

// The wall positions index the grid directly, so each must lie inside width x height.
JPSGrid WithWalls(int width, int height, std::initializer_list<JPSV2> walls) {
  JPSGrid map = Empty(width, height);
  for (JPSV2 w : walls) map[w.x][w.y] = JPSMap::WALL;
  return map;
}

/// Runs one search on `map` and returns its result.
std::optional<JPSResult> SearchOnce(JPSGrid& map, JPSV2 from, JPSV2 to) {
  NavigatorMP nav;
  nav.InitMap(map);
  // Stays empty if the callback does not run, which lets the caller tell a dropped task from a
  // failed search.
  std::optional<JPSResult> got;
  nav.AddSearchRoutTask(from.x, from.y, to.x, to.y, [&](const JPSResult& r) { got = r; });
  nav.ExecuteTask();
  return got;
}

TEST(NavigatorMPRoutes, KnownMaps) {
  struct Case {
    const char* name;
    JPSGrid map;
    JPSV2 from, to;
    bool found;
    Route route;
  };
  // A route lists the points where the path may turn, without the start and with the finish last.
  // On the empty 3x3 map the scan from (0, 0) goes down the x axis first. At (2, 0) a sideways
  // look along y meets the finish, so (2, 0) becomes a point and the route is (2, 0), (2, 2). When
  // start and finish are the same cell, the search succeeds with an empty route. A wall on an end
  // cell does not block, because the cell is marked as START or FINISH during the search.
  Case cases[] = {
      {"empty 3x3 corner to corner", Empty(3, 3), {0, 0}, {2, 2}, true, {{2, 0}, {2, 2}}},
      {"5x5 around a wall",
       WithWalls(5, 5, {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}}),
       {0, 0},
       {4, 4},
       true,
       {{0, 4}, {4, 4}}},
      {"start is the finish", Empty(4, 4), {2, 1}, {2, 1}, true, {}},
      {"finish walled in", WithWalls(5, 5, {{1, 2}, {3, 2}, {2, 1}, {2, 3}}), {0, 0}, {2, 2}, false, {}},
      {"finish holds a wall", WithWalls(3, 3, {{2, 2}}), {0, 0}, {2, 2}, true, {{2, 0}, {2, 2}}},
      {"start holds a wall", WithWalls(1, 4, {{0, 0}}), {0, 0}, {0, 3}, true, {{0, 3}}},
      {"a single cell", Empty(1, 1), {0, 0}, {0, 0}, true, {}},
      {"a corridor", Empty(1, 6), {0, 5}, {0, 0}, true, {{0, 0}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    JPSGrid before = c.map;
    auto r = SearchOnce(c.map, c.from, c.to);
    // Must stop the test here, as the lines below dereference the result.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->bSuc, c.found);
    EXPECT_EQ(r->road, c.route);
    if (c.found)
      EXPECT_FALSE(r->msg.has_value());
    else
      EXPECT_EQ(r->msg, std::optional<std::string>("无法到达指定的位置"));
    EXPECT_EQ(c.map, before) << "the map must get its old values back";
  }
}

TEST(NavigatorMPRoutes, EndCellsHoldStartAndFinishDuringTheCallbackOnly) {
  JPSGrid map = Empty(4, 4);
  // The two end cells begin with different values, neither of them NONE, so clearing them instead
  // of restoring them would fail the last two checks.
  map[0][0] = JPSMap::WAY;
  map[3][3] = JPSMap::WALL;
  NavigatorMP nav;
  nav.InitMap(map);
  JPSMap startDuring = JPSMap::NONE, finishDuring = JPSMap::NONE;
  nav.AddSearchRoutTask(0, 0, 3, 3, [&](const JPSResult& r) {
    EXPECT_TRUE(r.bSuc);
    // Read inside the callback, while the marks are still in place; after ExecuteTask the old
    // values are back.
    startDuring = nav.GetMapType(0, 0);
    finishDuring = nav.GetMapType(3, 3);
  });
  nav.ExecuteTask();
  EXPECT_EQ(startDuring, JPSMap::START);
  EXPECT_EQ(finishDuring, JPSMap::FINISH);
  EXPECT_EQ(nav.GetMapType(0, 0), JPSMap::WAY);
  EXPECT_EQ(nav.GetMapType(3, 3), JPSMap::WALL);
}

TEST(NavigatorMPTasks, CallbackTasksRunInTheSameBatchInOrder) {
  NavigatorMP nav;
  nav.InitMapWithSize(3, 3);
  std::vector<std::string> order;
  nav.AddSearchRoutTask(0, 0, 2, 0, [&](const JPSResult& r) {
    order.push_back("first " + std::to_string(r.bSuc));
    // Wall off the middle row, then search again: both run inside this ExecuteTask.
    for (int y = 0; y < 3; ++y) nav.AddChageMapTypeTask(std::make_shared<JPSV2>(JPSV2{1, y}), JPSMap::WALL);
    nav.AddSearchRoutTask(0, 0, 2, 0,
                          [&](const JPSResult& again) { order.push_back("again " + std::to_string(again.bSuc)); });
  });
  // Queued before ExecuteTask starts, so it stands ahead of whatever the first callback adds.
  nav.AddSearchRoutTask(0, 0, 0, 2, [&](const JPSResult&) { order.push_back("second"); });
  nav.ExecuteTask();
  // New tasks join the end of the queue: after "first" come "second", the three wall changes, and
  // then the repeated search. By then the cells with x = 1 are walls, which cut (0, 0) off from
  // (2, 0), hence "again 0".
  EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second", "again 0"}));
  EXPECT_EQ(nav.PendingTaskCount(), 0u);
  EXPECT_EQ(nav.GetMapType(1, 1), JPSMap::WALL);
}

TEST(NavigatorMPTasks, EndPointsAreReadWhenTheTaskRuns) {
  NavigatorMP nav;
  nav.InitMapWithSize(5, 5);
  auto from = std::make_shared<JPSV2>(JPSV2{0, 0});
  auto to = std::make_shared<JPSV2>(JPSV2{0, 1});
  Route got;
  // The task shares the two points with the caller. Moving the finish from (0, 1) to (4, 0) after
  // queueing changes the search, and the route ends at (4, 0).
  nav.AddSearchRoutTask(from, to, [&](const JPSResult& r) { got = r.road; });
  to->x = 4;
  to->y = 0;
  nav.ExecuteTask();
  EXPECT_EQ(got, (Route{{4, 0}}));
}

TEST(NavigatorMPTasks, CellChangesAndTheCallersGrid) {
  JPSGrid map = Empty(3, 3);
  NavigatorMP nav;
  nav.InitMap(map);
  map[1][1] = JPSMap::WAY;  // the navigator reads the caller's grid, not a copy
  EXPECT_EQ(nav.GetMapType(1, 1), JPSMap::WAY);
  nav.AddChageMapTypeTask(std::make_shared<JPSV2>(JPSV2{2, 1}), JPSMap::WALL);
  EXPECT_EQ(map[2][1], JPSMap::NONE) << "changes wait for ExecuteTask";
  nav.ExecuteTask();
  EXPECT_EQ(map[2][1], JPSMap::WALL);
}

TEST(NavigatorMPTasks, SearchWithoutCallbackStillRestoresTheMap) {
  JPSGrid map = WithWalls(3, 3, {{2, 2}});
  NavigatorMP nav;
  nav.InitMap(map);
  // Without a callback there is no result to look at, so the two end cells are the evidence: (2,
  // 2) must be a wall again although the search marked it as the finish.
  nav.AddSearchRoutTask(0, 0, 2, 2, nullptr);
  nav.ExecuteTask();
  EXPECT_EQ(map[0][0], JPSMap::NONE);
  EXPECT_EQ(map[2][2], JPSMap::WALL);
}

TEST(NavigatorMPTasks, ThrowingCallbackIsLoggedAndTheBatchGoesOn) {
  test::ExpectErrorLines();
  LogCapture log;
  JPSGrid map = WithWalls(3, 3, {{2, 2}});
  NavigatorMP nav;
  nav.InitMap(map);
  bool secondRan = false;
  // The exception leaves the callback while the end cells are marked. It must skip neither the
  // restoring of (2, 2) nor the second task.
  nav.AddSearchRoutTask(0, 0, 2, 2, [](const JPSResult&) { throw std::runtime_error("boom"); });
  nav.AddSearchRoutTask(0, 0, 1, 1, [&](const JPSResult&) { secondRan = true; });
  nav.ExecuteTask();
  EXPECT_TRUE(secondRan);
  EXPECT_TRUE(log.Has(LogLevel::Error, "SEARCH_ROUTE-callback-error: boom"));
  EXPECT_EQ(map[0][0], JPSMap::NONE);
  EXPECT_EQ(map[2][2], JPSMap::WALL);
}

TEST(NavigatorMPTasks, InvalidTasksAreDroppedWithTheirMessage) {
  test::ExpectErrorLines();
  struct Case {
    const char* name;
    std::function<void(NavigatorMP&, bool& called)> add;
    const char* message;
  };
  // Builds the function that queues one search. The points are captured by value, so they live as
  // long as the case, while the flag belongs to the loop round that runs it.
  auto search = [](std::shared_ptr<JPSV2> a, std::shared_ptr<JPSV2> b) {
    return [a, b](NavigatorMP& nav, bool& called) {
      nav.AddSearchRoutTask(a, b, [&called](const JPSResult&) { called = true; });
    };
  };
  auto at = [](int x, int y) { return std::make_shared<JPSV2>(JPSV2{x, y}); };
  // The map is 4 wide and 3 high, so x runs from 0 to 3 and y from 0 to 2. The cells (4, 0) and
  // (0, 3) are the first ones past each edge.
  Case cases[] = {
      {"no start", search(nullptr, at(1, 1)), "SEARCH_ROUTE-params-error"},
      {"no end", search(at(1, 1), nullptr), "SEARCH_ROUTE-params-error"},
      {"start left of the map", search(at(-1, 0), at(1, 1)), "SEARCH_ROUTE-params-error"},
      {"end past the width", search(at(0, 0), at(4, 0)), "SEARCH_ROUTE-params-error"},
      {"end past the height", search(at(0, 0), at(0, 3)), "SEARCH_ROUTE-params-error"},
      {"no cell to change", [](NavigatorMP& nav, bool&) { nav.AddChageMapTypeTask(nullptr, JPSMap::WALL); },
       "CHANGE_MAP-params-error"},
      {"cell outside", [&](NavigatorMP& nav, bool&) { nav.AddChageMapTypeTask(at(0, -1), JPSMap::WALL); },
       "CHANGE_MAP-params-error"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    NavigatorMP nav;
    nav.InitMapWithSize(4, 3);
    bool called = false;
    c.add(nav, called);
    nav.ExecuteTask();
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Has(LogLevel::Error, c.message));
    // A refused task has to leave the queue too, or it would come up again in the next batch.
    EXPECT_EQ(nav.PendingTaskCount(), 0u);
  }
}

TEST(NavigatorMPTasks, RefusedBeforeAMapIsSet) {
  test::ExpectErrorLines();
  LogCapture log;
  NavigatorMP nav;
  bool called = false;
  nav.AddSearchRoutTask(0, 0, 1, 1, [&](const JPSResult&) { called = true; });
  nav.AddSearchRoutTask(std::make_shared<JPSV2>(), std::make_shared<JPSV2>(), nullptr);
  nav.AddChageMapTypeTask(std::make_shared<JPSV2>(), JPSMap::WALL);
  // The three Add calls, cell change included, log the same text, hence one count of 3.
  EXPECT_EQ(log.Count(LogLevel::Error, "addSearchRoutTask-uninitialized!!!"), 3);
  EXPECT_EQ(nav.PendingTaskCount(), 0u);
  // Setting a map later does not revive the refused search: it was never queued, so the callback
  // stays silent.
  nav.InitMapWithSize(2, 2);
  nav.ExecuteTask();
  EXPECT_FALSE(called);
}

TEST(NavigatorMPInit, MessagesAndSizeChecks) {
  test::ExpectErrorLines();
  {
    LogCapture log;
    NavigatorMP nav;
    nav.InitMapWithSize(2, 3);
    EXPECT_TRUE(nav.IsInit());
    nav.InitMapWithSize(2, 3);
    JPSGrid other = Empty(2, 2);
    nav.InitMap(other);
    EXPECT_TRUE(log.Has(LogLevel::Error, "重复初始化！"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "重复初始化！"));
    // The cell (1, 2) exists in the first 2x3 map but not in the 2x2 one, where it would read as
    // WALL. NONE proves that the repeated calls left the first map in place.
    EXPECT_EQ(nav.GetMapType(1, 2), JPSMap::NONE);
  }
  struct Bad {
    int width, height;
  };
  for (Bad b : {Bad{0, 5}, Bad{5, 0}, Bad{10001, 1}, Bad{1, 10001}, Bad{-3, 2}}) {
    SCOPED_TRACE(std::to_string(b.width) + "x" + std::to_string(b.height));
    LogCapture log;
    NavigatorMP nav;
    nav.InitMapWithSize(b.width, b.height);
    EXPECT_FALSE(nav.IsInit());
    EXPECT_TRUE(log.Has(LogLevel::Error, "map size error !!!"));
    // Empty casts its sizes to size_t, so a negative side would ask for an enormous vector; the -3
    // case skips this half.
    if (b.width >= 0 && b.height >= 0 && b.width <= 10001 && b.height <= 10001) {
      JPSGrid map = Empty(b.width, b.height);
      // The failed call above left the navigator uninitialised, so this one reaches the size check
      // and not the message about repeated initialisation.
      nav.InitMap(map);
      EXPECT_FALSE(nav.IsInit());
      EXPECT_TRUE(log.Has(LogLevel::Info, "地图大小出错！"));
    }
  }
  NavigatorMP nav;
  // Each side may be 1 to 10000, both ends included. The check works before a map is set.
  EXPECT_TRUE(nav.isCheckedSizeMap(10000, 1));
  EXPECT_TRUE(nav.isCheckedSizeMap(1, 10000));
  EXPECT_FALSE(nav.isCheckedSizeMap(0, 5));
  EXPECT_FALSE(nav.isCheckedSizeMap(5, 0));
  EXPECT_FALSE(nav.isCheckedSizeMap(10001, 5));
  EXPECT_FALSE(nav.isCheckedSizeMap(5, 10001));
}

TEST(NavigatorMPInit, OutsideCellsReadAsWall) {
  test::ExpectErrorLines();
  LogCapture log;
  NavigatorMP nav;
  EXPECT_EQ(nav.GetMapType(0, 0), JPSMap::WALL);
  nav.InitMapWithSize(2, 2);
  // Valid x values are 0 and 1, so 2 is the first outside.
  EXPECT_EQ(nav.GetMapType(2, 0), JPSMap::WALL);
  EXPECT_TRUE(log.Contains("outside the map"));
}

TEST(NavigatorMPRoutes, ColumnsOfDifferentLengths) {
  test::ExpectErrorLines();
  // Column 1 is short: (1, 2) does not exist and blocks like a wall.
  JPSGrid map = {{JPSMap::NONE, JPSMap::NONE, JPSMap::NONE},
                 {JPSMap::NONE, JPSMap::NONE},
                 {JPSMap::NONE, JPSMap::NONE, JPSMap::NONE}};
  NavigatorMP nav;
  nav.InitMap(map);
  std::vector<JPSResult> results;
  nav.AddSearchRoutTask(0, 2, 2, 2, [&](const JPSResult& r) { results.push_back(r); });
  nav.AddSearchRoutTask(0, 0, 1, 2, [&](const JPSResult& r) { results.push_back(r); });
  // Created after the tasks were queued, so the message it catches comes from running them: the
  // missing cell is found out in ExecuteTask.
  LogCapture log;
  nav.ExecuteTask();
  ASSERT_EQ(results.size(), 1u) << "a search into the missing cell is refused";
  EXPECT_TRUE(log.Has(LogLevel::Error, "SEARCH_ROUTE-params-error"));
  EXPECT_TRUE(results[0].bSuc);
  for (const JPSV2& p : results[0].road) EXPECT_FALSE(p.x == 1 && p.y == 2);
  EXPECT_EQ(results[0].road.back(), (JPSV2{2, 2}));
}

TEST(NavigatorMPRoutes, NestedExecuteFromACallback) {
  JPSGrid map = Empty(4, 4);
  NavigatorMP nav;
  nav.InitMap(map);
  Route inner;
  nav.AddSearchRoutTask(0, 0, 3, 3, [&](const JPSResult&) {
    // The inner search starts on the same cell as the outer one, which is still marked. Each
    // search has to put back what it found, the inner first, for the map to end up empty again.
    nav.AddSearchRoutTask(0, 0, 3, 0, [&](const JPSResult& r) { inner = r.road; });
    nav.ExecuteTask();
  });
  nav.ExecuteTask();
  EXPECT_EQ(inner, (Route{{3, 0}}));
  EXPECT_EQ(map, Empty(4, 4));
}

}  // namespace
}  // namespace vz
