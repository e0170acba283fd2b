/*
 * Gathers debug line segments in one static state shared by the whole program. A vertex is
 * transformed by the matrix current when it is given, waits as pending, and becomes a stored line
 * when its partner arrives. A material has to be set first, since both ends of a frame drop it.
 */
#include "engine/render/GL.h"

#include "engine/render/LineMaterial.h"

namespace vz {
namespace {
struct State {
  std::vector<Mat4> stack;
  Mat4 matrix;
  vz::Color color = vz::Color::White();
  bool inLines = false;
  bool hasPending = false;
  Vec3 pending;
  const LineMaterial* material = nullptr;
  std::vector<GL::Line> lines;
  int lastFrame = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void GL::PushMatrix() { S().stack.push_back(S().matrix); }

void GL::PopMatrix() {
  State& s = S();
  // A pop without a matching push falls back to the default matrix.
  if (s.stack.empty()) {
    s.matrix = Mat4{};
    return;
  }
  s.matrix = s.stack.back();
  s.stack.pop_back();
}

void GL::MultMatrix(const Mat4& m) { S().matrix = S().matrix * m; }

void GL::Begin(int mode) {
  S().inLines = mode == LINES;
  S().hasPending = false;
}

void GL::End() {
  S().inLines = false;
  S().hasPending = false;
}

void GL::Color(vz::Color c) { S().color = c; }

void GL::Vertex3(float x, float y, float z) {
  State& s = S();
  if (!s.inLines || !s.material) return;
  Vec3 p = s.matrix.MultiplyPoint({x, y, z});
  if (!s.hasPending) {
    s.pending = p;
    s.hasPending = true;
    return;
  }
  // The line takes the colour current at its second vertex.
  s.lines.push_back({s.pending, p, s.color});
  s.hasPending = false;
}

std::vector<GL::Line> GL::TakeLines() {
  std::vector<Line> out;
  // Swapping empties the shared list, so a line is handed out once.
  out.swap(S().lines);
  return out;
}

int GL::LinesLastFrame() { return S().lastFrame; }

void GL::BeginFrame() {
  State& s = S();
  s.stack.clear();
  s.matrix = Mat4{};
  s.lines.clear();
  s.material = nullptr;
}

void GL::EndFrame(int linesDrawn) {
  S().lastFrame = linesDrawn;
  S().material = nullptr;
}

void GL::SetMaterial(const LineMaterial* m) { S().material = m; }

void GL::ResetForTests() {
  S() = State{};
  LineMaterial::ResetForTests();
}

}  // namespace vz
