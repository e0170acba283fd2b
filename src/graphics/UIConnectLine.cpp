/*
 * Keeps a polyline's points with their cached length, and turns a share of that length into a
 * position and an angle. SetPoints refreshes the length that FindSegment and LerpLine rely on, so
 * after editing points directly, call it with null before the next lookup.
 */
#include "graphics/UIConnectLine.h"

#include <algorithm>
#include <cmath>

namespace vz {

void UIConnectLine::SetPoints(const std::vector<Vec2>* newPoints) {
  // Null or the line's own list leaves the points alone and only measures them again.
  if (newPoints && newPoints != &points) points = *newPoints;
  length = GetLength();
}

void UIConnectLine::SetCap(CapIDEnum capID, CapTypeEnum capType, float capSize, std::optional<Color> capColor,
                           float angleOffset) {
  Color c = capColor.value_or(Color{1, 1, 1, 1});
  if (capID == CapIDEnum::End) {
    capEndType = capType;
    capEndSize = capSize;
    capEndColor = c;
    capEndAngleOffset = angleOffset;
  } else {
    capStartType = capType;
    capStartSize = capSize;
    capStartColor = c;
    capStartAngleOffset = angleOffset;
  }
}

float UIConnectLine::GetLength() const {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += Vec2::Distance(points[i - 1], points[i]);
  return total;
}

UIConnectLine::Segment UIConnectLine::FindSegment(float pos01) const {
  const float target = length * pos01;
  float total = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    float before = total;
    total += Vec2::Distance(points[i], points[i + 1]);
    // For points (0,0), (3,0), (3,4) the length is 7; share 0.5 targets 3.5, giving segment 1 with
    // 3 before it, and LerpLine lands on (3, 0.5).
    if (total >= target) return {i, before};
  }
  return {0, 0};
}

UIConnectLine::LinePoint UIConnectLine::LerpLine(float pos01) const {
  if (points.size() < 2) return {points.empty() ? Vec2{} : points[0], _deg2Rad90};
  Segment s = FindSegment(pos01);
  Vec2 a = points[s.index], b = points[s.index + 1];
  float segment = Vec2::Distance(a, b);
  // A segment of no length has no inside: stay on its start.
  float t = segment > 0 ? std::clamp((length * pos01 - s.before) / segment, 0.0f, 1.0f) : 0.0f;
  // The angle is taken from b back to a plus a quarter turn, as the renderer does for caps, so
  // markers turn alike.
  return {a + (b - a) * t, std::atan2(a.y - b.y, a.x - b.x) + _deg2Rad90};
}

}  // namespace vz
