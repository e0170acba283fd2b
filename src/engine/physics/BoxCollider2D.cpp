/*
 * Supplies the base class with one four-corner outline, half the size either side of the offset; a
 * changed size triggers a rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

namespace vz {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  MarkChanged();
}

void BoxCollider2D::LocalShapes(std::vector<LocalShape>& out) const {
  Vec2 h = size_ * 0.5f, o = Offset();
  LocalShape s;
  s.points = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
  out.push_back(std::move(s));
}

}  // namespace vz
