#pragma once
// BoxCollider2D: a rectangle centred on the node's origin (its pivot), moved by the offset.

#include "engine/physics/Collider2D.h"

namespace vz {

class BoxCollider2D : public Collider2D {
  VZ_COMPONENT(BoxCollider2D)
 public:
  /// Width and height in the node's units; 100 x 100 by default.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void LocalShapes(std::vector<LocalShape>& out) const override;

 private:
  Vec2 size_{100, 100};
};

}  // namespace vz
