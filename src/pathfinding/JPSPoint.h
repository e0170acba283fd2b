#pragma once
// JPSPoint: one node of a route search, linked to the node it was reached from.

#include <memory>

#include "pathfinding/JPSTypes.h"

namespace vz {

class JPSPoint {
 public:
  JPSPoint() = default;
  JPSPoint(JPSCoordinates coordinates, std::shared_ptr<JPSPoint> parentPoint, int cost = 0)
      : coordinates_(coordinates), parentPoint_(std::move(parentPoint)), cost_(cost) {}

  JPSCoordinates getCoordinates() const { return coordinates_; }
  void setCoordinates(JPSCoordinates coordinates) { coordinates_ = coordinates; }
  /// The point this one was reached from; null for the start.
  const std::shared_ptr<JPSPoint>& getParentPoint() const { return parentPoint_; }
  void setParentPoint(std::shared_ptr<JPSPoint> parentPoint) { parentPoint_ = std::move(parentPoint); }
  int getCost() const { return cost_; }
  void setCost(int cost) { cost_ = cost; }

  /// This cost minus the other's.
  int compareTo(const JPSPoint& point) const { return cost_ - point.cost_; }
  /// True for the same object, false for null, otherwise when both coordinates match.
  bool equals(const JPSPoint* point) const;

 private:
  JPSCoordinates coordinates_;
  std::shared_ptr<JPSPoint> parentPoint_;
  int cost_ = 0;
};

}  // namespace vz
