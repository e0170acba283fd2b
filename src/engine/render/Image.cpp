/*
 * Turns pictures into quads and triangles inside the node's rectangle. Image first fits the
 * rectangle to the sprite's proportions if asked, then emits a plain quad, a three by three grid
 * or a partial fill; RawImage emits one quad per texture repeat. The code here counts v upwards
 * from the bottom, and the V helper flips it once for the texture.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace vz {
namespace {
// Texture v runs down from the top of the picture; local y runs up.
UIVertex V(float x, float y, Color c, float u, float v) { return {{x, y, 0}, c, {u, 1 - v}}; }

// The corners follow the order AddQuad expects: bottom-left, top-left, top-right, bottom-right.
void Quad(VertexHelper& vh, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color c) {
  UIVertex q[4] = {V(p0.x, p0.y, c, uv0.x, uv0.y), V(p0.x, p1.y, c, uv0.x, uv1.y), V(p1.x, p1.y, c, uv1.x, uv1.y),
                   V(p1.x, p0.y, c, uv1.x, uv0.y)};
  vh.AddQuad(q);
}
}  // namespace

void Image::SetSprite(Sprite s) {
  sprite_ = std::move(s);
  SetVerticesDirty();
}

void Image::SetSpriteAddress(const std::string& address) {
  Sprite s;
  s.address = address;
  s.texture = Texture::LoadCached(address);
  SetSprite(s);
}

void Image::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  // Compared after clamping, so asking for 1.5 on a full image costs no rebuild.
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

void Image::SetNativeSize() {
  if (!sprite_.texture) return;
  GetNode()->SetSizeDelta(sprite_.Size());
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  Vec2 min, size;
  GetNode()->LocalRect(min, size);
  if (preserveAspect && sprite_.texture) {
    Vec2 s = sprite_.Size();
    // A 200 x 100 sprite in a 100 x 100 rectangle has ps 2 against rs 1, so the height becomes 50
    // and min.y moves up 25 to centre it. The small floor avoids dividing by zero.
    float rs = size.x / std::max(1e-3f, size.y), ps = s.x / std::max(1e-3f, s.y);
    if (ps > rs) {
      float h = size.x / ps;
      min.y += (size.y - h) * 0.5f;
      size.y = h;
    } else {
      float w = size.y * ps;
      min.x += (size.x - w) * 0.5f;
      size.x = w;
    }
  }
  // A sliced image whose sprite has no border falls through to the plain quad.
  if (type == Type::Sliced && sprite_.HasBorder()) return Sliced(vh, min, size);
  if (type == Type::Filled) return Filled(vh, min, size);
  Quad(vh, min, min + size, {0, 0}, {1, 1}, color_);
}

void Image::Sliced(VertexHelper& vh, Vec2 min, Vec2 size) {
  Vec2 tex = sprite_.Size();
  float l = sprite_.borderLeft, r = sprite_.borderRight, b = sprite_.borderBottom, t = sprite_.borderTop;
  // Borders shrink together when the rectangle is smaller than they are.
  float sx = std::min(1.0f, size.x / std::max(1e-3f, l + r));
  float sy = std::min(1.0f, size.y / std::max(1e-3f, b + t));
  // With borders of 20 and 20 in a width of 30, sx is 0.75: both side columns are 15 wide and the
  // middle one is empty.
  float xs[4] = {min.x, min.x + l * sx, min.x + size.x - r * sx, min.x + size.x};
  float ys[4] = {min.y, min.y + b * sy, min.y + size.y - t * sy, min.y + size.y};
  // The texture cuts use the unshrunk borders, so a squeezed border still shows its whole strip of
  // the picture.
  float us[4] = {0, l / tex.x, 1 - r / tex.x, 1};
  float vs[4] = {0, b / tex.y, 1 - t / tex.y, 1};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix)
      Quad(vh, {xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {us[ix], vs[iy]}, {us[ix + 1], vs[iy + 1]}, color_);
}

void Image::Filled(VertexHelper& vh, Vec2 min, Vec2 size) {
  float f = fillAmount_;
  if (f <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    // Position and texture are cut by the same share, so the picture is uncovered, not squeezed.
    // For any other origin the fill grows from the right: at 0.25 it covers 0.75 to 1.
    if (fillOrigin == 0) return Quad(vh, min, {min.x + size.x * f, min.y + size.y}, {0, 0}, {f, 1}, color_);
    return Quad(vh, {min.x + size.x * (1 - f), min.y}, min + size, {1 - f, 0}, {1, 1}, color_);
  }
  if (fillMethod == FillMethod::Vertical) {
    if (fillOrigin == 0) return Quad(vh, min, {min.x + size.x, min.y + size.y * f}, {0, 0}, {1, f}, color_);
    return Quad(vh, {min.x, min.y + size.y * (1 - f)}, min + size, {0, 1 - f}, {1, 1}, color_);
  }
  // Radial: a fan from the centre, starting at the origin side and sweeping f of a turn.
  const float startAngle[4] = {-90, 0, 90, 180};  // degrees, from the centre towards bottom/right/top/left
  float a0 = startAngle[std::clamp(fillOrigin, 0, 3)] * kDeg2Rad;
  // Local y runs up, so growing angles turn counter-clockwise and a clockwise fill needs a
  // negative sweep.
  float sweep = f * 2 * 3.14159265f * (fillClockwise ? -1 : 1);
  Vec2 c = min + size * 0.5f;
  auto point = [&](float a) {
    // Project the direction onto the rectangle's edge.
    float dx = std::cos(a), dy = std::sin(a);
    // The nearer edge wins. At 45 degrees both terms are about 0.707, which lands on the corner
    // (0.5, 0.5); at 0 degrees the vertical term is the huge stand-by and the point is (0.5, 0).
    float k = std::min(std::fabs(dx) > 1e-6f ? 0.5f / std::fabs(dx) : 1e9f,
                       std::fabs(dy) > 1e-6f ? 0.5f / std::fabs(dy) : 1e9f);
    return Vec2{dx * k, dy * k};  // in unit-square space around the centre
  };
  // Half a turn gets 32 triangles, each 1/64 of a turn; a tiny fill still gets four.
  int steps = std::max(4, static_cast<int>(std::ceil(f * 64)));
  int centre = vh.currentVertCount();
  vh.AddVert(V(c.x, c.y, color_, 0.5f, 0.5f));
  for (int i = 0; i <= steps; ++i) {
    Vec2 p = point(a0 + sweep * static_cast<float>(i) / steps);
    vh.AddVert(V(c.x + p.x * size.x, c.y + p.y * size.y, color_, 0.5f + p.x, 0.5f + p.y));
    // Rim point i is vertex centre + 1 + i, so this joins points i - 1 and i; point 0 has none
    // before it.
    if (i > 0) vh.AddTriangle(centre, centre + i, centre + i + 1);
  }
}

void RawImage::SetNativeSize() {
  if (!texture_) return;
  GetNode()->SetSizeDelta({texture_->Size().x * uvRect_.width, texture_->Size().y * uvRect_.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  Vec2 min, size;
  GetNode()->LocalRect(min, size);
  const UVRect r = uvRect_;
  // An empty UV rectangle draws nothing, which also keeps the divisions below from dividing by
  // zero.
  if (r.width <= 0 || r.height <= 0) return;
  // One quad per whole texture repeat, so tiling works without wrap-around sampling.
  auto cuts = [](float start, float len) {
    std::vector<float> c{start};
    // A start of 0.5 and a length of 2 give the cuts 0.5, 1, 2, 2.5. The small margin prevents a
    // sliver when the end falls on a whole number.
    for (float k = std::floor(start) + 1; k < start + len - 1e-4f; k += 1) c.push_back(k);
    c.push_back(start + len);
    return c;
  };
  std::vector<float> us = cuts(r.x, r.width), vs = cuts(r.y, r.height);
  for (size_t iy = 0; iy + 1 < vs.size(); ++iy)
    for (size_t ix = 0; ix + 1 < us.size(); ++ix) {
      float u0 = us[ix], u1 = us[ix + 1], v0 = vs[iy], v1 = vs[iy + 1];
      // Each piece is moved back into the first repeat: 2 to 2.5 becomes 0 to 0.5. The margin lets
      // a cut rounded to just under a whole number count as that number.
      float base_u = std::floor(u0 + 1e-4f), base_v = std::floor(v0 + 1e-4f);
      // A cut's place follows its share of the UV range: from 0.5 with width 2, the cut at 1 lies
      // a quarter of the way across.
      Vec2 p0{min.x + (u0 - r.x) / r.width * size.x, min.y + (v0 - r.y) / r.height * size.y};
      Vec2 p1{min.x + (u1 - r.x) / r.width * size.x, min.y + (v1 - r.y) / r.height * size.y};
      Quad(vh, p0, p1, {u0 - base_u, v0 - base_v}, {u1 - base_u, v1 - base_v}, color_);
    }
}

}  // namespace vz
