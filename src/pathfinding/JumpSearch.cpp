#include "pathfinding/JumpSearch.h"

#include <algorithm>

namespace vz {
namespace {
constexpr int32_t kUnknown = -2;
}  // namespace

bool JumpSearch::Forced(int x, int y, JPSDirection d) const {
  // A side cell that is open while the cell behind it is closed: the route may bend there.
  switch (d) {
    case JPSDirection::UP:
      return (!Blocked(x, y - 1) && Blocked(x + 1, y - 1)) || (!Blocked(x, y + 1) && Blocked(x + 1, y + 1));
    case JPSDirection::DOWN:
      return (!Blocked(x, y - 1) && Blocked(x - 1, y - 1)) || (!Blocked(x, y + 1) && Blocked(x - 1, y + 1));
    case JPSDirection::LEFT:
      return (!Blocked(x - 1, y) && Blocked(x - 1, y + 1)) || (!Blocked(x + 1, y) && Blocked(x + 1, y + 1));
    case JPSDirection::RIGHT:
      return (!Blocked(x - 1, y) && Blocked(x - 1, y - 1)) || (!Blocked(x + 1, y) && Blocked(x + 1, y - 1));
  }
  return false;
}

JumpSearch::Column& JumpSearch::Col(int x) {
  Column& c = columns_[static_cast<size_t>(x)];
  if (c.stamp != stamp_) {
    // Everything left from earlier searches is already kUnknown / 0; only the length may differ.
    size_t n = view_[static_cast<size_t>(x)].len;
    if (c.visited.size() != n) {
      c.visited.assign(n, 0);
      c.jump.assign(n * 4, kUnknown);
    }
    c.stamp = stamp_;
  }
  return c;
}

void JumpSearch::Touch(Column& c, int x, int from, int to) {
  if (from > to) std::swap(from, to);
  if (c.lo >= c.hi) {
    touched_.push_back(x);
    c.lo = from;
    c.hi = to + 1;
    return;
  }
  c.lo = std::min(c.lo, from);
  c.hi = std::max(c.hi, to + 1);
}

int JumpSearch::JumpAlongColumn(int x, int y, JPSDirection d) {
  if (Blocked(x, y)) return -1;
  Column& c = Col(x);
  const int step = d == JPSDirection::LEFT ? -1 : 1;
  const int dir = static_cast<int>(d);
  int yy = y;
  int32_t result;
  bool stopHere = false;  // the scan stopped on a jump point of its own
  for (;;) {
    if (Blocked(x, yy)) {
      result = -1;
      break;
    }
    int32_t known = c.jump[static_cast<size_t>(yy) * 4 + dir];
    if (known != kUnknown) {
      result = known;
      break;
    }
    if (IsFinish(x, yy) || Forced(x, yy, d)) {
      result = yy;
      stopHere = true;
      break;
    }
    yy += step;
  }
  int last = stopHere ? yy : yy - step;
  if (last != y - step) {
    for (int k = y; k != last + step; k += step) c.jump[static_cast<size_t>(k) * 4 + dir] = result;
    Touch(c, x, y, last);
  }
  return result;
}

int JumpSearch::JumpAlongRow(int x, int y, JPSDirection d) {
  if (Blocked(x, y)) return -1;
  const int step = d == JPSDirection::UP ? -1 : 1;
  const int dir = static_cast<int>(d);
  int xx = x;
  int32_t result;
  bool stopHere = false;
  for (;;) {
    if (Blocked(xx, y)) {
      result = -1;
      break;
    }
    int32_t known = Col(xx).jump[static_cast<size_t>(y) * 4 + dir];
    if (known != kUnknown) {
      result = known;
      break;
    }
    // Moving along a row, a cell is also a jump point when a scan along its column, to
    // either side, finds one.
    if (IsFinish(xx, y) || Forced(xx, y, d) || JumpAlongColumn(xx, y - 1, JPSDirection::LEFT) >= 0 ||
        JumpAlongColumn(xx, y + 1, JPSDirection::RIGHT) >= 0) {
      result = xx;
      stopHere = true;
      break;
    }
    xx += step;
  }
  int last = stopHere ? xx : xx - step;
  for (int k = x; k != last + step; k += step) {
    Column& c = Col(k);
    c.jump[static_cast<size_t>(y) * 4 + dir] = result;
    Touch(c, k, y, y);
  }
  return result;
}

void JumpSearch::Visit(int x, int y, int parent) {
  Column& c = Col(x);
  uint8_t& v = c.visited[static_cast<size_t>(y)];
  if (v) return;
  v = 1;
  nodes_.push_back({x, y, parent});
}

void JumpSearch::Clear() {
  for (int x : touched_) {
    Column& c = columns_[static_cast<size_t>(x)];
    std::fill(c.jump.begin() + c.lo * 4, c.jump.begin() + c.hi * 4, kUnknown);
    c.lo = c.hi = 0;
  }
  for (const Node& n : nodes_) columns_[static_cast<size_t>(n.x)].visited[static_cast<size_t>(n.y)] = 0;
  touched_.clear();
  nodes_.clear();
  // Reuse spares the next search its allocations, but a huge map's state (1.7 GB for
  // 10000 x 10000 cells) must not stay for the navigator's whole life.
  if (RetainedBytes() > keptBytes_) Release();
}

void JumpSearch::Release() {
  std::vector<Column>().swap(columns_);
  std::vector<ColumnView>().swap(view_);
  std::vector<Node>().swap(nodes_);
  std::vector<int>().swap(touched_);
}

size_t JumpSearch::RetainedBytes() const {
  size_t bytes = columns_.capacity() * sizeof(Column) + view_.capacity() * sizeof(ColumnView) +
                 nodes_.capacity() * sizeof(Node) + touched_.capacity() * sizeof(int);
  for (const Column& c : columns_) bytes += c.jump.capacity() * sizeof(int32_t) + c.visited.capacity();
  return bytes;
}

bool JumpSearch::Find(const JPSGrid& map, JPSCoordinates start, JPSCoordinates finish, std::vector<JPSV2>& route) {
  width_ = static_cast<int>(map.size());
  view_.resize(map.size());
  for (size_t x = 0; x < map.size(); ++x) view_[x] = {map[x].data(), map[x].size()};
  if (columns_.size() < map.size()) columns_.resize(map.size());
  finish_ = finish;
  if (++stamp_ == 0) {
    // After 2^32 searches the stamps wrap: size every column afresh.
    for (Column& c : columns_) c.stamp = 0;
    stamp_ = 1;
  }

  struct Cleanup {
    JumpSearch* self;
    ~Cleanup() { self->Clear(); }
  } cleanup{this};

  Visit(start.x, start.y, -1);
  int found = -1;
  for (size_t head = 0; head < nodes_.size(); ++head) {
    const Node p = nodes_[head];
    if (p.x == finish.x && p.y == finish.y) {
      found = static_cast<int>(head);
      break;
    }
    const int parent = static_cast<int>(head);
    // Neighbours in a fixed order: up, down, left, right.
    if (int jx = JumpAlongRow(p.x - 1, p.y, JPSDirection::UP); jx >= 0) Visit(jx, p.y, parent);
    if (int jx = JumpAlongRow(p.x + 1, p.y, JPSDirection::DOWN); jx >= 0) Visit(jx, p.y, parent);
    if (int jy = JumpAlongColumn(p.x, p.y - 1, JPSDirection::LEFT); jy >= 0) Visit(p.x, jy, parent);
    if (int jy = JumpAlongColumn(p.x, p.y + 1, JPSDirection::RIGHT); jy >= 0) Visit(p.x, jy, parent);
  }
  if (found < 0) return false;

  size_t first = route.size();
  for (int i = found; nodes_[static_cast<size_t>(i)].parent >= 0; i = nodes_[static_cast<size_t>(i)].parent)
    route.push_back({nodes_[static_cast<size_t>(i)].x, nodes_[static_cast<size_t>(i)].y});
  std::reverse(route.begin() + static_cast<std::ptrdiff_t>(first), route.end());
  return true;
}

}  // namespace vz
