/*
 * Builds a canvas component's mesh on demand and keeps it between reads. Mesh rebuilds when the
 * dirty flag, a new node size or MeshStale calls for it: OnPopulateMesh fills the cleared mesh,
 * then the node's enabled modifiers change it in component order. Setters only mark it dirty, so
 * several changes cost one build.
 */
#include "engine/render/Graphic.h"

#include <algorithm>
#include <iterator>

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace vz {

void VertexHelper::AddQuad(const UIVertex (&q)[4]) {
  // Grown once and written in place: a particle system adds hundreds of quads a frame,
  // and a push or an insert per entry is a call each in a size-optimised build.
  const int start = currentVertCount();
  // Counts indices where start counts vertices: for a second quad start is 4 and this is 6, giving
  // indices 4, 5, 6, 6, 7, 4.
  const size_t at = indices_.size();
  vertices_.resize(vertices_.size() + 4);
  std::copy(std::begin(q), std::end(q), vertices_.end() - 4);
  indices_.resize(at + 6);
  QuadIndices(indices_.data() + at, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_) stream.push_back(vertices_[i]);
}

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  dirty_ = true;
}

const VertexHelper& Graphic::Mesh() {
  Node* n = GetNode();
  Vec2 size = n ? n->RectSize() : Vec2{};
  if (dirty_ || size != builtSize_ || MeshStale()) {
    // Cleared before the build, so a mark set while building survives and brings another rebuild
    // at the next read.
    dirty_ = false;
    builtSize_ = size;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    if (n)
      for (auto& c : n->Components())
        if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && c->IsActiveAndEnabled()) m->ModifyMesh(mesh_);
  }
  return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  Vec2 min, size;
  GetNode()->LocalRect(min, size);
  UIVertex q[4] = {
      {{min.x, min.y, 0}, color_, {0, 1}},
      {{min.x, min.y + size.y, 0}, color_, {0, 0}},
      {{min.x + size.x, min.y + size.y, 0}, color_, {1, 0}},
      {{min.x + size.x, min.y, 0}, color_, {1, 1}},
  };
  vh.AddQuad(q);
}

bool Graphic::Raycast(Vec2 screen) const {
  Vec2 local;
  if (!Canvas::ScreenPointToLocalPointInRectangle(GetNode(), screen, local)) return false;
  Vec2 min, size;
  GetNode()->LocalRect(min, size);
  return local.x >= min.x && local.x <= min.x + size.x && local.y >= min.y && local.y <= min.y + size.y;
}

}  // namespace vz
