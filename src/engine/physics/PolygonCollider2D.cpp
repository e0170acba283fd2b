/*
 * Hands the collider base one outline, its stored points shifted by the offset, and reports a
 * change only when the points differ.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace vz {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  if (points == points_) return;
  points_ = std::move(points);
  MarkChanged();
}

void PolygonCollider2D::LocalShapes(std::vector<LocalShape>& out) const {
  LocalShape s;
  s.points.reserve(points_.size());
  for (Vec2 p : points_) s.points.push_back(p + Offset());
  out.push_back(std::move(s));
}

}  // namespace vz
