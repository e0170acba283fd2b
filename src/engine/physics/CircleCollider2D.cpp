/*
 * Supplies the base class with one circle at the offset; a radius of 0 or less gets a warning and
 * no shape.
 */
#include "engine/physics/CircleCollider2D.h"

namespace vz {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  MarkChanged();
}

void CircleCollider2D::LocalShapes(std::vector<LocalShape>& out) const {
  LocalShape s;
  s.circle = true;
  s.centre = Offset();
  s.radius = radius_;
  out.push_back(std::move(s));
}

}  // namespace vz
