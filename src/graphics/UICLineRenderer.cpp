#include "graphics/UICLineRenderer.h"

#include <cmath>

#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/scene/Node.h"

namespace vz {

void UICLineRenderer::SetTexture(std::shared_ptr<Texture> t) {
  if (t == m_Texture) return;
  m_Texture = std::move(t);
  SetVerticesDirty();
}

void UICLineRenderer::OnEnable() {
  Graphic::OnEnable();
  _rectTransform = GetNode();
  _rectScaleX = _rectTransform ? _rectTransform->LocalScale().x : 1;
  built_ = false;  // a copy, or shown again: built afresh
}

namespace {

// Everything of a line its still drawing is made of (markers are rebuilt every frame anyway).
bool SameStillDrawing(const UIConnectLine& a, const UIConnectLine& b) {
  return a.points == b.points && a.width == b.width && a.color == b.color && a.capStartType == b.capStartType &&
         a.capStartSize == b.capStartSize && a.capStartColor == b.capStartColor &&
         a.capStartAngleOffset == b.capStartAngleOffset && a.capEndType == b.capEndType &&
         a.capEndSize == b.capEndSize && a.capEndColor == b.capEndColor && a.capEndAngleOffset == b.capEndAngleOffset &&
         a.length == b.length && a.lineAnimation.isActive == b.lineAnimation.isActive &&
         a.lineAnimation.pointCount == b.lineAnimation.pointCount;
}

bool Moves(const UIConnectLine& line) { return line.lineAnimation.isActive && line.lineAnimation.pointCount > 0; }

}  // namespace

bool UICLineRenderer::StillAsBuilt() const {
  if (!built_ || drawsLines != builtDrawsLines_ || _rectScaleX != builtScaleX_ || uv0 != builtUv_[0] ||
      uv1 != builtUv_[1] || uv2 != builtUv_[2] || uv3 != builtUv_[3] || uIlines.size() != builtLines_.size())
    return false;
  for (size_t i = 0; i < uIlines.size(); ++i)
    if (Moves(uIlines[i]) || !SameStillDrawing(uIlines[i], builtLines_[i])) return false;
  return true;
}

void UICLineRenderer::LateUpdate() {
  // Markers move every frame; still lines are built again only when they were edited.
  if (!StillAsBuilt()) SetVerticesDirty();
  Mesh();
}

void UICLineRenderer::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  built_ = true;
  builtLines_ = uIlines;
  builtDrawsLines_ = drawsLines;
  builtScaleX_ = _rectScaleX;
  builtUv_ = {uv0, uv1, uv2, uv3};
  // Every rebuild counts from zero and draws into the builder it is handed: counting on
  // from the last rebuild would skip every other frame's lines once above the limit.
  _vh = &vh;
  vertCount = 0;
  // A zero scale has no size to divide by: nothing is drawn.
  if (_rectScaleX == 0 || !std::isfinite(_rectScaleX)) {
    _vh = nullptr;
    return;
  }
  bool limitLogged = false;
  for (UIConnectLine& line : uIlines) {
    if (line.points.empty()) continue;
    if (vertCount < kVertLimit) {
      DrawLine(line);
    } else if (!limitLogged) {
      Log::Info("<!> Vert limit reached. Some lines may not be drawn");
      limitLogged = true;
    }
    vertCount = vh.currentVertCount();
  }
  _vh = nullptr;
}

void UICLineRenderer::AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud, Color color) {
  const UIVertex q[4] = {
      {{a.x, a.y, 0}, color, ua}, {{b.x, b.y, 0}, color, ub}, {{c.x, c.y, 0}, color, uc}, {{d.x, d.y, 0}, color, ud}};
  _vh->AddQuad(q);
}

void UICLineRenderer::DrawLine(UIConnectLine& line) {
  const std::vector<Vec2>& p = line.points;
  const size_t n = drawsLines ? p.size() : 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    float theta = std::atan2(p[i].y - p[i + 1].y, p[i].x - p[i + 1].x) + _deg2Rad90;
    float h = line.width / _rectScaleX * 0.5f;
    Vec2 o{std::cos(theta) * h, std::sin(theta) * h};
    pos0 = p[i] + o;
    pos1 = p[i] - o;
    pos2 = p[i + 1] - o;
    pos3 = p[i + 1] + o;
    AddQuad(pos0, pos1, pos2, pos3, uv0, uv1, uv2, uv3, line.color);
    if (i >= 1) {
      AddQuad(lastPos3, lastPos2, pos1, pos0, uv0, uv1, uv2, uv3, line.color);
    } else {
      DrawCap(p[0], theta + line.capStartAngleOffset * kDeg2Rad, line.capStartSize, line.capStartType,
              line.capStartColor);
    }
    if (i + 2 == n)
      DrawCap(p[n - 1], theta + line.capEndAngleOffset * kDeg2Rad, line.capEndSize, line.capEndType, line.capEndColor);
    lastPos2 = pos2;
    lastPos3 = pos3;
  }
  DrawLineAnimation(line);
}

void UICLineRenderer::DrawCap(Vec2 p, float a, float size, UICapType type, Color color) {
  if (type == UICapType::none || !_vh) return;
  float r = size / _rectScaleX;
  float C = std::cos(a) * r, S = std::sin(a) * r;
  switch (type) {
    case UICapType::Square:
      AddQuad({p.x - S + C, p.y + C + S}, {p.x - S - C, p.y + C - S}, {p.x + S - C, p.y - C - S},
              {p.x + S + C, p.y - C + S}, uv0, uv1, uv2, uv3, color);
      break;
    case UICapType::Triangle:
      AddQuad({p.x - S, p.y + C}, {p.x - S, p.y + C}, {p.x + S - C, p.y - C - S}, {p.x + S + C, p.y - C + S}, uv0, uv1,
              uv2, uv3, color);
      break;
    case UICapType::Circle:
      DrawCircle(p, r, color);
      break;
    case UICapType::none:
      break;
  }
}

void UICLineRenderer::DrawCircle(Vec2 c, float r, Color color) {
  // Eleven quads round the rim; the first starts at the centre and has no area.
  Vec2 prev = c;
  for (int k = 0; k <= 10; ++k) {
    float phi = static_cast<float>(k) * 36.0f * kDeg2Rad;
    Vec2 rim = c + Vec2{std::cos(phi), std::sin(phi)} * r;
    AddQuad(prev, rim, c, c, uv3, uv0, uv1, uv2, color);
    prev = rim;
  }
}

void UICLineRenderer::DrawLineAnimation(UIConnectLine& line) {
  UICLineAnimation& anim = line.lineAnimation;
  if (!anim.isActive || anim.pointCount <= 0) return;
  // Markers need a segment to sit on: a line of one point or of no length has none, and
  // its phase must not become NaN.
  if (line.points.size() < 2 || !(line.length > 0)) return;
  using Mode = UICLineAnimation::AnimationTypeEnum;
  for (int j = 0; j < anim.pointCount; ++j) {
    float share = static_cast<float>(j) / static_cast<float>(anim.pointCount);
    float u = 0;
    if (anim.Type == Mode::constantSpeed) {
      anim.time += std::fabs(Time::deltaTime * anim.speed * 100.0f / line.length);
      if (anim.time > 1) anim.time = 0;
      u = share + anim.time;
      if (u > 1) u -= 1;
      if (anim.speed < 0) u = 1 - u;
    } else {
      u = static_cast<float>(std::fabs(std::fmod(Time::time * anim.speed + share + anim.phase, 1.0)));
      anim.time = u;
      if (anim.speed < 0) {
        u = 1 - u;
        anim.time = u;
      }
    }
    UIConnectLine::LinePoint at = line.LerpLine(u);
    DrawCap(at.position, at.angle, anim.size, anim.DrawType, anim.color);
  }
}

}  // namespace vz
