#include "engine/render/Graphic.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace vz {

void VertexHelper::AddQuad(const UIVertex (&q)[4]) {
  int start = currentVertCount();
  for (const UIVertex& v : q) AddVert(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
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
