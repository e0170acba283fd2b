#pragma once
// PolygonCollider2D: one closed outline, convex or not, in the node's units and moved by the
// offset. Outlines that Box2D cannot take whole (concave, or more than 8 corners) are split
// into triangles; an outline that crosses itself is refused with a warning.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace vz {

class PolygonCollider2D : public Collider2D {
  VZ_COMPONENT(PolygonCollider2D)
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  /// Three points or more, in either winding.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void LocalShapes(std::vector<LocalShape>& out) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace vz
