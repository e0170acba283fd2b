#pragma once
// UISpline: a cubic Bezier curve through four control points, turned into a polyline
// whose point count grows with how sharply the control points bend.

#include <array>
#include <vector>

#include "engine/foundation/Math.h"

namespace vz {

class UISpline {
 public:
  /// P0 ... P3 of the last SetControlPoints.
  std::array<Vec2, 4> controlPoints{};
  /// The last computed curve, `steps` + 1 points ending exactly on P3.
  std::vector<Vec2> points{Vec2{}};
  /// Curve intervals last used.
  int steps = 0;
  /// Interval counts of a straight and of the most bent arrangement, for every spline.
  static inline int minPoints = 5;
  static inline int maxPoints = 15;

  /// Stores the control points and computes the polyline.
  void SetControlPoints(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3);
  /// Intervals for a curve: minPoints when straight, up to maxPoints when a control point
  /// sits at a right angle.
  int CalculateNumberOfPointsInLine(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) const;
  /// The curve's point at `t`, clamped to 0..1.
  static Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
};

}  // namespace vz
