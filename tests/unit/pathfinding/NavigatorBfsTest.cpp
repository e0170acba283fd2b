// The navigator against a plain breadth-first search on pictured maps: the same answer to
// whether the finish can be reached, a route as short as the shortest wherever the map
// leaves no room for a detour, and, where only one shortest path exists, that very path.
// (On open maps the jump search may take a longer route than the shortest: it keeps the
// first route its list finds, as the literal search does; NavigatorRandomTest pins that.)

#include <gtest/gtest.h>

#include <queue>
#include <string>
#include <vector>

#include "GridTools.h"
#include "pathfinding/NavigatorMP.h"

namespace vz {
namespace {

/// A map drawn one column (one x) a line, y running along the line: '#' a wall, 'S' the
/// start, 'F' the finish (none: the start is the finish), anything else open. Lines may
/// differ in length.
struct Picture {
  JPSGrid map;
  JPSV2 start, finish{-1, -1};
};

Picture Read(const std::vector<std::string>& lines) {
  Picture p;
  for (size_t x = 0; x < lines.size(); ++x) {
    std::vector<JPSMap> column;
    for (size_t y = 0; y < lines[x].size(); ++y) {
      char ch = lines[x][y];
      column.push_back(ch == '#' ? JPSMap::WALL : JPSMap::NONE);
      if (ch == 'S') p.start = {static_cast<int>(x), static_cast<int>(y)};
      if (ch == 'F') p.finish = {static_cast<int>(x), static_cast<int>(y)};
    }
    p.map.push_back(column);
  }
  if (p.finish.x < 0) p.finish = p.start;
  return p;
}

/// Every cell a shortest four-way path passes after the start, the finish last (the first
/// found, in the order up, down, left, right); empty when there is none or start is finish.
std::vector<JPSV2> BfsPath(const JPSGrid& map, JPSV2 from, JPSV2 to) {
  std::vector<std::vector<JPSV2>> parent(map.size());
  for (size_t x = 0; x < map.size(); ++x) parent[x].assign(map[x].size(), {-1, -1});
  std::queue<JPSV2> open;
  open.push(from);
  parent[from.x][from.y] = from;
  const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  while (!open.empty()) {
    JPSV2 p = open.front();
    open.pop();
    if (p == to) break;
    for (auto& s : steps) {
      JPSV2 n{p.x + s[0], p.y + s[1]};
      if (gridtools::Blocked(map, n.x, n.y) && n != to) continue;
      if (parent[n.x][n.y].x >= 0) continue;
      parent[n.x][n.y] = p;
      open.push(n);
    }
  }
  std::vector<JPSV2> path;
  if (to == from || parent[to.x][to.y].x < 0) return path;
  for (JPSV2 c = to; c != from; c = parent[c.x][c.y]) path.insert(path.begin(), c);
  return path;
}

/// The route's points joined by every cell between them.
std::vector<JPSV2> Cells(JPSV2 from, const std::vector<JPSV2>& route) {
  std::vector<JPSV2> cells;
  JPSV2 c = from;
  for (const JPSV2& p : route) {
    while (c != p) {
      c.x += (p.x > c.x) - (p.x < c.x);
      c.y += (p.y > c.y) - (p.y < c.y);
      cells.push_back(c);
    }
  }
  return cells;
}

enum class Promise { SameReach, ShortestLength, SamePath };

TEST(NavigatorAgainstBfs, PicturedMaps) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    Promise promise;
    bool reachable = true;
  } cases[] = {
      {"an open room, corner to corner", {"S.....", "......", "......", ".....F"}, Promise::ShortestLength},
      {"an open room, along one side", {"S....F", "......", "......"}, Promise::SamePath},
      {"a long corridor", {"S", ".", ".", ".", ".", ".", "F"}, Promise::SamePath},
      {"a winding single track", {"S.#....", "#.#.##.", "#...#..", "####.#.", "F......"}, Promise::SamePath},
      {"a spiral", {"S....", "####.", ".F#..", ".##.#", "....."}, Promise::SamePath},
      {"a finish walled in", {"S....", "..#..", ".#F#.", "..#..", "....."}, Promise::SameReach, false},
      {"a start walled in", {".#...", "#S#..", ".#...", "....F"}, Promise::SameReach, false},
      {"two rooms without a door", {"S.#..", "..#..", "..#.F"}, Promise::SameReach, false},
      {"columns of different lengths", {"S...", ".", "...", ".#.F", "."}, Promise::SamePath},
      {"the start is the finish", {"...", ".S.", "..."}, Promise::SamePath},
      {"a comb of dead ends", {"S.#.#.#.F", "........."}, Promise::ShortestLength},
      {"random, 30 % walls", {}, Promise::SameReach},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p = c.picture.empty() ? Picture{gridtools::RandomGrid(60, 60, 0.3, 3), {0, 0}, {59, 59}} : Read(c.picture);
    const JPSGrid before = p.map;
    const std::vector<JPSV2> bfs = BfsPath(p.map, p.start, p.finish);
    const bool reachable = p.start == p.finish || !bfs.empty();
    ASSERT_EQ(reachable, gridtools::BfsDistance(p.map, p.start, p.finish) >= 0) << "the two searches in this test";
    ASSERT_EQ(reachable, c.reachable) << "the picture is not what its name says";

    NavigatorMP nav;
    nav.InitMap(p.map);
    JPSResult got;
    nav.AddSearchRoutTask(p.start.x, p.start.y, p.finish.x, p.finish.y, [&](const JPSResult& r) { got = r; });
    nav.ExecuteTask();
    EXPECT_EQ(p.map, before) << "the end cells get their values back";
    ASSERT_EQ(got.bSuc, reachable);
    if (!reachable) continue;
    const std::vector<JPSV2> cells = Cells(p.start, got.road);
    if (c.promise == Promise::ShortestLength) {
      EXPECT_EQ(cells.size(), bfs.size());
    }
    if (c.promise == Promise::SamePath) {
      EXPECT_EQ(cells, bfs);
    }
  }
}

}  // namespace
}  // namespace vz
