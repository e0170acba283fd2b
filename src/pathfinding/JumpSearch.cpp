#include "pathfinding/JumpSearch.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vz {
namespace {

// One byte a cell. UP and DOWN move along a row (x - 1, x + 1), LEFT and RIGHT along a
// column (y - 1, y + 1).
constexpr uint8_t kWall = 1;         ///< a wall, the border, or beyond the end of a short column
constexpr uint8_t kStopLeft = 2;     ///< a jump towards LEFT stops here (a forced turn, or the finish)
constexpr uint8_t kStopRight = 4;    ///< the same towards RIGHT
constexpr uint8_t kRowUp = 8;        ///< a jump towards UP stops here (the finish, a forced turn, or a
                                     ///< column scan from a side cell that finds a point)
constexpr uint8_t kRowDown = 16;     ///< the same towards DOWN
constexpr uint8_t kReachLeft = 32;   ///< a jump towards LEFT from here finds a point before a wall
constexpr uint8_t kReachRight = 64;  ///< the same towards RIGHT
constexpr uint8_t kVisited = 128;    ///< the cell has entered the open list
static_assert(std::endian::native == std::endian::little, "the scans read eight cells as one word");
constexpr uint64_t kEvery = 0x0101010101010101u;  ///< times a flag: that flag in each of eight cells
constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;
constexpr uint64_t kHigh = 0x8080808080808080u;

uint64_t Load(const uint8_t* at) {
  uint64_t w;
  std::memcpy(&w, at, 8);
  return w;
}
void Store(uint8_t* at, uint64_t w) { std::memcpy(at, &w, 8); }

}  // namespace

size_t JumpSearch::GridBytes(const JPSGrid& map) {
  size_t bytes = map.size() * sizeof(std::vector<JPSMap>);
  for (const auto& column : map) bytes += column.size() * sizeof(JPSMap);
  return bytes;
}

void JumpSearch::Prepare(const JPSGrid& map, JPSCoordinates finish) {
  size_t height = 0;
  for (const auto& column : map) height = std::max(height, column.size());
  stride_ = height + 2;
  cells_.assign((map.size() + 2) * stride_ + 2 * kSlack, kWall);
  openCells_ = 0;
  // Eight cells at a time wherever the map allows it (cells as the bytes of one word).
  for (size_t x = 0; x < map.size(); ++x) {
    const uint8_t* column = reinterpret_cast<const uint8_t*>(map[x].data());
    uint8_t* c = cells_.data() + Index(static_cast<int>(x), 0);
    const size_t len = map[x].size();
    size_t y = 0;
    for (; y + 8 <= len; y += 8) {
      const uint64_t t = Load(column + y) ^ (kEvery * static_cast<uint8_t>(JPSMap::WALL));
      const uint64_t nonzero = (((t & kLow7) + kLow7) | t) & kHigh;  // 0x80 where a byte is not a wall
      const uint64_t walls = (~nonzero & kHigh) >> 7;
      Store(c + y, walls);
      openCells_ += 8 - static_cast<size_t>((walls * kEvery) >> 56);  // the bytes' sum
    }
    for (; y < len; ++y) {
      c[y] = column[y] == static_cast<uint8_t>(JPSMap::WALL) ? kWall : 0;
      openCells_ += !c[y];
    }
  }
  // The flags, one column at a time into a scratch column, reading only the wall bits of the
  // column and its neighbours. The scratch column has a wall before it and walls after it
  // to a whole number of words.
  const size_t words = (height + 8) / 8;
  scratch_.assign(words * 8 + 16, kWall);
  uint8_t* f = scratch_.data() + 8;
  const size_t s = stride_;
  for (size_t x = 0; x < map.size(); ++x) {
    uint8_t* const col = cells_.data() + Index(static_cast<int>(x), 0);
    const uint8_t* p = col;
    const uint8_t* l = col - s;
    const uint8_t* r = col + s;
    for (size_t y = 0; y < words * 8; y += 8) {
      // A side cell open while the cell behind it is closed: the route may bend here.
      const uint64_t up = (~Load(p + y - 1) & Load(r + y - 1)) | (~Load(p + y + 1) & Load(r + y + 1));
      const uint64_t down = (~Load(p + y - 1) & Load(l + y - 1)) | (~Load(p + y + 1) & Load(l + y + 1));
      const uint64_t left = (~Load(l + y) & Load(l + y + 1)) | (~Load(r + y) & Load(r + y + 1));
      const uint64_t right = (~Load(l + y) & Load(l + y - 1)) | (~Load(r + y) & Load(r + y - 1));
      const uint64_t wall = y < height ? Load(p + y) & kEvery : kEvery;
      const uint64_t open = (wall ^ kEvery) * 0xff;
      const uint64_t bits =
          ((left & kEvery) << 1) | ((right & kEvery) << 2) | ((up & kEvery) << 3) | ((down & kEvery) << 4);
      Store(f + y, (bits & open) | wall);
    }
    // Past the column's end (the border and the rounding) only walls.
    std::fill(f + height, f + words * 8, kWall);
    if (static_cast<size_t>(finish.x) == x && !(f[finish.y] & kWall))
      f[finish.y] |= kStopLeft | kStopRight | kRowUp | kRowDown;
    MarkReach(f, words);
    // A jump along the row stops where a column scan from a side cell finds a point.
    for (size_t y = 0; y < words * 8; y += 8) {
      const uint64_t cells = Load(f + y);
      const uint64_t side = ((Load(f + y - 1) >> 5) | (Load(f + y + 1) >> 6)) & ~cells & kEvery;
      Store(f + y, cells | (side << 3) | (side << 4));
    }
    std::copy(f, f + height, col);
  }
}

void JumpSearch::MarkReach(uint8_t* f, size_t words) {
  // Eight cells a word, the lowest y in the lowest byte. With open cells as 0xff bytes and
  // stops as 0x01, adding the stops carries from each stop up its run of open cells to the
  // next wall: the bytes the carry changes are the cells a jump towards LEFT from which
  // finds a point. Towards RIGHT is the same with the bytes in the other order.
  auto reach = [](uint64_t cells, uint64_t stopBit, uint64_t& carry) {
    const uint64_t open = ((~cells) & kEvery) * 0xff;
    const uint64_t stops = (cells / stopBit) & kEvery & open;
    uint64_t sum = open + stops;
    uint64_t out = sum < open;
    sum += carry;
    out |= sum < carry;
    const uint64_t reached = ((sum ^ open) & open) >> 7 & kEvery;
    carry = out;
    return reached;
  };
  uint64_t carry = 0;
  for (size_t k = 0; k < words; ++k) {
    uint64_t w;
    std::memcpy(&w, f + k * 8, 8);
    w |= reach(w, kStopLeft, carry) << 5;
    std::memcpy(f + k * 8, &w, 8);
  }
  carry = 0;
  for (size_t k = words; k-- > 0;) {
    uint64_t w;
    std::memcpy(&w, f + k * 8, 8);
    w |= __builtin_bswap64(reach(__builtin_bswap64(w), kStopRight, carry)) << 6;
    std::memcpy(f + k * 8, &w, 8);
  }
}

size_t JumpSearch::JumpAlongColumn(size_t i, ptrdiff_t step) const {
  const uint8_t* c = cells_.data();
  if (step > 0) {
    if (!(c[i] & kReachRight)) return kNone;
    // A point lies ahead before any wall: look at eight cells at a time for its flag.
    for (;; i += 8) {
      uint64_t w;
      std::memcpy(&w, c + i, 8);
      if (uint64_t hit = w & kEvery * kStopRight) return i + static_cast<size_t>(std::countr_zero(hit) / 8);
    }
  }
  if (!(c[i] & kReachLeft)) return kNone;
  for (;; i -= 8) {
    uint64_t w;
    std::memcpy(&w, c + i - 7, 8);
    if (uint64_t hit = w & kEvery * kStopLeft) return i - static_cast<size_t>(std::countl_zero(hit) / 8);
  }
}

size_t JumpSearch::JumpAlongRow(size_t i, ptrdiff_t step) const {
  const uint8_t* c = cells_.data();
  const uint8_t stop = kWall | (step < 0 ? kRowUp : kRowDown);
  while (!(c[i] & stop)) i += static_cast<size_t>(step);
  return c[i] & kWall ? kNone : i;
}

void JumpSearch::Trim(size_t gridBytes) {
  // Reuse spares the next search its allocations, but what stays between searches must not
  // grow past twice the map itself: the open list goes first, the cells next.
  const size_t budget = std::min(keptBytes_, 2 * gridBytes);
  if (RetainedBytes() > budget) {
    nodes_.reset();
    nodeCapacity_ = 0;
  }
  if (RetainedBytes() > budget) {
    std::vector<uint8_t>().swap(cells_);
    std::vector<uint8_t>().swap(scratch_);
  }
}

size_t JumpSearch::RetainedBytes() const {
  return cells_.capacity() + scratch_.capacity() + nodeCapacity_ * sizeof(Node);
}

bool JumpSearch::Find(const JPSGrid& map, JPSCoordinates start, JPSCoordinates finish, std::vector<JPSV2>& route) {
  struct Cleanup {
    JumpSearch* self;
    size_t gridBytes;
    ~Cleanup() { self->Trim(gridBytes); }
  } cleanup{this, GridBytes(map)};
  Prepare(map, finish);

  // The search works on indices into cells_; a step along a row is a column's length. The
  // open list never holds a cell twice, so it is sized once for every open cell.
  const size_t goal = Index(finish.x, finish.y);
  const ptrdiff_t row = static_cast<ptrdiff_t>(stride_);
  uint8_t* c = cells_.data();
  if (nodeCapacity_ < openCells_ + 2) {
    nodeCapacity_ = openCells_ + 2;  // every open cell, and the start should it be a wall
    nodes_.reset(new Node[nodeCapacity_]);
  }
  Node* nodes = nodes_.get();
  // A jump that finds nothing lands on the border's first cell, marked as visited.
  c[0] |= kVisited;
  const size_t from = Index(start.x, start.y);
  size_t tail = 0;
  int found = from == goal ? 0 : -1;
  if (!(c[from] & kVisited)) {
    c[from] |= kVisited;
    nodes[tail++] = {static_cast<uint32_t>(from), -1};
  }
  for (size_t head = 0; found < 0 && head < tail; ++head) {
    const size_t p = nodes[head].cell;
    const int parent = static_cast<int>(head);
    // Neighbours in a fixed order: up, down, left, right. The finish's parent is fixed when
    // it first enters the open list, so the search may end there.
    const size_t next[4] = {JumpAlongRow(p - stride_, -row), JumpAlongRow(p + stride_, row), JumpAlongColumn(p - 1, -1),
                            JumpAlongColumn(p + 1, 1)};
    for (size_t q : next) {
      q = q == kNone ? 0 : q;
      const bool fresh = !(c[q] & kVisited);
      c[q] |= kVisited;
      nodes[tail] = {static_cast<uint32_t>(q), parent};
      if (q == goal && found < 0) found = static_cast<int>(tail);
      tail += fresh;
    }
  }
  if (found < 0) return false;

  size_t first = route.size();
  for (int i = found; nodes[i].parent >= 0; i = nodes[i].parent) {
    const size_t cell = nodes[i].cell - kSlack;
    route.push_back({static_cast<int>(cell / stride_) - 1, static_cast<int>(cell % stride_) - 1});
  }
  std::reverse(route.begin() + static_cast<std::ptrdiff_t>(first), route.end());
  return true;
}

}  // namespace vz
