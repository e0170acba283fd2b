#pragma once
// UICLineRenderer: draws any number of polylines as one canvas mesh. Each segment is a
// quad of the line's width, joints between segments get a quad of their own, each end may
// carry a cap (square, triangle or circle), and each line may carry travelling markers
// (UICLineAnimation). The mesh is rebuilt every frame while markers move, and in the frame
// after an edit; lines that stay as they were are not built again.
//
// Positions are the node's local canvas units. Every width and size is divided by the
// node's x scale as it was when the component was enabled.

#include <array>
#include <memory>
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/render/Texture.h"
#include "graphics/UIConnectLine.h"

namespace vz {

class UICLineRenderer : public Graphic {
  VZ_COMPONENT(UICLineRenderer)
 public:
  UICLineRenderer() { raycastTarget = false; }

  /// Read by no operation; kept for templates that set it.
  Sprite s1;
  /// The lines to draw, in drawing order.
  std::vector<UIConnectLine> uIlines;
  /// False: only the lines' travelling markers are drawn. Markers that move every frame
  /// drawn apart from the still line leave it unchanged, so a kept frame redraws only them.
  bool drawsLines = true;
  const std::vector<UIConnectLine>& UILines() const { return uIlines; }

  std::shared_ptr<Texture> texture() const { return m_Texture; }
  /// A different texture rebuilds the mesh; the same one does nothing.
  void SetTexture(std::shared_ptr<Texture> t);
  /// The texture the mesh samples; null draws plain vertex colours.
  std::shared_ptr<Texture> MainTexture() const override { return m_Texture; }

  /// Vertices of the mesh as counted after the last line drawn.
  int vertCount = 0;
  static constexpr int kVertLimit = 64000;
  bool IsVertLimitReached() const { return vertCount > kVertLimit - 1; }

  /// Adds one cap (or marker) at `position`, turned by `angle` radians, half-extent `size`.
  void DrawCap(Vec2 position, float angle, float size, UICapType type, Color color);
  /// Adds the markers of one line, advancing its animation phase.
  void DrawLineAnimation(UIConnectLine& line);

  Node* _rectTransform = nullptr;
  float _rectScaleX = 1;
  static constexpr float _deg2Rad90 = 1.5707964f;
  float animT = 0;                          ///< read by no operation
  Vec2 animPositionStart, animPositionEnd;  ///< read by no operation
  Vec2 uv0{0, 0}, uv1{0, 1}, uv2{1, 1}, uv3{1, 0};
  Vec2 pos0, pos1, pos2, pos3;
  Vec2 lastPos2, lastPos3;

 protected:
  void OnEnable() override;
  /// Rebuilds once a frame, after the frame's animations, so the markers follow game time
  /// whether or not the frame is drawn.
  void LateUpdate() override;
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void DrawLine(UIConnectLine& line);
  void AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud, Color color);
  void DrawCircle(Vec2 c, float r, Color color);

  /// True when the mesh was built from what the lines are now and none of them moves.
  bool StillAsBuilt() const;

  std::shared_ptr<Texture> m_Texture;
  // What the mesh was last built from.
  bool built_ = false;
  std::vector<UIConnectLine> builtLines_;
  bool builtDrawsLines_ = true;
  float builtScaleX_ = 1;
  std::array<Vec2, 4> builtUv_;
  /// The builder of the rebuild under way; null outside one.
  VertexHelper* _vh = nullptr;
};

}  // namespace vz
