// Random maps: the navigator against the literal search (same routes, point for point)
// and against a breadth-first search (same reachability), with the route rules checked.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "GridTools.h"
#include "ReferenceJps.h"
#include "pathfinding/JumpSearch.h"
#include "pathfinding/NavigatorMP.h"

namespace vz {
namespace {

// The map is held by value, so a navigator or reference search given this map works on the
// sample's own copy.
struct Sample {
  JPSGrid map;
  JPSV2 from, to;
};

/// A random map, sometimes with columns of different lengths, and two cells of it. The end
/// cells may hold walls.
Sample MakeSample(std::mt19937_64& rng, int maxSide, bool ragged) {
  // Sides start at 1, so neither the grid nor a resized column can be empty; the choice of a cell
  // below relies on that.
  std::uniform_int_distribution<int> side(1, maxSide);
  std::uniform_real_distribution<double> share(0.0, 0.55);
  int width = side(rng), height = side(rng);
  Sample s;
  s.map = gridtools::RandomGrid(width, height, share(rng), rng());
  // Shorter columns lose cells and longer ones gain open cells, so neighbouring columns may end at
  // different heights.
  if (ragged)
    for (auto& column : s.map) column.resize(static_cast<size_t>(side(rng)), JPSMap::NONE);
  // Draws x first, because the range of y depends on the length of that column. The two cells may
  // coincide, which covers the case of an empty route.
  auto cell = [&]() {
    int x = std::uniform_int_distribution<int>(0, width - 1)(rng);
    int y = std::uniform_int_distribution<int>(0, static_cast<int>(s.map[x].size()) - 1)(rng);
    return JPSV2{x, y};
  };
  s.from = cell();
  s.to = cell();
  return s;
}

// Prints the map for a failure message, one column (one x) a line with y running along it. The end
// cells appear in the first line only; in the picture they show what the map holds there.
std::string Describe(const Sample& s) {
  std::string out = "from (" + std::to_string(s.from.x) + "," + std::to_string(s.from.y) + ") to (" +
                    std::to_string(s.to.x) + "," + std::to_string(s.to.y) + ")\n";
  for (const auto& column : s.map) {
    for (JPSMap c : column) out += c == JPSMap::WALL ? '#' : '.';
    out += '\n';
  }
  return out;
}

/// Consecutive points (the start first) share a row or a column, no segment crosses a wall
/// or leaves the map, and the route ends on the finish. The end cells may hold walls.
::testing::AssertionResult FollowsTheRules(const Sample& s, const std::vector<JPSV2>& route) {
  // With no points there is nothing to walk, and this is right only if the start is already the
  // finish.
  if (route.empty()) {
    if (s.from == s.to) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "empty route between different cells";
  }
  if (route.back() != s.to) return ::testing::AssertionFailure() << "the route does not end on the finish";
  JPSV2 prev = s.from;
  for (const JPSV2& p : route) {
    if (p.x != prev.x && p.y != prev.y) return ::testing::AssertionFailure() << "a diagonal step";
    if (p == prev) return ::testing::AssertionFailure() << "a repeated point";
    // The checks above leave exactly one of the two steps non-zero, so the walk below reaches p.
    // From (0, 0) to (0, 3) the step is (0, 1) and the cells looked at are (0, 1), (0, 2) and (0,
    // 3).
    int dx = (p.x > prev.x) - (p.x < prev.x), dy = (p.y > prev.y) - (p.y < prev.y);
    for (JPSV2 c = prev; c != p;) {
      // Moves before it looks, so the start of a segment is not tested here; that keeps a wall on
      // the start cell from counting as a crossing.
      c.x += dx;
      c.y += dy;
      if (c != s.to && gridtools::Blocked(s.map, c.x, c.y))
        return ::testing::AssertionFailure() << "crosses (" << c.x << "," << c.y << ")";
    }
    prev = p;
  }
  return ::testing::AssertionSuccess();
}

// Takes the sample by reference because the navigator marks the end cells in that very map;
// callers can then check that it was put back.
JPSResult Navigate(Sample& s) {
  NavigatorMP nav;
  nav.InitMap(s.map);
  JPSResult out;
  bool called = false;
  nav.AddSearchRoutTask(s.from.x, s.from.y, s.to.x, s.to.y, [&](const JPSResult& r) {
    out = r;
    called = true;
  });
  nav.ExecuteTask();
  EXPECT_TRUE(called);
  return out;
}

TEST(NavigatorRandom, SameRoutesAsTheLiteralSearch) {
  // A fixed seed repeats the same sequence of generator values in every run.
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 1500; ++i) {
    Sample s = MakeSample(rng, 24, i % 3 == 0);
    JPSGrid before = s.map;
    JPSResult fast = Navigate(s);
    // Comes before the reference search, which reads the same map; marks left behind would spoil
    // its answer as well.
    ASSERT_EQ(s.map, before);
    auto literal = reference::ReferenceJps(s.map).Search(s.from, s.to);
    ASSERT_EQ(fast.bSuc, literal.has_value()) << Describe(s);
    if (literal) {
      ASSERT_EQ(fast.road, *literal) << Describe(s);
    }
  }
}

// One navigator serves 300 searches on one map, while the reference gets a new object and its own
// copy of the map each round.
TEST(NavigatorRandom, OneNavigatorManySearches) {
  // The search keeps its working memory between searches; stale state would show here.
  std::mt19937_64 rng(7);
  JPSGrid map = gridtools::RandomGrid(40, 30, 0.3, 99);
  NavigatorMP nav;
  nav.InitMap(map);
  std::uniform_int_distribution<int> xs(0, 39), ys(0, 29);
  for (int i = 0; i < 300; ++i) {
    Sample s{map, {xs(rng), ys(rng)}, {xs(rng), ys(rng)}};
    // Rounds 0, 20, 40 and so on open a cell; rounds 10, 30, 50 and so on wall one up.
    if (i % 10 == 0) {
      // Change the map between searches, through the queue.
      nav.AddChageMapTypeTask(std::make_shared<JPSV2>(JPSV2{xs(rng), ys(rng)}), i % 20 ? JPSMap::WALL : JPSMap::NONE);
      nav.ExecuteTask();
      // The sample was copied before the change, so it is taken again; otherwise the reference
      // would search the old map.
      s.map = map;
    }
    std::optional<JPSResult> got;
    nav.AddSearchRoutTask(s.from.x, s.from.y, s.to.x, s.to.y, [&](const JPSResult& r) { got = r; });
    nav.ExecuteTask();
    ASSERT_TRUE(got);
    auto literal = reference::ReferenceJps(s.map).Search(s.from, s.to);
    ASSERT_EQ(got->bSuc, literal.has_value()) << Describe(s);
    if (literal) {
      ASSERT_EQ(got->road, *literal) << Describe(s);
    }
  }
}

TEST(NavigatorRandom, ReachabilityAndRouteRulesOnLargerMaps) {
  std::mt19937_64 rng(31337);
  for (int i = 0; i < 60; ++i) {
    Sample s = MakeSample(rng, 120, i % 4 == 0);
    JPSResult r = Navigate(s);
    // The route is judged by its rules and by reachability here, not point by point, so a detour
    // passes as long as it is legal.
    bool reachable = gridtools::BfsDistance(s.map, s.from, s.to) >= 0;
    ASSERT_EQ(r.bSuc, reachable) << Describe(s);
    if (r.bSuc) {
      EXPECT_FALSE(r.msg.has_value());
      ASSERT_TRUE(FollowsTheRules(s, r.road)) << Describe(s);
    } else {
      EXPECT_TRUE(r.road.empty());
      EXPECT_EQ(r.msg, std::optional<std::string>("无法到达指定的位置"));
    }
  }
}

TEST(NavigatorRandom, CornerToCornerOnALargeMap) {
  Sample s{gridtools::RandomGrid(400, 400, 0.3, 4), {0, 0}, {399, 399}};
  JPSResult r = Navigate(s);
  ASSERT_EQ(r.bSuc, gridtools::BfsDistance(s.map, s.from, s.to) >= 0);
  if (r.bSuc) {
    EXPECT_TRUE(FollowsTheRules(s, r.road));
  }
}

}  // namespace
}  // namespace vz

namespace vz {
namespace {

TEST(JumpSearchMemory, ASearchLeavesAtMostTheKeptBudget) {
  const JPSGrid map = gridtools::RandomGrid(300, 300, 0.2, 7);
  const JPSCoordinates from{0, 0}, to{299, 299};
  std::vector<JPSV2> expected;
  // A temporary search gives the route that both budgets must reproduce.
  const bool reachable = JumpSearch().Find(map, from, to, expected);
  ASSERT_GT(expected.size(), 0u) << "the seed gives a map crossed corner to corner";
  struct Case {
    const char* name;
    size_t budget;
    bool keeps;
  } cases[] = {{"the default keeps a small map's state for reuse", JumpSearch::kDefaultKeptBytes, true},
               {"a budget below it releases everything", 64 * 1024, false}};
  // The map has 300 * 300 = 90000 cells, and the number serves as the line between keeping and
  // releasing. The small budget is 64 * 1024 = 65536 bytes, below that line, so staying within it
  // already means the state was not kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JumpSearch search(c.budget);
    // The second round runs on whatever the first kept or released, and must find the same route
    // either way.
    for (int round = 0; round < 2; ++round) {
      std::vector<JPSV2> route;
      EXPECT_EQ(search.Find(map, from, to, route), reachable);
      EXPECT_EQ(route, expected) << "round " << round;
      EXPECT_LE(search.RetainedBytes(), c.budget);
      EXPECT_EQ(search.RetainedBytes() > 300 * 300, c.keeps) << search.RetainedBytes();
    }
  }
}

}  // namespace
}  // namespace vz

namespace vz {
namespace {

TEST(JumpSearchMemory, WhatASearchKeepsStaysWithinTwiceTheMap) {
  JPSGrid ragged = gridtools::RandomGrid(50, 40, 0.25, 11);
  // Lengths run from 5 at x = 0 to 41 at x = 36 and start again at 5 for x = 37. No column is
  // shorter than 5, so the finish (49, 4) in the table exists.
  for (size_t x = 0; x < ragged.size(); ++x) ragged[x].resize(5 + x % 37, JPSMap::NONE);
  struct Case {
    const char* name;
    JPSGrid map;
    JPSV2 from, to;
  } cases[] = {
      {"one cell", gridtools::RandomGrid(1, 1, 0, 1), {0, 0}, {0, 0}},
      {"one short column", gridtools::RandomGrid(1, 5, 0, 1), {0, 0}, {0, 4}},
      {"a long strip", gridtools::RandomGrid(400, 3, 0.2, 5), {0, 0}, {399, 2}},
      {"a square with 30 % walls", gridtools::RandomGrid(300, 300, 0.3, 7), {0, 0}, {299, 299}},
      {"columns of different lengths", ragged, {0, 0}, {49, 4}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit follows the size of each map, so the one-cell map gets a tiny allowance and a
    // fixed overhead would show there first.
    const size_t limit = 2 * JumpSearch::GridBytes(c.map);
    NavigatorMP nav;
    nav.InitMap(c.map);
    for (int round = 0; round < 2; ++round) {  // and again, over what the first one kept
      // The route is of no interest here, so there is no callback; only the memory held after the
      // search is measured.
      nav.AddSearchRoutTask(c.from.x, c.from.y, c.to.x, c.to.y, nullptr);
      nav.ExecuteTask();
      EXPECT_LE(nav.SearchBytes(), limit) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace vz
