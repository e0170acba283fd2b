/*
 * Turns four control points into a polyline: the sines of the two inner angles pick the interval
 * count, and the curve is then sampled at k / intervals.
 */
#include "graphics/UISpline.h"

#include <algorithm>
#include <cmath>

namespace vz {
namespace {
/// Unsigned angle between two vectors in radians; 0 when either is (nearly) zero.
float Angle(Vec2 from, Vec2 to) {
  float denominator = std::sqrt(Vec2::Dot(from, from) * Vec2::Dot(to, to));
  if (denominator < 1e-15f) return 0;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(std::clamp(Vec2::Dot(from, to) / denominator, -1.0f, 1.0f));
}
}  // namespace

int UISpline::CalculateNumberOfPointsInLine(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) const {
  float alpha = Angle(p0 - p1, p3 - p1);
  float beta = Angle(p3 - p2, p0 - p2);
  float s = std::max(std::fabs(std::sin(alpha)), std::fabs(std::sin(beta)));
  // With limits 5 and 15, a sine of 0.5 gives 10 intervals; the cast drops any fraction.
  return static_cast<int>(static_cast<float>(minPoints) + s * static_cast<float>(maxPoints - minPoints));
}

Vec3 UISpline::GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void UISpline::SetControlPoints(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
  steps = CalculateNumberOfPointsInLine(p0, p1, p2, p3);
  controlPoints = {p0, p1, p2, p3};
  // Negative interval counts (settings below zero) give just the end point.
  const int intervals = std::max(steps, 0);
  points.assign(static_cast<size_t>(intervals) + 1, Vec2{});
  for (int k = 0; k < intervals; ++k)
    points[static_cast<size_t>(k)] =
        GetPoint(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(intervals)).xy();
  // Written directly, so rounding cannot move the end; with zero intervals this fills the only
  // slot.
  points.back() = p3;
}

}  // namespace vz
