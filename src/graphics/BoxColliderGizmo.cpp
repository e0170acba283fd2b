/*
 * Draws a node's box colliders as line outlines and hands gizmos to collider nodes that lack one.
 * AttachToAll adds the components, and their enable hook signs them up for drawing. OnRenderObject
 * then draws with one material shared by all gizmos.
 */
#include "graphics/BoxColliderGizmo.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/GL.h"
#include "engine/render/LineMaterial.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace vz {

void BoxColliderGizmo::OnRenderObject(const Canvas& canvas) {
  Node* n = GetNode();
  // Calls for a canvas other than the node's own draw nothing, so the outlines do not repeat on
  // each canvas.
  if (Canvas::Of(n) != &canvas) return;
  std::vector<BoxCollider2D*> boxes = n->GetComponents<BoxCollider2D>();
  if (boxes.empty()) return;
  if (!lineMaterial) lineMaterial = LineMaterial::CreateUnlitVertexColor();
  lineMaterial->SetPass(0);
  GL::PushMatrix();
  GL::MultMatrix(n->LocalToWorld());
  GL::Begin(GL::LINES);
  GL::Color(_color);
  for (const BoxCollider2D* box : boxes) {
    Vec2 m = box->Offset(), s = box->Size();
    // The offset is the box's centre: offset 10 with size 4 spans 8 to 12.
    float x0 = m.x - s.x / 2, x1 = m.x + s.x / 2, y0 = m.y - s.y / 2, y1 = m.y + s.y / 2;
    const float z0 = 0, z1 = 0;  // a 2D box has no depth
    auto line = [](float ax, float ay, float az, float bx, float by, float bz) {
      GL::Vertex3(ax, ay, az);
      GL::Vertex3(bx, by, bz);
    };
    // As z0 equals z1, two of the four lines here have no length and the other two coincide.
    for (float y : {y0, y1}) {  // the bottom face, then the top face
      line(x0, y, z1, x1, y, z1);
      line(x1, y, z1, x1, y, z0);
      line(x1, y, z0, x0, y, z0);
      line(x0, y, z1, x0, y, z0);
    }
    line(x0, y0, z1, x0, y1, z1);  // the four uprights
    line(x1, y0, z1, x1, y1, z1);
    line(x1, y0, z0, x1, y1, z0);
    line(x0, y0, z0, x0, y1, z0);
  }
  GL::End();
  GL::PopMatrix();
}

void BoxColliderGizmo::AttachToAll() {
  // Found first, added after: adding runs the shown hooks, which must not meet the walk.
  std::vector<Node*> bare;
  for (auto& root : Scene::Get().Roots()) {
    root->VisitDepthFirst([&](const Node& n) {
      // One gizmo draws all boxes of its node, and this test keeps repeated calls from adding a
      // second.
      if (!n.IsDestroyed() && n.GetComponent<BoxCollider2D>() && !n.GetComponent<BoxColliderGizmo>())
        bare.push_back(const_cast<Node*>(&n));
      return false;
    });
  }
  for (Node* n : bare) n->AddComponent<BoxColliderGizmo>();
}

}  // namespace vz
