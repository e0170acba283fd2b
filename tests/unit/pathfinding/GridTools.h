#pragma once
// Grids for the navigator's tests and benchmark: seeded random maps and a plain
// breadth-first search over four-way steps, independent of the jump point search.

#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "pathfinding/JPSTypes.h"

namespace vz::gridtools {

/// `width` columns of `height` cells, each a WALL with probability `wallShare`.
inline JPSGrid RandomGrid(int width, int height, double wallShare, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::bernoulli_distribution wall(wallShare);
  JPSGrid map(static_cast<size_t>(width), std::vector<JPSMap>(static_cast<size_t>(height), JPSMap::NONE));
  for (auto& column : map)
    for (auto& cell : column) cell = wall(rng) ? JPSMap::WALL : JPSMap::NONE;
  return map;
}

inline bool Blocked(const JPSGrid& map, int x, int y) {
  if (x < 0 || y < 0 || x >= static_cast<int>(map.size()) || y >= static_cast<int>(map[x].size())) return true;
  return map[x][y] == JPSMap::WALL;
}

/// Length in steps of the shortest four-way path, or -1 when the finish cannot be reached.
/// The start and finish cells count as open whatever they hold, as during a search.
inline int BfsDistance(const JPSGrid& map, JPSV2 start, JPSV2 finish, std::vector<int>* scratch = nullptr) {
  std::vector<size_t> offset(map.size() + 1, 0);
  for (size_t x = 0; x < map.size(); ++x) offset[x + 1] = offset[x] + map[x].size();
  std::vector<int> local;
  std::vector<int>& dist = scratch ? *scratch : local;
  dist.assign(offset.back(), -1);
  auto index = [&](int x, int y) { return offset[static_cast<size_t>(x)] + static_cast<size_t>(y); };
  auto open = [&](int x, int y) {
    if ((x == start.x && y == start.y) || (x == finish.x && y == finish.y)) return true;
    return !Blocked(map, x, y);
  };
  auto inside = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < static_cast<int>(map.size()) && y < static_cast<int>(map[x].size());
  };
  std::queue<JPSV2> queue;
  dist[index(start.x, start.y)] = 0;
  queue.push(start);
  const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  while (!queue.empty()) {
    JPSV2 p = queue.front();
    queue.pop();
    int d = dist[index(p.x, p.y)];
    if (p == finish) return d;
    for (auto& s : steps) {
      int nx = p.x + s[0], ny = p.y + s[1];
      if (!inside(nx, ny) || !open(nx, ny) || dist[index(nx, ny)] >= 0) continue;
      dist[index(nx, ny)] = d + 1;
      queue.push({nx, ny});
    }
  }
  return -1;
}

}  // namespace vz::gridtools
