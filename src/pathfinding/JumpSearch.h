#pragma once
// JumpSearch: the navigator's route search. The open list is first in, first out; from
// each point it jumps straight along rows and columns and keeps the first cell where the
// route may have to turn.
//
// Every jump is a pure function of the map, the finish and where it starts, so its result
// is remembered per cell and direction for the length of one search: each cell is scanned
// at most once per direction, and membership in the open and closed lists is one flag per
// cell. The routes are the same, point for point, as those of the plain form that re-scans
// and searches its lists.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pathfinding/JPSTypes.h"

namespace vz {

class JumpSearch {
 public:
  /// What a search may leave allocated for the next one (about 17 bytes a cell searched);
  /// past this everything is released when the search ends.
  static constexpr size_t kDefaultKeptBytes = 32u << 20;

  explicit JumpSearch(size_t keptBytes = kDefaultKeptBytes) : keptBytes_(keptBytes) {}

  /// Searches `map` from `start` to `finish`; both must be cells of the map. Fills `route`
  /// (start excluded, finish last) and returns true when the finish is reached. The map is
  /// only read.
  bool Find(const JPSGrid& map, JPSCoordinates start, JPSCoordinates finish, std::vector<JPSV2>& route);
  /// Bytes held between searches.
  size_t RetainedBytes() const;

 private:
  struct Node {
    int x, y;
    int parent;  ///< index into nodes_, -1 for the start
  };
  /// Search state of one map column, kept between searches so that none allocates again.
  struct Column {
    std::vector<int32_t> jump;     ///< 4 per cell: jump result by direction, kUnknown when not yet known
    std::vector<uint8_t> visited;  ///< 1 once the cell has entered the open list
    uint32_t stamp = 0;            ///< the search that last sized this column
    int lo = 0, hi = 0;            ///< cells [lo, hi) hold remembered jumps of this search
  };

  bool Blocked(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_) return true;
    const ColumnView& c = view_[static_cast<size_t>(x)];
    return static_cast<size_t>(y) >= c.len || c.data[y] == JPSMap::WALL;
  }
  bool IsFinish(int x, int y) const { return x == finish_.x && y == finish_.y; }
  bool Forced(int x, int y, JPSDirection d) const;
  Column& Col(int x);
  /// Where a jump along the column x from (x, y) towards LEFT or RIGHT stops: the y of
  /// the jump point, or -1 when it runs into a wall or the map's edge.
  int JumpAlongColumn(int x, int y, JPSDirection d);
  /// The same for UP or DOWN along the row y: the x of the jump point, or -1.
  int JumpAlongRow(int x, int y, JPSDirection d);
  /// Records that cells [from, to] of column x hold remembered jumps.
  void Touch(Column& c, int x, int from, int to);
  void Visit(int x, int y, int parent);
  void Clear();
  void Release();

  // The map being searched, cached per column.
  int width_ = 0;
  struct ColumnView {
    const JPSMap* data;
    size_t len;
  };
  std::vector<ColumnView> view_;
  JPSCoordinates finish_;

  size_t keptBytes_;
  std::vector<Column> columns_;
  uint32_t stamp_ = 0;
  std::vector<Node> nodes_;   ///< the open list from head_ on, the closed list before it
  std::vector<int> touched_;  ///< columns holding remembered jumps, forgotten when the search ends
};

}  // namespace vz
