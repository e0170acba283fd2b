#pragma once
// The small value types of the tile-map navigator: cell values, directions, task kinds,
// size limits and coordinate pairs. A cell is (x, y), read from the map as map[x][y].

#include <cstdint>
#include <vector>

namespace vz {

/// Value of one map cell. Only WALL blocks; every other value is walkable.
enum class JPSMap : uint8_t { NONE = 0, START = 1, WAY = 2, FINISH = 3, WALL = 4 };

/// A map: `width` columns, each a list of cell values. Columns may differ in length.
using JPSGrid = std::vector<std::vector<JPSMap>>;

/// Unit steps of the four-way movement.
enum class JPSDirection : uint8_t {
  UP = 0,     ///< x - 1
  DOWN = 1,   ///< x + 1
  LEFT = 2,   ///< y - 1
  RIGHT = 3,  ///< y + 1
};

/// Kinds of queued work. RESET_MAP is never created and the executor ignores it.
enum class JPSTaskType : uint8_t { SEARCH_ROUTE = 0, RESET_MAP = 1, CHANGE_MAP = 2 };

/// Bounds of both map dimensions, inclusive.
struct JPSSize {
  static constexpr int MIN_SIZE = 1;
  static constexpr int MAX_SIZE = 10000;
};

/// A cell address as callers see it.
struct JPSV2 {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const JPSV2&) const = default;
};

/// A cell address inside the search.
struct JPSCoordinates {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const JPSCoordinates&) const = default;
};

}  // namespace vz
