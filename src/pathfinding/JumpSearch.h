#pragma once
// JumpSearch: the navigator's route search. The open list is first in, first out; from
// each point it jumps straight along rows and columns and keeps the first cell where the
// route may have to turn.
//
// Every jump is a pure function of the map, the finish and where it starts, so a search
// first reads the map into one contiguous array of one byte a cell (a border of walls
// around it, column after column), each saying whether a jump in each direction stops
// there and whether a jump along the column from there finds a point at all; eight cells
// are worked out at a time. A jump is then a walk over those bytes, with no scan along a
// column repeated at every cell of a row, and membership in the open and closed lists is
// one bit of the same byte. The routes are the same, point for point, as those of the plain
// form that re-scans and searches its lists.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pathfinding/JPSTypes.h"

namespace vz {

class JumpSearch {
 public:
  /// What a search may leave allocated for the next one, at most; within it a search keeps
  /// no more than twice the map's own size (about one byte a cell is kept).
  static constexpr size_t kDefaultKeptBytes = 32u << 20;

  explicit JumpSearch(size_t keptBytes = kDefaultKeptBytes) : keptBytes_(keptBytes) {}

  /// Searches `map` from `start` to `finish`; both must be cells of the map. Fills `route`
  /// (start excluded, finish last) and returns true when the finish is reached. The map is
  /// only read.
  bool Find(const JPSGrid& map, JPSCoordinates start, JPSCoordinates finish, std::vector<JPSV2>& route);
  /// Bytes held between searches.
  size_t RetainedBytes() const;
  /// The bytes `map` itself takes: its cells and its columns.
  static size_t GridBytes(const JPSGrid& map);

 private:
  struct Node {
    uint32_t cell;  ///< index into cells_
    int parent;     ///< index into nodes_, -1 for the start
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);

  /// Reads the map and the finish into cells_.
  void Prepare(const JPSGrid& map, JPSCoordinates finish);
  /// Adds the reach flags to `words` words of a column's flags.
  static void MarkReach(uint8_t* column, size_t words);
  /// Eight spare cells before and after the map and its border, so that a scan may read
  /// eight cells at once anywhere.
  static constexpr size_t kSlack = 8;
  size_t Index(int x, int y) const {
    return kSlack + static_cast<size_t>(x + 1) * stride_ + static_cast<size_t>(y + 1);
  }
  /// The cell where a jump along a column from cell i stops, towards LEFT (step -1) or
  /// RIGHT (+1), or kNone when it runs into a wall or the map's edge.
  size_t JumpAlongColumn(size_t i, ptrdiff_t step) const;
  /// The same along a row towards UP (step minus the stride) or DOWN (plus the stride).
  size_t JumpAlongRow(size_t i, ptrdiff_t step) const;
  /// Drops what the next search would not be allowed to find kept.
  void Trim(size_t gridBytes);

  size_t keptBytes_;
  size_t stride_ = 0;
  size_t openCells_ = 0;        ///< cells per column of cells_, the border included
  std::vector<uint8_t> cells_;  ///< the flags of JumpSearch.cpp, column after column
  /// The open list from the head on, the closed list before it; room for nodeCapacity_.
  std::unique_ptr<Node[]> nodes_;
  size_t nodeCapacity_ = 0;
  std::vector<uint8_t> scratch_;  ///< one column of flags while they are worked out
};

}  // namespace vz
