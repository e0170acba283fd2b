#pragma once
// GL: immediate-mode lines drawn over the frame, for debug outlines. Between Begin(LINES)
// and End every two Vertex3 calls make one line in the current colour, transformed by the
// current matrix into canvas world space. Only components drawn after a canvas
// (IRenderObject, see RenderObject.h) call it; the renderer draws what they gave at once.
//
//   material->SetPass(0);
//   GL::PushMatrix();
//   GL::MultMatrix(node->LocalToWorld());
//   GL::Begin(GL::LINES);
//   GL::Color(green);
//   GL::Vertex3(0, 0, 0); GL::Vertex3(100, 0, 0);
//   GL::End();
//   GL::PopMatrix();

#include <vector>

#include "engine/foundation/Color.h"
#include "engine/foundation/Math.h"

namespace vz {

class LineMaterial;

class GL {
 public:
  static constexpr int LINES = 1;

  static void PushMatrix();
  static void PopMatrix();
  /// Multiplies the current matrix by `m` (so `m` applies first).
  static void MultMatrix(const Mat4& m);
  static void Begin(int mode);
  static void End();
  static void Color(vz::Color c);
  static void Vertex3(float x, float y, float z);

  /// One finished line, in canvas world space.
  struct Line {
    Vec3 a, b;
    vz::Color color;
  };
  /// Lines given since the last TakeLines; the renderer takes them after each drawer.
  static std::vector<Line> TakeLines();
  /// Lines drawn in the last rendered frame (tests read it).
  static int LinesLastFrame();
  /// The renderer starts and ends a frame's lines.
  static void BeginFrame();
  static void EndFrame(int linesDrawn);
  /// Set by LineMaterial::SetPass; lines given without a material are dropped.
  static void SetMaterial(const LineMaterial* m);
  static void ResetForTests();
};

}  // namespace vz
