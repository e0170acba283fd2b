/*
 * Searches a grid for a route by jumping from one point of interest to the next. Search marks the
 * end cells and takes points from the open list in the order they were added. Expand sends Jump
 * out from each open neighbour and links what it finds to the current point. The route is then
 * read backwards along the parents. The points and lists are members shared by the helpers, so
 * these work only while a Search is running, and one object can run one search at a time.
 */
#pragma once
// A plain, literal form of the navigator's route search, kept as the oracle for the tests
// and the baseline of the benchmark: a new point object at every step, linear membership
// checks in the open and closed lists, and a full scan along the column at every cell a
// scan along a row passes. Slow on purpose; correct by being obvious.

#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "pathfinding/JPSPoint.h"
#include "pathfinding/JPSTypes.h"

namespace vz::reference {

class ReferenceJps {
 public:
  // Keeps a reference, so the grid must outlive this object, and Search writes to it for a while.
  explicit ReferenceJps(JPSGrid& map) : map_(map) {}

  /// The route from start to finish (start excluded, finish last), or nullopt when there is
  /// none. Both cells must lie in the map; they hold START and FINISH during the search and
  /// get their old values back afterwards.
  std::optional<std::vector<JPSV2>> Search(JPSV2 start, JPSV2 finish) {
    // Both old values are read before either mark is set. If start and finish are one cell, both
    // hold its true value and restoring twice does no harm.
    JPSMap oldStart = map_[start.x][start.y];
    JPSMap oldFinish = map_[finish.x][finish.y];
    // The marks also open end cells that hold walls, since IsBlocked looks for WALL alone.
    map_[start.x][start.y] = JPSMap::START;
    map_[finish.x][finish.y] = JPSMap::FINISH;

    finishPoint_ = std::make_shared<JPSPoint>(JPSCoordinates{finish.x, finish.y}, nullptr);
    startPoint_ = std::make_shared<JPSPoint>(JPSCoordinates{start.x, start.y}, nullptr);
    startPoint_->setCost(Manhattan(start.x, start.y, finish.x, finish.y));
    finishPoint_->setCost(Manhattan(finish.x, finish.y, start.x, start.y));
    queue_.clear();
    road_.clear();
    queue_.push_back(startPoint_);

    bool found = false;
    while (!queue_.empty()) {
      // The oldest entry goes first; the cost does not order the list. This decides which route
      // wins when there are several.
      std::shared_ptr<JPSPoint> p = queue_.front();
      queue_.pop_front();
      if (p->equals(finishPoint_.get())) {
        // The point that arrived is a different object from the one made at the beginning, and it
        // alone has the chain of parents leading back to the start.
        finishPoint_ = p;
        road_.push_back(p);
        found = true;
        break;
      }
      road_.push_back(p);
      Expand(p);
    }

    std::optional<std::vector<JPSV2>> route;
    if (found) {
      route.emplace();
      // The start has no parent, so the loop ends before adding it. If the start is the finish,
      // the route is empty but present, unlike the nullopt of a failed search.
      for (auto q = finishPoint_; q->getParentPoint(); q = q->getParentPoint())
        route->insert(route->begin(), JPSV2{q->getCoordinates().x, q->getCoordinates().y});
    }
    map_[start.x][start.y] = oldStart;
    map_[finish.x][finish.y] = oldFinish;
    startPoint_.reset();
    finishPoint_.reset();
    queue_.clear();
    road_.clear();
    return route;
  }

 private:
  static int Manhattan(int ax, int ay, int bx, int by) { return std::abs(ax - bx) + std::abs(ay - by); }

  bool IsBlocked(int x, int y) const {
    // The range of x must be settled before map_[x] is read, and y is held against the length of
    // that one column.
    if (x < 0 || y < 0 || x >= static_cast<int>(map_.size())) return true;
    if (y >= static_cast<int>(map_[x].size())) return true;
    return map_[x][y] == JPSMap::WALL;
  }

  std::shared_ptr<JPSPoint> MakePoint(int x, int y, std::shared_ptr<JPSPoint> parent) {
    auto point = std::make_shared<JPSPoint>(JPSCoordinates{x, y}, std::move(parent));
    JPSCoordinates s = startPoint_->getCoordinates(), f = finishPoint_->getCoordinates();
    // The cost is the distance to the start plus the distance to the finish. With ends (0, 0) and
    // (4, 4), the cell (1, 2) costs 3 + 5 = 8.
    point->setCost(Manhattan(x, y, s.x, s.y) + Manhattan(x, y, f.x, f.y));
    return point;
  }

  // UP and DOWN change x, LEFT and RIGHT change y. The two points must differ: equal ones would
  // give RIGHT.
  static JPSDirection Direction(const JPSPoint& a, const JPSPoint& b) {
    JPSCoordinates ca = a.getCoordinates(), cb = b.getCoordinates();
    if (ca.x == cb.x) return ca.y > cb.y ? JPSDirection::LEFT : JPSDirection::RIGHT;
    return ca.x > cb.x ? JPSDirection::UP : JPSDirection::DOWN;
  }

  static void Step(JPSDirection d, int& x, int& y, int sign) {
    switch (d) {
      case JPSDirection::UP:
        x -= sign;
        break;
      case JPSDirection::DOWN:
        x += sign;
        break;
      case JPSDirection::LEFT:
        y -= sign;
        break;
      case JPSDirection::RIGHT:
        y += sign;
        break;
    }
  }

  // True when a cell beside the path is open but the one behind it is blocked, so a way opens here
  // that was closed a step ago. Going DOWN at (2, 1), this holds if (2, 0) is open and (1, 0) is a
  // wall.
  bool HasForcedNeighbour(int x, int y, JPSDirection d) const {
    bool vertical = d == JPSDirection::UP || d == JPSDirection::DOWN;
    int sides[2][2] = {{x, y - 1}, {x, y + 1}};
    if (!vertical) {
      sides[0][0] = x - 1;
      sides[0][1] = y;
      sides[1][0] = x + 1;
      sides[1][1] = y;
    }
    for (auto& side : sides) {
      int bx = side[0], by = side[1];
      Step(d, bx, by, -1);  // the cell beside it, one step behind
      if (!IsBlocked(side[0], side[1]) && IsBlocked(bx, by)) return true;
    }
    return false;
  }

  // Walks from p in one direction until it meets a wall (null), the finish, or a cell worth
  // stopping at. Moving along x, it also scans both ways along y at each cell and stops if either
  // scan finds something. Those scans do not branch again, so the recursion is one level deep.
  std::shared_ptr<JPSPoint> Jump(std::shared_ptr<JPSPoint> p, JPSDirection d) {
    for (;;) {
      JPSCoordinates c = p->getCoordinates();
      if (IsBlocked(c.x, c.y)) return nullptr;
      if (p->equals(finishPoint_.get())) return p;
      if (d == JPSDirection::UP || d == JPSDirection::DOWN) {
        if (HasForcedNeighbour(c.x, c.y, d)) return p;
        auto left = Jump(MakePoint(c.x, c.y - 1, p), JPSDirection::LEFT);
        auto right = Jump(MakePoint(c.x, c.y + 1, p), JPSDirection::RIGHT);
        if (left || right) return p;
      } else if (HasForcedNeighbour(c.x, c.y, d)) {
        return p;
      }
      int nx = c.x, ny = c.y;
      Step(d, nx, ny, 1);
      p = MakePoint(nx, ny, p);
    }
  }

  template <class List>
  static bool Contains(const List& list, const JPSPoint& point) {
    for (const auto& q : list)
      if (q->getCoordinates() == point.getCoordinates()) return true;
    return false;
  }

  void Expand(const std::shared_ptr<JPSPoint>& p) {
    JPSCoordinates c = p->getCoordinates();
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    std::vector<std::shared_ptr<JPSPoint>> neighbours;
    // The order up, down, left, right decides which jump point enters the open list first, and so
    // which of several routes is returned.
    for (auto& o : offsets)
      if (!IsBlocked(c.x + o[0], c.y + o[1])) neighbours.push_back(MakePoint(c.x + o[0], c.y + o[1], p));
    for (auto& n : neighbours) {
      auto jumpPoint = Jump(n, Direction(*p, *n));
      if (!jumpPoint) continue;
      // The closed list already contains p, and a point found earlier keeps its first parent;
      // without this check the loop in Search might not end.
      if (Contains(road_, *jumpPoint) || Contains(queue_, *jumpPoint)) continue;
      // Replaces the cell-by-cell parents that Jump built, so the route holds jump points and not
      // the cells between them.
      jumpPoint->setParentPoint(p);
      JPSCoordinates j = jumpPoint->getCoordinates(), f = finishPoint_->getCoordinates(),
                     s = startPoint_->getCoordinates();
      jumpPoint->setCost(Manhattan(j.x, j.y, f.x, f.y) + Manhattan(j.x, j.y, s.x, s.y));
      queue_.push_back(jumpPoint);
    }
  }

  JPSGrid& map_;
  std::shared_ptr<JPSPoint> startPoint_, finishPoint_;
  std::deque<std::shared_ptr<JPSPoint>> queue_;
  std::vector<std::shared_ptr<JPSPoint>> road_;
};

}  // namespace vz::reference
