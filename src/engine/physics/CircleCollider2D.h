#pragma once
// CircleCollider2D: a circle around the node's origin, moved by the offset. Under an uneven
// scale it stays a circle, of the larger scale.

#include "engine/physics/Collider2D.h"

namespace vz {

class CircleCollider2D : public Collider2D {
  VZ_COMPONENT(CircleCollider2D)
 public:
  /// In the node's units; 50 by default.
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void LocalShapes(std::vector<LocalShape>& out) const override;

 private:
  float radius_ = 50;
};

}  // namespace vz
