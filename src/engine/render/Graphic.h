#pragma once
// Graphic: a component that draws on the canvas. It builds a mesh in its node's rectangle
// (local space, canvas units), tinted by its colour; mesh modifiers on the same node may
// change the mesh each time it is rebuilt. A graphic with raycastTarget catches touches
// inside its rectangle.

#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/Color.h"
#include "engine/foundation/Math.h"
#include "engine/scene/Component.h"

namespace vz {

class Texture;

struct UIVertex {
  Vec3 position;  ///< local space of the graphic's node
  Color color;
  Vec2 uv;
};

/// The mesh under construction: quads of four vertices, two triangles each.
class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  /// Four corners in order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const UIVertex (&quad)[4]);
  /// A quad's six indices written at `out`, its corners from `start` on: two triangles,
  /// corners 0, 1, 2 and 2, 3, 0 (for meshes that write their quads in place).
  static void QuadIndices(int* out, int start) {
    out[0] = start, out[1] = start + 1, out[2] = start + 2;
    out[3] = start + 2, out[4] = start + 3, out[5] = start;
  }
  void PopulateUIVertex(UIVertex& v, int index) const { v = vertices_[index]; }
  void SetUIVertex(const UIVertex& v, int index) { vertices_[index] = v; }
  /// The triangle list, six entries per quad: corners 0, 1, 2, 2, 3, 0.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  std::vector<UIVertex>& MutableVertices() { return vertices_; }
  std::vector<int>& MutableIndices() { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

/// Changes a graphic's mesh after it is built (letter spacing, outlines).
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c);
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }

  /// Catches touches inside the rectangle.
  bool raycastTarget = true;

  /// The built mesh in local space (rebuilt when dirty).
  const VertexHelper& Mesh();
  /// Marks the mesh for a rebuild before the next draw or read.
  void SetVerticesDirty() { dirty_ = true; }
  /// The picture the mesh samples, or null for plain colour.
  virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
  /// Plain colour only: each triangle of the mesh is a shape of its own whose edges are
  /// smoothed as a picture's would be (none shares an edge with another).
  virtual bool SmoothEdges() const { return false; }
  /// True when a screen point (pixels, origin bottom-left) falls on this graphic.
  virtual bool Raycast(Vec2 screenPoint) const;

  /// Preferred size of the content in canvas units (text and pictures override it).
  virtual Vec2 PreferredSize() const { return {0, 0}; }

 protected:
  /// Fills the mesh for the current rectangle; the default is one quad over the rectangle.
  virtual void OnPopulateMesh(VertexHelper& vh);
  /// True when something besides the rectangle and the dirty flag calls for a rebuild.
  virtual bool MeshStale() const { return false; }
  void OnEnable() override { dirty_ = true; }

  Color color_ = Color::White();
  bool dirty_ = true;
  VertexHelper mesh_;
  Vec2 builtSize_{-1, -1};
};

}  // namespace vz
