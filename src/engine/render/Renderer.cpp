#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Font.h"
#include "engine/render/GL.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/KeptFrame.h"
#include "engine/render/PixelSnap.h"
#include "engine/render/RenderObject.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace vz {
namespace {
Color g_clear = Color::Rgb8(0x2B, 0x2D, 0x42);

// The damaged rectangle this pass of the frame draws in, if it draws only in one: every
// clip set while drawing stays inside it.
std::optional<SDL_Rect> g_area;

// Clips to `clip` within the damaged rectangle; false when nothing of it is left.
bool ClipWithinArea(SDL_Renderer* r, SDL_Rect clip) {
  if (g_area && !SDL_IntersectRect(&clip, &*g_area, &clip)) return false;
  if (clip.w <= 0 || clip.h <= 0) return false;  // SDL takes an empty clip for none
  SDL_RenderSetClipRect(r, &clip);
  return true;
}

void ClipToArea(SDL_Renderer* r) { SDL_RenderSetClipRect(r, g_area ? &*g_area : nullptr); }

struct WalkState {
  Canvas* canvas;
  float alpha;
  bool raycastable;
  bool clipped;
  Vec2 clipMin, clipMax;
  const Node* snap;
};

// What a component is to the walk, told once for each class: a dynamic_cast compares
// class names along the hierarchy, and the walk asks about every component every frame.
struct Kind {
  bool graphic = false, group = false, mask = false, canvas = false, image = false, rawImage = false, snap = false;
};

const Kind& KindOf(const Component& c) {
  static std::unordered_map<const std::type_info*, Kind> known;
  const std::type_info* type = &typeid(c);
  auto it = known.find(type);
  if (it != known.end()) return it->second;
  Kind k;
  k.graphic = dynamic_cast<const Graphic*>(&c) != nullptr;
  k.group = dynamic_cast<const CanvasGroup*>(&c) != nullptr;
  k.mask = dynamic_cast<const RectMask2D*>(&c) != nullptr;
  k.canvas = dynamic_cast<const Canvas*>(&c) != nullptr;
  k.image = dynamic_cast<const Image*>(&c) != nullptr;
  k.rawImage = dynamic_cast<const RawImage*>(&c) != nullptr;
  k.snap = dynamic_cast<const PixelSnap*>(&c) != nullptr;
  return known.emplace(type, k).first->second;
}

// The first component of `n` of a kind that is not destroyed, as GetComponent finds it.
template <bool Kind::*kind, class T>
T* FirstOf(const Node* n) {
  for (auto& c : n->Components())
    if (KindOf(*c).*kind && !c->IsDestroyed()) return static_cast<T*>(c.get());
  return nullptr;
}

// The local matrices from the scene root down to the node being walked, each worked out
// once a frame: a node's LocalMatrix asks its parents for their sizes, so each graphic's
// LocalToWorld cost the square of its depth. World() multiplies them in LocalToWorld's
// order, to the same bits.
// Entry i is the local matrix of the node i levels below the scene root on that path.
struct WalkPath {
  std::vector<Mat4> local;
  Mat4 World() const { return WorldAt(local.size() - 1); }
  // The world matrix of the node at depth `at` on the path.
  Mat4 WorldAt(size_t at) const {
    Mat4 m = local[at];
    for (size_t i = at; i-- > 0;) m = local[i] * m;
    return m;
  }
};

// Visits the shown graphics under `n` in drawing order; `visit` takes the visit and the
// path down to the graphic's node.
template <class F>
void WalkNode(const Node* n, WalkState st, WalkPath& path, F& visit) {
  if (!n->ActiveInHierarchy() || n->IsDestroyed()) return;
  path.local.push_back(n->LocalMatrix());
  if (auto* g = FirstOf<&Kind::group, CanvasGroup>(n); g && g->IsActiveAndEnabled()) {
    st.alpha *= g->alpha;
    st.raycastable = st.raycastable && g->blocksRaycasts;
  }
  if (auto* m = FirstOf<&Kind::mask, RectMask2D>(n); m && m->IsActiveAndEnabled()) {
    Vec2 min, size;
    n->LocalRect(min, size);
    Mat4 w = path.World();
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 c : {min, Vec2{min.x, min.y + size.y}, min + size, Vec2{min.x + size.x, min.y}}) {
      Vec2 s = st.canvas->WorldToScreen(w.MultiplyPoint(c).xy());
      lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
      hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    if (st.clipped) {
      lo = {std::max(lo.x, st.clipMin.x), std::max(lo.y, st.clipMin.y)};
      hi = {std::min(hi.x, st.clipMax.x), std::min(hi.y, st.clipMax.y)};
    }
    st.clipped = true;
    st.clipMin = lo;
    st.clipMax = hi;
  }
  if (!st.snap)
    if (auto* s = FirstOf<&Kind::snap, PixelSnap>(n); s && s->IsActiveAndEnabled()) st.snap = n;
  for (auto& c : n->Components())
    if (KindOf(*c).graphic)
      if (auto* g = static_cast<Graphic*>(c.get()); g->IsActiveAndEnabled())
        visit(Renderer::Visit{g, st.canvas, st.alpha, st.raycastable, st.clipped, st.clipMin, st.clipMax, st.snap},
              static_cast<const WalkPath&>(path));
  for (int i = 0; i < n->ChildCount(); ++i) WalkNode(n->GetChild(i), st, path, visit);
  path.local.pop_back();
}

// Walks every canvas in drawing order (see Renderer::Walk).
template <class F>
void WalkCanvases(const std::vector<Canvas*>& canvases, WalkPath& path, F& visit) {
  for (Canvas* c : canvases) {
    path.local.clear();
    // The canvas's own parents count in its graphics' world matrices, root first.
    auto above = [&](auto& self, const Node* p) -> void {
      if (!p) return;
      self(self, p->Parent());
      path.local.push_back(p->LocalMatrix());
    };
    above(above, c->GetNode()->Parent());
    WalkNode(c->GetNode(), {c, 1, true, false, {}, {}, nullptr}, path, visit);
  }
}

// Collects the shown top-level canvases under `n`: a canvas inside another one (shown or
// not) draws with it, and nothing under a hidden node is shown.
void CollectCanvases(const Node* n, std::vector<Canvas*>& out) {
  if (!n->ActiveInHierarchy()) return;
  if (auto* c = FirstOf<&Kind::canvas, Canvas>(n)) {
    if (c->IsActiveAndEnabled()) out.push_back(c);
    return;
  }
  for (int i = 0; i < n->ChildCount(); ++i) CollectCanvases(n->GetChild(i), out);
}

// Clips a triangle to an axis-aligned rectangle (SDL coordinates), appending the result
// as a fan, so nothing a renderer draws ever leaves the clip rectangle.
void ClipTriangle(const SDL_Vertex (&tri)[3], float x0, float y0, float x1, float y1, std::vector<SDL_Vertex>& out) {
  auto inside = [&](const SDL_Vertex& v) {
    return v.position.x >= x0 && v.position.x <= x1 && v.position.y >= y0 && v.position.y <= y1;
  };
  if (inside(tri[0]) && inside(tri[1]) && inside(tri[2])) {
    out.insert(out.end(), std::begin(tri), std::end(tri));
    return;
  }
  auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex v;
    v.position.x = a.position.x + (b.position.x - a.position.x) * t;
    v.position.y = a.position.y + (b.position.y - a.position.y) * t;
    v.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
    v.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
    auto mix = [t](Uint8 p, Uint8 q) { return static_cast<Uint8>(std::lround(p + (q - p) * t)); };
    v.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
               mix(a.color.a, b.color.a)};
    return v;
  };
  // A triangle cut by four edges has seven corners at most (rounding may add one at each
  // cut): no allocation per triangle.
  struct Polygon {
    SDL_Vertex at[16];
    size_t n = 0;
    bool empty() const { return n == 0; }
    size_t size() const { return n; }
    void clear() { n = 0; }
    void push_back(const SDL_Vertex& v) {
      if (n < std::size(at)) at[n++] = v;
    }
    const SDL_Vertex& operator[](size_t i) const { return at[i]; }
  };
  Polygon poly, next;
  for (const SDL_Vertex& v : tri) poly.push_back(v);
  // One pass per edge of the rectangle: keep what lies on the inner side.
  for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
    auto dist = [&](const SDL_Vertex& v) {
      switch (edge) {
        case 0:
          return v.position.x - x0;
        case 1:
          return x1 - v.position.x;
        case 2:
          return v.position.y - y0;
        default:
          return y1 - v.position.y;
      }
    };
    next.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const SDL_Vertex& a = poly[i];
      const SDL_Vertex& b = poly[(i + 1) % poly.size()];
      float da = dist(a), db = dist(b);
      if (da >= 0) next.push_back(a);
      if ((da >= 0) != (db >= 0)) next.push_back(lerp(a, b, da / (da - db)));
    }
    std::swap(poly, next);
  }
  for (size_t i = 1; i + 1 < poly.size(); ++i) {
    out.push_back(poly[0]);
    out.push_back(poly[i]);
    out.push_back(poly[i + 1]);
  }
}

// SDL 2.26's software renderer maps texels through 32-bit products of a triangle's area
// (in its half-pixel fixed point) and a texel coordinate. A large triangle over a large
// texture overflows them and reads far outside the picture: a full-screen map at phone
// sizes crashed. Textured triangles are therefore split until that product stays well in
// range; the split is exact, so every renderer draws the same picture.
void AppendWithinTexelBudget(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float texW, float texH,
                             std::vector<SDL_Vertex>& out, int depth = 0) {
  float area = std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                         (b.position.y - a.position.y) * (c.position.x - a.position.x)) *
               0.5f;
  float texel = 1;
  for (const SDL_Vertex* v : {&a, &b, &c})
    texel = std::max({texel, std::fabs(v->tex_coord.x) * texW + 1, std::fabs(v->tex_coord.y) * texH + 1});
  // Half-pixel coordinates make the doubled area eight times the pixel area; 2^30 leaves
  // a factor of two to the 32-bit limit.
  constexpr double kBudget = 1 << 30;
  if (depth >= 16 || static_cast<double>(area) * 8 * texel < kBudget) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  auto mid = [](const SDL_Vertex& p, const SDL_Vertex& q) {
    SDL_Vertex m;
    m.position = {(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f};
    m.tex_coord = {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f};
    auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    m.color = {avg(p.color.r, q.color.r), avg(p.color.g, q.color.g), avg(p.color.b, q.color.b),
               avg(p.color.a, q.color.a)};
    return m;
  };
  SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
  AppendWithinTexelBudget(a, ab, ca, texW, texH, out, depth + 1);
  AppendWithinTexelBudget(ab, b, bc, texW, texH, out, depth + 1);
  AppendWithinTexelBudget(ca, bc, c, texW, texH, out, depth + 1);
  AppendWithinTexelBudget(ab, bc, ca, texW, texH, out, depth + 1);
}

// Two triangles that make an axis-aligned rectangle of one colour whose texture runs along
// the same axes: a picture, a slice of one or a glyph.
struct PictureQuad {
  float x0, y0, x1, y1;  // SDL coordinates, x0 < x1, y0 < y1
  float u0, v0, u1, v1;  // texture coordinates at (x0, y0) and (x1, y1)
  SDL_Color color;
};

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SamePlace(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y;
}

bool AsPictureQuad(const SDL_Vertex (&t)[6], PictureQuad& q) {
  q = {};
  q.color = t[0].color;
  q.x0 = q.x1 = t[0].position.x;
  q.y0 = q.y1 = t[0].position.y;
  for (const SDL_Vertex& v : t) {
    if (!SameColor(v.color, t[0].color)) return false;
    q.x0 = std::min(q.x0, v.position.x), q.x1 = std::max(q.x1, v.position.x);
    q.y0 = std::min(q.y0, v.position.y), q.y1 = std::max(q.y1, v.position.y);
  }
  if (!(q.x1 > q.x0 && q.y1 > q.y0)) return false;
  // Every corner sits on the rectangle's corners, both triangles cover half of it, and
  // each texture coordinate follows one screen axis only.
  bool seenU0 = false, seenU1 = false, seenV0 = false, seenV1 = false;
  for (const SDL_Vertex& v : t) {
    bool left = v.position.x == q.x0, right = v.position.x == q.x1;
    bool top = v.position.y == q.y0, bottom = v.position.y == q.y1;
    if (!(left || right) || !(top || bottom)) return false;
    auto take = [](bool& seen, float& at, float value) {
      if (seen && at != value) return false;
      seen = true, at = value;
      return true;
    };
    if (!(left ? take(seenU0, q.u0, v.tex_coord.x) : take(seenU1, q.u1, v.tex_coord.x))) return false;
    if (!(top ? take(seenV0, q.v0, v.tex_coord.y) : take(seenV1, q.v1, v.tex_coord.y))) return false;
  }
  auto area = [](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (b.position.y - a.position.y) * (c.position.x - a.position.x)) *
           0.5f;
  };
  float half = (q.x1 - q.x0) * (q.y1 - q.y0) * 0.5f;
  return seenU0 && seenU1 && seenV0 && seenV1 && area(t[0], t[1], t[2]) == half && area(t[3], t[4], t[5]) == half &&
         !(t[0].position.x == t[3].position.x && t[0].position.y == t[3].position.y &&
           t[1].position.x == t[4].position.x && t[1].position.y == t[4].position.y);
}

// A picture quad's copy clipped to (x0, y0)-(x1, y1): its source texels, its pixels and
// its flip; false when it has no pixel.
bool CopyRects(int texW, int texH, const PictureQuad& q, float x0, float y0, float x1, float y1, SDL_Rect& src,
               SDL_FRect& dst, int& flip) {
  float cx0 = std::max(q.x0, x0), cy0 = std::max(q.y0, y0), cx1 = std::min(q.x1, x1), cy1 = std::min(q.y1, y1);
  int px0 = static_cast<int>(std::lround(cx0)), py0 = static_cast<int>(std::lround(cy0));
  int px1 = static_cast<int>(std::lround(cx1)), py1 = static_cast<int>(std::lround(cy1));
  if (px1 <= px0 || py1 <= py0) return false;
  // Texture coordinates at the clipped edges, in texels.
  auto at = [](float a0, float a1, float t0, float t1, float x) { return t0 + (t1 - t0) * (x - a0) / (a1 - a0); };
  float su0 = at(q.x0, q.x1, q.u0, q.u1, cx0) * texW, su1 = at(q.x0, q.x1, q.u0, q.u1, cx1) * texW;
  float sv0 = at(q.y0, q.y1, q.v0, q.v1, cy0) * texH, sv1 = at(q.y0, q.y1, q.v0, q.v1, cy1) * texH;
  flip = SDL_FLIP_NONE;
  if (su1 < su0) std::swap(su0, su1), flip |= SDL_FLIP_HORIZONTAL;
  if (sv1 < sv0) std::swap(sv0, sv1), flip |= SDL_FLIP_VERTICAL;
  src.x = std::clamp(static_cast<int>(std::floor(su0 + 0.5f)), 0, std::max(0, texW - 1));
  src.y = std::clamp(static_cast<int>(std::floor(sv0 + 0.5f)), 0, std::max(0, texH - 1));
  src.w = std::clamp(static_cast<int>(std::lround(su1)) - src.x, 1, texW - src.x);
  src.h = std::clamp(static_cast<int>(std::lround(sv1)) - src.y, 1, texH - src.y);
  dst = {static_cast<float>(px0), static_cast<float>(py0), static_cast<float>(px1 - px0),
         static_cast<float>(py1 - py0)};
  return true;
}

// The software renderer scales an upright copy from only the part of it inside the clip,
// rounding where that part begins: its pixels then differ from the whole copy's there.
// Turned, flipped or not scaled, a copy is clipped exactly.
bool CopyClipsExactly(int texW, int texH, const PictureQuad& q, float x0, float y0, float x1, float y1) {
  SDL_Rect src;
  SDL_FRect dst;
  int flip = 0;
  if (!CopyRects(texW, texH, q, x0, y0, x1, y1, src, dst, flip)) return true;
  return flip != SDL_FLIP_NONE || (static_cast<float>(src.w) == dst.w && static_cast<float>(src.h) == dst.h);
}

// A GPU renderer fills triangles with hard edges: a triangle whose edges are to look smooth
// gets a band a pixel wide outside each edge, fading from its colour to clear.
void AppendFeathered(const SDL_Vertex (&tri)[3], float x0, float y0, float x1, float y1, std::vector<SDL_Vertex>& out) {
  ClipTriangle(tri, x0, y0, x1, y1, out);
  const float area = (tri[1].position.x - tri[0].position.x) * (tri[2].position.y - tri[0].position.y) -
                     (tri[1].position.y - tri[0].position.y) * (tri[2].position.x - tri[0].position.x);
  if (!(std::fabs(area) > 0)) return;
  const float outwards = area > 0 ? -1.0f : 1.0f;
  for (int e = 0; e < 3; ++e) {
    const SDL_Vertex& p = tri[e];
    const SDL_Vertex& q = tri[(e + 1) % 3];
    const float dx = q.position.x - p.position.x, dy = q.position.y - p.position.y, length = std::hypot(dx, dy);
    if (!(length > 0)) continue;
    const float nx = -dy / length * outwards, ny = dx / length * outwards;
    SDL_Vertex p2 = p, q2 = q;
    p2.position.x += nx, p2.position.y += ny, q2.position.x += nx, q2.position.y += ny;
    p2.color.a = q2.color.a = 0;
    const SDL_Vertex first[3] = {p, q, q2}, second[3] = {q2, p2, p};
    ClipTriangle(first, x0, y0, x1, y1, out);
    ClipTriangle(second, x0, y0, x1, y1, out);
  }
}

// Plain-colour triangles each in one colour (particles, the map's trail) filled by our own
// loop on the software renderer: SDL's sets each one up slowly. False when the renderer's
// pixels cannot be reached or a triangle shades from one colour to another; SDL draws then.
// `smooth`: each triangle is a shape of its own, its edges smoothed, cut to the pixels of
// [x0, x1) x [y0, y1) rather than clipped (a cut edge would be smoothed too).
bool FillTriangles(SDL_Renderer* r, const std::vector<SDL_Vertex>& tris, bool smooth = false, float x0 = 0,
                   float y0 = 0, float x1 = 0, float y1 = 0) {
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    if (!SameColor(tris[i].color, tris[i + 1].color) || !SameColor(tris[i].color, tris[i + 2].color)) return false;
  SoftBlit::Target target;
  if (!SoftBlit::Begin(r, target)) return false;
  auto at = [](const SDL_Vertex& v) { return SoftBlit::Point{v.position.x, v.position.y}; };
  if (smooth) {
    target.clipX0 = std::max(target.clipX0, static_cast<int>(std::floor(x0)));
    target.clipY0 = std::max(target.clipY0, static_cast<int>(std::floor(y0)));
    target.clipX1 = std::min(target.clipX1, static_cast<int>(std::ceil(x1)));
    target.clipY1 = std::min(target.clipY1, static_cast<int>(std::ceil(y1)));
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      const SDL_Color c = tris[i].color;
      SoftBlit::FillSmoothTriangle(target, at(tris[i]), at(tris[i + 1]), at(tris[i + 2]), {c.r, c.g, c.b, c.a});
    }
    return true;
  }
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const SDL_Color c = tris[i].color;
    const SDL_Vertex* t = tris.data() + i;
    // A quad's two halves (a b c, c d a) in one colour go together: one pass over its rows.
    if (i + 5 < tris.size() && SamePlace(t[3], t[2]) && SamePlace(t[5], t[0]) && SameColor(t[3].color, c)) {
      SoftBlit::FillQuad(target, at(t[0]), at(t[1]), at(t[2]), at(t[4]), {c.r, c.g, c.b, c.a});
      i += 3;
      continue;
    }
    SoftBlit::FillTriangle(target, at(t[0]), at(t[1]), at(t[2]), {c.r, c.g, c.b, c.a});
  }
  return true;
}

// The texels of the copy at `area` of a texture's (a page may hold many copies).
void OwnTexels(const Texture::Area& area, SoftBlit::Pixels& p) {
  p.data += static_cast<ptrdiff_t>(area.y) * p.pitch + static_cast<ptrdiff_t>(area.x) * 4;
  p.w = area.w, p.h = area.h;
}

// The texels of a copy known to be opaque: inside its rim, and the sides of the rim that are.
void OpaqueTexels(const Texture::Coverage& cov, SoftBlit::Pixels& p) {
  if (!cov.inside) return;
  p.opaqueX0 = cov.left ? 0 : 1, p.opaqueY0 = cov.top ? 0 : 1;
  p.opaqueX1 = cov.right ? p.w : p.w - 1, p.opaqueY1 = cov.bottom ? p.h : p.h - 1;
}

// Draws a picture quad as a texture copy from `area` of `tex` (the picture's copy there),
// clipped to (x0, y0)-(x1, y1). Copies are the renderers' best-trodden path and round to
// whole pixels the same way on every side, so neighbouring slices meet without a seam.
// True when the copy was scaled (not drawn a texel for each pixel).
bool CopyQuad(SDL_Renderer* r, SDL_Texture* tex, const Texture::Area& area, const Texture::Coverage& cov,
              const PictureQuad& q, float x0, float y0, float x1, float y1) {
  const int texW = area.w, texH = area.h;
  SDL_Rect src;
  SDL_FRect dst;
  int flip = 0;
  if (!CopyRects(texW, texH, q, x0, y0, x1, y1, src, dst, flip)) return false;
  // On the software renderer our own copy: SDL's takes a slow path for a tint or a
  // mirror, and blends what is opaque.
  SoftBlit::Target target;
  SoftBlit::Pixels pixels;
  if (SoftBlit::Begin(r, target) && SoftBlit::Source(tex, pixels)) {
    OwnTexels(area, pixels);
    OpaqueTexels(cov, pixels);
    const int px0 = static_cast<int>(dst.x), py0 = static_cast<int>(dst.y);
    const int pw = static_cast<int>(dst.w), ph = static_cast<int>(dst.h);
    // A copy a texel off its own size is so by the rounding of its edges above, the
    // picture rasterised for this size: drawn texel for pixel, not stretched by one.
    auto own = [](int& from, int& n, int want, int limit) {
      if (std::abs(n - want) != 1 || want > limit) return;
      n = want;
      from = std::min(from, limit - want);
    };
    own(src.x, src.w, pw, texW);
    own(src.y, src.h, ph, texH);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(tex, &mode);
    SoftBlit::Copy(target, pixels, src.x, src.y, src.w, src.h, px0, py0, pw, ph, flip & SDL_FLIP_HORIZONTAL,
                   flip & SDL_FLIP_VERTICAL, {q.color.r, q.color.g, q.color.b, q.color.a},
                   mode != SDL_ScaleModeNearest);
    return src.w != pw || src.h != ph;
  }
  const bool scaled = static_cast<float>(src.w) != dst.w || static_cast<float>(src.h) != dst.h;
  src.x += area.x, src.y += area.y;
  SDL_SetTextureColorMod(tex, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(tex, q.color.a);
  SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return scaled;
}

// Fills `rect` in `color` from the white patch at (u, v) of `page`: the rectangle fill's
// pixels, as a draw from the page.
void FillFromWhite(SDL_Renderer* r, SDL_Texture* page, float u, float v, const SDL_Rect& rect, SDL_Color color) {
  const float x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
  const float x1 = static_cast<float>(rect.x + rect.w), y1 = static_cast<float>(rect.y + rect.h);
  const SDL_Vertex corners[4] = {
      {{x0, y0}, color, {u, v}}, {{x1, y0}, color, {u, v}}, {{x1, y1}, color, {u, v}}, {{x0, y1}, color, {u, v}}};
  static const int kOrder[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, page, corners, 4, kOrder, 6);
}

// Fills a plain-colour quad, clipped to (x0, y0)-(x1, y1): every pixel whose centre it
// covers, as its two triangles would, by the renderers' rectangle fill. `gpu`: the
// renderer is not the software one; `white`, when given, the page whose white patch at
// (u, v) it is drawn from.
void FillQuad(SDL_Renderer* r, const PictureQuad& q, float x0, float y0, float x1, float y1, bool gpu,
              SDL_Texture* white = nullptr, float u = 0, float v = 0) {
  float cx0 = std::max(q.x0, x0), cy0 = std::max(q.y0, y0), cx1 = std::min(q.x1, x1), cy1 = std::min(q.y1, y1);
  // Pixel centres at k + 0.5 inside [c0, c1).
  int px0 = static_cast<int>(std::ceil(cx0 - 0.5f)), py0 = static_cast<int>(std::ceil(cy0 - 0.5f));
  int px1 = static_cast<int>(std::ceil(cx1 - 0.5f)), py1 = static_cast<int>(std::ceil(cy1 - 0.5f));
  if (px1 <= px0 || py1 <= py0) return;
  SoftBlit::Target target;
  if (SoftBlit::Begin(r, target)) {
    SoftBlit::Fill(target, px0, py0, px1, py1, {q.color.r, q.color.g, q.color.b, q.color.a});
    return;
  }
  SDL_Rect rect{px0, py0, px1 - px0, py1 - py0};
  if (white) {
    FillFromWhite(r, white, u, v, rect, q.color);
    return;
  }
  // Opaque colour replaces what is there: the same pixels blending gives, found faster
  // where each pixel is paid for. A GPU renderer pays for the change of mode instead (on
  // Mesa's llvmpipe each costs its calling thread some 10-30 microseconds), and blends
  // an opaque colour to exactly that colour.
  const bool replace = q.color.a == 255 && !gpu;
  if (replace) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, q.color.r, q.color.g, q.color.b, q.color.a);
  SDL_RenderFillRect(r, &rect);
  if (replace) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// The affine map of a textured quad, two triangles (a, b, c) and (c, d, a) in one colour
// over an axis-aligned rectangle of the picture however the quad is turned: the picture's
// rectangle and the screen steps along its u and v (per whole picture), through a, b and d
// with c agreeing. Nothing when the quad is not of that kind.
struct QuadMap {
  float umin, umax, vmin, vmax;
  float Xx, Xy, Yx, Yy;
  SDL_FPoint origin;    // a's position
  SDL_FPoint originUv;  // a's texture coordinate

  SDL_FPoint At(float u, float v) const {
    float du = u - originUv.x, dv = v - originUv.y;
    return {origin.x + du * Xx + dv * Yx, origin.y + du * Xy + dv * Yy};
  }

  static std::optional<QuadMap> Of(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d) {
    for (const SDL_Vertex* v : {&b, &c, &d})
      if (!SameColor(v->color, a.color)) return std::nullopt;
    QuadMap m{};
    m.umin = std::min({a.tex_coord.x, b.tex_coord.x, c.tex_coord.x, d.tex_coord.x});
    m.umax = std::max({a.tex_coord.x, b.tex_coord.x, c.tex_coord.x, d.tex_coord.x});
    m.vmin = std::min({a.tex_coord.y, b.tex_coord.y, c.tex_coord.y, d.tex_coord.y});
    m.vmax = std::max({a.tex_coord.y, b.tex_coord.y, c.tex_coord.y, d.tex_coord.y});
    if (m.umin < 0 || m.vmin < 0 || m.umax > 1 || m.vmax > 1 || m.umax <= m.umin || m.vmax <= m.vmin)
      return std::nullopt;
    for (const SDL_Vertex* v : {&a, &b, &c, &d})
      if ((v->tex_coord.x != m.umin && v->tex_coord.x != m.umax) ||
          (v->tex_coord.y != m.vmin && v->tex_coord.y != m.vmax))
        return std::nullopt;
    float du1 = b.tex_coord.x - a.tex_coord.x, dv1 = b.tex_coord.y - a.tex_coord.y;
    float du2 = d.tex_coord.x - a.tex_coord.x, dv2 = d.tex_coord.y - a.tex_coord.y;
    float det = du1 * dv2 - dv1 * du2;
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    float px1 = b.position.x - a.position.x, py1 = b.position.y - a.position.y;
    float px2 = d.position.x - a.position.x, py2 = d.position.y - a.position.y;
    m.Xx = (px1 * dv2 - px2 * dv1) / det, m.Xy = (py1 * dv2 - py2 * dv1) / det;
    m.Yx = (px2 * du1 - px1 * du2) / det, m.Yy = (py2 * du1 - py1 * du2) / det;
    m.origin = a.position;
    m.originUv = a.tex_coord;
    SDL_FPoint cc = m.At(c.tex_coord.x, c.tex_coord.y);
    if (std::fabs(cc.x - c.position.x) > 0.01f || std::fabs(cc.y - c.position.y) > 0.01f) return std::nullopt;
    return m;
  }
};

// Appends the parts of a textured quad, two triangles (a, b, c) and (c, d, a) over an
// axis-aligned rectangle of the picture however the quad is turned, that hold anything:
// the picture's non-clear cells, run by run along each row, as triangles clipped to
// (x0, y0)-(x1, y1). A mostly clear picture turning over the screen (confetti, rays) is
// then drawn only where it has pixels. False when the quad is not of that kind.
bool AppendNonEmptyCells(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d,
                         const Texture::Coverage& cov, int texW, int texH, float x0, float y0, float x1, float y1,
                         std::vector<SDL_Vertex>& out) {
  if (!cov.cells || texW <= 0 || texH <= 0) return false;
  std::optional<QuadMap> map = QuadMap::Of(a, b, c, d);
  if (!map) return false;
  const float umin = map->umin, umax = map->umax, vmin = map->vmin, vmax = map->vmax;
  // Small pictures gain nothing.
  if ((umax - umin) * texW * (vmax - vmin) * texH < 64 * 64) return false;
  auto at = [&](float u, float v) {
    SDL_Vertex p = a;
    p.position = map->At(u, v);
    p.tex_coord = {u, v};
    return p;
  };
  const float k = static_cast<float>(Texture::kCell);
  int cy0 = std::max(0, static_cast<int>(std::floor(vmin * texH / k)));
  int cy1 = std::min(cov.cellsY, static_cast<int>(std::ceil(vmax * texH / k)));
  int cx0 = std::max(0, static_cast<int>(std::floor(umin * texW / k)));
  int cx1 = std::min(cov.cellsX, static_cast<int>(std::ceil(umax * texW / k)));
  for (int cy = cy0; cy < cy1; ++cy) {
    const uint8_t* row = cov.cells + static_cast<size_t>(cy) * cov.cellsX;
    float v0 = std::max(vmin, cy * k / texH), v1 = std::min(vmax, (cy + 1) * k / texH);
    for (int cx = cx0; cx < cx1;) {
      if (!row[cx]) {
        ++cx;
        continue;
      }
      int run = cx;
      while (cx < cx1 && row[cx]) ++cx;
      float u0 = std::max(umin, run * k / texW), u1 = std::min(umax, cx * k / texW);
      // Four triangles around the run's centre: two that make an upright rectangle would
      // be taken by the software renderer for a plain copy, which loses a quarter turn.
      const SDL_Vertex corner[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
      const SDL_Vertex centre = at((u0 + u1) * 0.5f, (v0 + v1) * 0.5f);
      for (int e = 0; e < 4; ++e) {
        const SDL_Vertex tri[3] = {centre, corner[e], corner[(e + 1) % 4]};
        ClipTriangle(tri, x0, y0, x1, y1, out);
      }
    }
  }
  return true;
}

// Draws a quad under its affine map with our own loop, clipped to (x0, y0)-(x1, y1): each
// pixel whose centre lies inside takes the texel under it, as the triangles would, turned,
// mirrored or skewed alike. False when the renderer's pixels cannot be reached.
bool CopyMappedQuad(SDL_Renderer* r, SDL_Texture* tex, const Texture::Area& area, const Texture::Coverage& cov,
                    const QuadMap& q, SDL_Color col, bool tinted, float x0, float y0, float x1, float y1) {
  const int texW = area.w, texH = area.h;
  SoftBlit::Target target;
  SoftBlit::Pixels pixels;
  if (!SoftBlit::Begin(r, target) || !SoftBlit::Source(tex, pixels)) return false;
  OwnTexels(area, pixels);
  auto corner = [&](float u, float v) {
    SDL_FPoint p = q.At(u, v);
    return SoftBlit::Point{p.x, p.y};
  };
  auto texel = [&](float u, float v) {
    return SoftBlit::Point{static_cast<double>(u) * texW, static_cast<double>(v) * texH};
  };
  SoftBlit::Mapping m;
  if (!SoftBlit::MapParallelogram(corner(q.umin, q.vmin), corner(q.umax, q.vmin), corner(q.umin, q.vmax),
                                  texel(q.umin, q.vmin), texel(q.umax, q.vmin), texel(q.umin, q.vmax), m))
    return false;
  static_assert(Texture::kCell == 1 << 5, "cells are 32 texels square");
  m.cells = cov.cells, m.cellsX = cov.cellsX, m.cellsY = cov.cellsY, m.cellShift = 5;
  // Pixels whose centres lie inside the clip.
  target.clipX0 = std::max(target.clipX0, static_cast<int>(std::ceil(x0 - 0.5f)));
  target.clipY0 = std::max(target.clipY0, static_cast<int>(std::ceil(y0 - 0.5f)));
  target.clipX1 = std::min(target.clipX1, static_cast<int>(std::ceil(x1 - 0.5f)));
  target.clipY1 = std::min(target.clipY1, static_cast<int>(std::ceil(y1 - 0.5f)));
  if (tinted) col.r = col.g = col.b = 255;  // the copy has it
  SoftBlit::CopyMapped(target, pixels, m, {col.r, col.g, col.b, col.a});
  return true;
}

// Draws a textured quad, two triangles (a, b, c) and (c, d, a) over an axis-aligned
// rectangle of the picture, as one turned copy clipped to (x0, y0)-(x1, y1) when it is
// that rectangle turned and scaled without skew: the software renderer turns a whole
// picture faster than it fills even its non-clear cells as triangles, and without the
// seams those cells can leave. False when the quad is not of that kind.
bool CopyTurnedQuad(SDL_Renderer* r, SDL_Texture* tex, const Texture::Area& area, const Texture::Coverage& cov,
                    const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d, bool tinted,
                    float x0, float y0, float x1, float y1) {
  const int texW = area.w, texH = area.h;
  if (texW <= 0 || texH <= 0) return false;
  std::optional<QuadMap> map = QuadMap::Of(a, b, c, d);
  if (!map) return false;
  if (CopyMappedQuad(r, tex, area, cov, *map, a.color, tinted, x0, y0, x1, y1)) return true;
  const float umin = map->umin, umax = map->umax, vmin = map->vmin, vmax = map->vmax;
  const float Xx = map->Xx, Xy = map->Xy, Yx = map->Yx, Yy = map->Yy;
  auto at = [&](float u, float v) { return map->At(u, v); };
  float w = std::hypot(Xx, Xy) * (umax - umin), h = std::hypot(Yx, Yy) * (vmax - vmin);
  if (w < 1 || h < 1) return false;
  // No skew: the two steps are at right angles.
  float cross = Xx * Yy - Xy * Yx, dot = Xx * Yx + Xy * Yy;
  if (std::fabs(dot) > 1e-3f * std::fabs(cross)) return false;
  // The copy's rectangle in whole pixels (the software renderer keeps whole pixels),
  // turned about the quad's centre.
  SDL_FPoint mid = at((umin + umax) * 0.5f, (vmin + vmax) * 0.5f);
  int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
  float left = std::round(mid.x - iw * 0.5f), top = std::round(mid.y - ih * 0.5f);
  SDL_FRect dst{left, top, static_cast<float>(iw), static_cast<float>(ih)};
  SDL_FPoint centre{mid.x - left, mid.y - top};
  SDL_Rect src;
  src.x = std::clamp(static_cast<int>(std::lround(umin * texW)), 0, texW - 1);
  src.y = std::clamp(static_cast<int>(std::lround(vmin * texH)), 0, texH - 1);
  src.w = std::clamp(static_cast<int>(std::lround(umax * texW)) - src.x, 1, texW - src.x);
  src.h = std::clamp(static_cast<int>(std::lround(vmax * texH)) - src.y, 1, texH - src.y);
  src.x += area.x, src.y += area.y;
  // With y down a positive cross keeps the picture's rows in order; else it is mirrored.
  int flip = cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  double angle = std::atan2(static_cast<double>(Xy), static_cast<double>(Xx)) * 180.0 / M_PI;
  // Clipped as the triangles are: the pixels whose centres lie inside.
  bool inside = true;
  for (const SDL_Vertex* v : {&a, &b, &c, &d})
    inside = inside && v->position.x >= x0 && v->position.x <= x1 && v->position.y >= y0 && v->position.y <= y1;
  if (!inside) {
    int cx0 = static_cast<int>(std::ceil(x0 - 0.5f)), cy0 = static_cast<int>(std::ceil(y0 - 0.5f));
    int cx1 = static_cast<int>(std::ceil(x1 - 0.5f)), cy1 = static_cast<int>(std::ceil(y1 - 0.5f));
    if (!ClipWithinArea(r, SDL_Rect{cx0, cy0, cx1 - cx0, cy1 - cy0})) return true;  // nothing of it shows
  }
  SDL_Color col = a.color;
  if (tinted) col.r = col.g = col.b = 255;  // the copy has it
  SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(tex, col.a);
  // Nearest texels, as the triangles sample them: the smoothed turn costs three times as
  // much. Flushed before the picture's own mode comes back, in case the renderer batches.
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(tex, &mode);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  SDL_RenderCopyExF(r, tex, &src, &dst, angle, &centre, static_cast<SDL_RendererFlip>(flip));
  SDL_RenderFlush(r);
  SDL_SetTextureScaleMode(tex, mode);
  if (!inside) ClipToArea(r);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}

// The size `g`'s picture `tex` is drawn at, in pixels per unit of its width and height:
// a picture stretched to another shape than its own is rasterised at that shape, and a
// sliced one at its own (its borders keep their size).
Vec2 TextureScale(const Graphic* g, const Texture& tex, const Canvas* canvas, const Node* n) {
  Vec3 ls = n->LossyScale();
  const float k = canvas->ScaleFactor();
  const float s = k * std::max(std::fabs(ls.x), std::fabs(ls.y));
  const Kind& kind = KindOf(*g);
  const Vec2 t = tex.Size();
  if (auto* img = kind.image ? static_cast<const Image*>(g) : nullptr; img && img->type != Image::Type::Sliced) {
    Vec2 r = n->RectSize();
    if (t.x > 0 && t.y > 0) {
      if (img->preserveAspect) {
        const float fit = std::min(r.x / t.x, r.y / t.y);
        return {k * std::fabs(ls.x) * fit, k * std::fabs(ls.y) * fit};
      }
      return {k * std::fabs(ls.x) * r.x / t.x, k * std::fabs(ls.y) * r.y / t.y};
    }
  } else if (auto* raw = kind.rawImage ? static_cast<const RawImage*>(g) : nullptr) {
    Vec2 r = n->RectSize();
    auto uv = raw->uvRect();
    if (t.x > 0 && t.y > 0 && uv.width > 0 && uv.height > 0)
      return {k * std::fabs(ls.x) * r.x / (t.x * uv.width), k * std::fabs(ls.y) * r.y / (t.y * uv.height)};
  }
  return {s, s};
}
}  // namespace

void Renderer::SetClearColor(float r, float g, float b) { g_clear = Color(r, g, b); }

std::vector<Canvas*> Renderer::Canvases() {
  std::vector<Canvas*> canvases;
  for (auto& root : Scene::Get().Roots()) CollectCanvases(root.get(), canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

void Renderer::Walk(const std::function<void(const Visit&)>& visit) {
  WalkPath path;
  auto each = [&](const Visit& v, const WalkPath&) { visit(v); };
  WalkCanvases(Canvases(), path, each);
}

namespace {
// A graphic ready to draw: its vertices in SDL coordinates, its clip rectangle and, for
// one that paints a rectangle fully opaque, that rectangle in whole pixels.
struct Prepared {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  size_t first = 0, count = 0;               // its vertices in the frame's vertex list
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;      // clip rectangle, SDL coordinates
  float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;  // bounds of what it draws, within the clip
  PixelRect touches;                         // the pixels it may change: the bounds and a rim for rounding
  SDL_Texture* tex = nullptr;
  std::shared_ptr<Texture> picture;  // the graphic's, if any
  Vec2 scale{1, 1};                  // the size it is drawn at, across and down
  bool single = false;               // one picture quad (`quad`)
  bool candidate = false;            // one rectangle of full colour alpha: it covers if its picture is opaque
  bool known = false;                // whether it covers is worked out (only when asked: that rasterises)
  bool covers = false;               // paints every pixel of [cx0, cx1) x [cy0, cy1) opaque
  PictureQuad quad;
  int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  Texture::Coverage coverage;  // of its picture's copy, once fetched
  Texture::Area area;          // and where that copy is in `tex`
  bool fetched = false;        // its copy was chosen before drawing (for a kept frame)
  bool tinted = false;         // and it has the colour in it
  bool snapped = false;        // drawn under a PixelSnap root
  int offset[2] = {};          // whose origin lands on this pixel
  bool cut = false;            // it reaches past its clip
};

// Screen positions of a graphic's vertices under a PixelSnap root: the root's origin on
// whole pixels, plus each vertex relative to it through the same products every frame in
// which only the root moved (its translation takes no part in them), rounded to 1/256
// pixel so that the sum is exact. Moved by whole pixels, the vertices move exactly.
// The matrices come from the drawing walk's path down (`rootAt`: the root's depth on it,
// `rootWorld`: its world matrix), multiplied in the order the nodes' own matrices would
// be, to the same bits.
struct Snapping {
  Mat4 local;    // graphic-local to the root's world axes, without the root's translation
  float scale;   // world to screen
  float ox, oy;  // the root's origin, SDL pixels
  Snapping(const Mat4& rootWorld, const WalkPath& down, size_t rootAt, const Canvas* canvas, Vec2 screen) {
    Mat4 chain;
    for (size_t i = down.local.size(); i-- > rootAt + 1;) chain = down.local[i] * chain;
    Mat4 axes = rootWorld;
    Vec2 origin = canvas->WorldToScreen(axes.Translation().xy());
    axes.m[12] = axes.m[13] = axes.m[14] = 0;
    local = axes * chain;
    scale = canvas->ScaleFactor();
    ox = std::round(origin.x), oy = std::round(screen.y - origin.y);
  }
  SDL_FPoint At(Vec3 p) const {
    Vec3 w = local.MultiplyPoint(p);
    auto quantize = [](float v) { return std::round(v * 256) / 256; };
    return {ox + quantize(w.x * scale), oy - quantize(w.y * scale)};
  }
};

// The colour of a picture quad as a tint (0xRRGGBB).
uint32_t TintOf(const Prepared& p) {
  return static_cast<uint32_t>(p.quad.color.r) << 16 | static_cast<uint32_t>(p.quad.color.g) << 8 | p.quad.color.b;
}

// Whether drawing `p` (its copy fetched) in part gives the whole drawing's pixels there.
// Our own copies (SoftBlit) pick each pixel's texel from the whole copy's rectangle, so
// clipping changes nothing; SDL scales an upright copy from only its part inside the clip
// (see CopyClipsExactly). A mesh counts when drawing takes it all as copies, upright or
// turned: other triangles may hold pairs SDL takes for an upright copy of its own.
// `ownLoops`: our own loops reach the renderer's pixels this frame.
bool ClipsExactly(bool ownLoops, const Prepared& p, const SDL_Vertex* v, const std::vector<int>& idx) {
  const int texW = p.area.w, texH = p.area.h;
  if (!p.tex || texW <= 0 || texH <= 0) return false;
  SoftBlit::Pixels pixels;
  const bool ours = ownLoops && SoftBlit::Source(p.tex, pixels);
  if (p.single) return ours || CopyClipsExactly(texW, texH, p.quad, p.x0, p.y0, p.x1, p.y1);
  if (!ours) return false;
  for (size_t i = 0; i + 2 < idx.size();) {
    if (i + 5 < idx.size()) {
      const SDL_Vertex pair[6] = {v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], v[idx[i + 3]], v[idx[i + 4]], v[idx[i + 5]]};
      PictureQuad q;
      if (AsPictureQuad(pair, q)) {
        i += 6;
        continue;
      }
      if (idx[i + 3] == idx[i + 2] && idx[i + 5] == idx[i] &&
          QuadMap::Of(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], v[idx[i + 4]])) {
        i += 6;
        continue;
      }
    }
    if (i + 11 < idx.size() && idx[i] == idx[i + 3] && idx[i] == idx[i + 6] && idx[i] == idx[i + 9] &&
        idx[i + 2] == idx[i + 4] && idx[i + 5] == idx[i + 7] && idx[i + 8] == idx[i + 10] &&
        idx[i + 11] == idx[i + 1] && QuadMap::Of(v[idx[i + 1]], v[idx[i + 2]], v[idx[i + 5]], v[idx[i + 8]])) {
      i += 12;
      continue;
    }
    return false;
  }
  return true;
}

// Works out whether `p` covers its rectangle, fetching its picture's copy to see.
bool Covers(SDL_Renderer* r, Prepared& p) {
  if (!p.candidate) return false;
  if (p.known) return p.covers;
  p.known = true;
  const PictureQuad& q = p.quad;
  // A plain colour fills its rectangle's pixel centres; a picture is copied to whole
  // pixels, leaving out a texel and a pixel at each side whose rim is partly clear.
  float left = 0.5f, top = 0.5f, right = 0.5f, bottom = 0.5f;
  if (p.picture) {
    p.tex = p.picture->Get(r, p.scale, &p.coverage, nullptr, &p.area);
    const Texture::Coverage& o = p.coverage;
    const int texW = p.area.w, texH = p.area.h;
    if (!p.tex || texW <= 0 || texH <= 0 || !o.inside) return false;
    float rimX = 1 + (q.x1 - q.x0) / (std::fabs(q.u1 - q.u0) * texW);
    float rimY = 1 + (q.y1 - q.y0) / (std::fabs(q.v1 - q.v0) * texH);
    if (!std::isfinite(rimX) || !std::isfinite(rimY)) return false;
    // Which rim lands on which side follows the texture coordinates (a picture may be flipped).
    bool flipX = q.u1 < q.u0, flipY = q.v1 < q.v0;
    if (!(flipX ? o.right : o.left)) left = rimX;
    if (!(flipX ? o.left : o.right)) right = rimX;
    if (!(flipY ? o.bottom : o.top)) top = rimY;
    if (!(flipY ? o.top : o.bottom)) bottom = rimY;
  }
  // A copy clipped at the clip rectangle rounds its edges to whole pixels.
  p.cx0 = std::max(static_cast<int>(std::ceil(q.x0 + left - 0.5f)), static_cast<int>(std::lround(p.x0)));
  p.cy0 = std::max(static_cast<int>(std::ceil(q.y0 + top - 0.5f)), static_cast<int>(std::lround(p.y0)));
  p.cx1 = std::min(static_cast<int>(std::floor(q.x1 - right + 0.5f)), static_cast<int>(std::lround(p.x1)));
  p.cy1 = std::min(static_cast<int>(std::floor(q.y1 - bottom + 0.5f)), static_cast<int>(std::lround(p.y1)));
  p.covers = p.cx1 > p.cx0 && p.cy1 > p.cy0;
  return p.covers;
}

Renderer::FrameStats g_stats;
uint64_t g_cutFrames = 0;

// Whether a picture quad's copy (fetched) is drawn a texel for each pixel, up to the one
// texel its edges' rounding may take.
bool CopiedTexelForPixel(const Prepared& p) {
  const float w = std::fabs(p.quad.u1 - p.quad.u0) * static_cast<float>(p.area.w);
  const float h = std::fabs(p.quad.v1 - p.quad.v0) * static_cast<float>(p.area.h);
  return std::fabs((p.quad.x1 - p.quad.x0) - w) <= 1 && std::fabs((p.quad.y1 - p.quad.y0) - h) <= 1;
}

// Draws that follow one another with the same texture go to a GPU renderer as one call,
// and each change of texture costs its calling thread more than a dozen draws that keep
// one (some 15 microseconds on Mesa's GL, where a whole floor frame takes some 250). So
// `order` (item indices, in drawing order) is regrouped: an item moves back to join the
// latest group of its texture when nothing it would jump over touches its pixels, which
// leaves every pixel as it was.
struct Group {
  SDL_Texture* tex;
  std::vector<size_t> items;
};

// With `white` (plain colours are drawn from a page's white patch), a plain item joins any
// group of a page with one, and a group of plain items takes the first such page that joins.
void GroupByTexture(SDL_Renderer* r, std::vector<Prepared>& items, std::vector<size_t>& order,
                    std::vector<Group>& groups, bool white) {
  size_t used = 0;  // groups in use (their vectors are kept between frames)
  auto hasWhite = [](SDL_Texture* t) {
    float u, v;
    return t && Texture::WhiteOn(t, u, v);
  };
  for (size_t it : order) {
    Prepared& p = items[it];
    if (!p.tex && p.picture) p.tex = p.picture->Get(r, p.scale, nullptr, nullptr, &p.area);
    const bool fromWhite = white && (p.tex ? hasWhite(p.tex) : true);
    size_t into = used;
    for (size_t k = used; k-- > 0;) {
      SDL_Texture* t = groups[k].tex;
      if (t == p.tex || (fromWhite && (!t || !p.tex) && (t ? hasWhite(t) : true))) {
        into = k;
        if (!t) groups[k].tex = p.tex;
        break;
      }
      bool touches = false;
      for (size_t j : groups[k].items)
        if (items[j].touches.Meets(p.touches)) {
          touches = true;
          break;
        }
      if (touches) break;
    }
    if (into == used) {
      if (groups.size() == used) groups.emplace_back();
      groups[used].tex = p.tex;
      groups[used].items.clear();
      ++used;
    }
    groups[into].items.push_back(it);
  }
  order.clear();
  for (size_t k = 0; k < used; ++k) order.insert(order.end(), groups[k].items.begin(), groups[k].items.end());
}

struct FrameLists {
  std::vector<Prepared> items;
  std::vector<SDL_Vertex> verts, quad, clipped, split, relative;
  std::vector<KeptFrame::Item> looks;
  std::vector<size_t> order;
  std::vector<Group> groups;
  std::vector<SDL_Texture*> nextWhite;
  WalkPath path;
};

uint64_t Mix(uint64_t h, uint64_t word) {
  h ^= word * 0x9E3779B97F4A7C15ull;
  return (h << 31 | h >> 33) * 0xBF58476D1CE4E5B9ull;
}

uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* b = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, b + i, 8);
    h = Mix(h, w);
  }
  uint64_t tail = 0;
  std::memcpy(&tail, b + i, size - i);
  h = Mix(h, tail ^ size);
  h ^= h >> 31;
  return h * 0x94D049BB133111EBull;
}

// Whatever decides every pixel beside the items: when it changes, everything is damaged.
// Debug drawers draw over everything every frame, so a frame with them is never kept.
uint64_t FrameLook() {
  static uint64_t drawerFrames = 0;
  uint64_t h = Mix(0, (uint64_t{g_clear.R8()} << 16) | (uint64_t{g_clear.G8()} << 8) | g_clear.B8());
  h = Mix(h, Font::AtlasGeneration());
  if (!IRenderObject::All().empty()) h = Mix(h, ++drawerFrames);
  return h;
}
}  // namespace

const Renderer::FrameStats& Renderer::LastFrame() { return g_stats; }

void Renderer::DrawFrame(SDL_Renderer* r, Vec2 screen, KeptFrame* kept) {
  SDL_RenderSetClipRect(r, nullptr);
  // Geometry without a texture blends by the draw mode: transparency must count.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  static FrameLists lists;  // kept between frames, so a frame allocates nothing new
  SDL_RendererInfo info{};
  const bool soft = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  std::vector<Prepared>& items = lists.items;
  std::vector<SDL_Vertex>& verts = lists.verts;
  // Pass 1: every shown graphic's vertices, and which of them paint a rectangle opaque.
  // A text laid out in this pass may grow or restart the glyph atlas, which moves the
  // texture coordinates of every text gathered before it: then the pass runs again, the
  // glyphs now in place (rarely more than once; bounded all the same).
  const std::vector<Canvas*> canvases = Canvases();
  WalkPath& path = lists.path;
  Texture::BeginShown();
  for (int pass = 0; pass < 4; ++pass) {
    uint32_t atlasGeneration = Font::AtlasGeneration();
    items.clear();
    verts.clear();
    // The PixelSnap root last met, its depth and world matrix: the same for every graphic
    // under it.
    const Node* snapRoot = nullptr;
    size_t snapAt = 0;
    Mat4 snapWorld;
    auto each = [&](const Visit& v, const WalkPath& down) {
      Graphic* g = v.graphic;
      // Listed even when nothing of it shows now (faded out, off the screen): its node
      // is shown, so it may show again in any frame.
      std::shared_ptr<Texture> picture = g->MainTexture();
      if (picture) picture->MarkShown();
      const VertexHelper& mesh = g->Mesh();
      if (mesh.Indices().empty()) return;
      Prepared p;
      p.graphic = g, p.canvas = v.canvas, p.first = verts.size(), p.count = mesh.Vertices().size();
      p.x0 = 0, p.y0 = 0, p.x1 = screen.x, p.y1 = screen.y;
      p.bx0 = p.by0 = 1e9f, p.bx1 = p.by1 = -1e9f;
      if (v.clipped) {
        p.x0 = std::max(p.x0, v.clipMin.x);
        p.x1 = std::min(p.x1, v.clipMax.x);
        p.y0 = std::max(p.y0, screen.y - v.clipMax.y);
        p.y1 = std::min(p.y1, screen.y - v.clipMin.y);
        if (p.x1 <= p.x0 || p.y1 <= p.y0) return;
      }
      Node* n = g->GetNode();
      // Canvas::WorldToScreen, its terms taken out of the loop.
      const Vec2 half = v.canvas->Size() * 0.5f;
      const float k = v.canvas->ScaleFactor();
      std::optional<Snapping> snap;
      // Only the software renderer's kept screen moves pixels; elsewhere the map is drawn
      // where it is.
      if (v.snap && soft) {
        if (v.snap != snapRoot) {
          snapRoot = v.snap;
          snapAt = 0;
          for (const Node* q = snapRoot->Parent(); q; q = q->Parent()) ++snapAt;
          snapWorld = down.WorldAt(snapAt);
        }
        snap.emplace(snapWorld, down, snapAt, v.canvas, screen);
        p.snapped = true;
        p.offset[0] = static_cast<int>(snap->ox), p.offset[1] = static_cast<int>(snap->oy);
      }
      Mat4 world;
      if (!snap) world = down.World();
      const float* m = world.m;
      bool seen = false;  // any vertex not fully transparent
      for (const UIVertex& u : mesh.Vertices()) {
        SDL_FPoint at;
        if (snap) {
          at = snap->At(u.position);
        } else {
          const Vec3 q = u.position;
          const Vec2 w{m[0] * q.x + m[4] * q.y + m[8] * q.z + m[12], m[1] * q.x + m[5] * q.y + m[9] * q.z + m[13]};
          const Vec2 s = (w + half) * k;
          at = {s.x, screen.y - s.y};
        }
        Color c = u.color;
        c.a *= v.alpha;
        verts.push_back({at, {c.R8(), c.G8(), c.B8(), c.A8()}, {u.uv.x, u.uv.y}});
        seen = seen || verts.back().color.a > 0;
        p.bx0 = std::min(p.bx0, at.x), p.bx1 = std::max(p.bx1, at.x);
        p.by0 = std::min(p.by0, at.y), p.by1 = std::max(p.by1, at.y);
      }
      // Entirely transparent (faded out, yet shown): blending it changes no pixel.
      if (!seen) {
        verts.resize(p.first);
        return;
      }
      p.cut = p.bx0 < p.x0 || p.by0 < p.y0 || p.bx1 > p.x1 || p.by1 > p.y1;
      p.bx0 = std::max(p.bx0, p.x0), p.bx1 = std::min(p.bx1, p.x1);
      p.by0 = std::max(p.by0, p.y0), p.by1 = std::min(p.by1, p.y1);
      if (p.bx1 <= p.bx0 || p.by1 <= p.by0) return;
      // Copies round their edges to whole pixels and a turned one its corners: two pixels
      // of rim hold whatever that moves.
      p.touches = {static_cast<int>(std::floor(p.bx0)) - 2, static_cast<int>(std::floor(p.by0)) - 2,
                   static_cast<int>(std::ceil(p.bx1)) + 2, static_cast<int>(std::ceil(p.by1)) + 2};
      const std::vector<int>& idx = mesh.Indices();
      if (idx.size() == 6) {
        const SDL_Vertex* at = verts.data() + p.first;
        const SDL_Vertex pair[6] = {at[idx[0]], at[idx[1]], at[idx[2]], at[idx[3]], at[idx[4]], at[idx[5]]};
        p.single = AsPictureQuad(pair, p.quad);
        p.candidate = p.single && p.quad.color.a == 255;
      }
      p.picture = std::move(picture);
      if (p.picture) p.scale = TextureScale(g, *p.picture, v.canvas, n);
      items.push_back(std::move(p));
    };
    WalkCanvases(canvases, path, each);
    if (Font::AtlasGeneration() == atlasGeneration) break;
  }
  Texture::EndShown();

  g_stats = {};
  g_stats.graphics = items.size();
  // What a later opaque rectangle covers entirely is not drawn, nor is the background
  // under one that covers the whole screen. A plain colour (and the background) that is
  // covered but for a band is drawn in that band only. The latest covers are asked first:
  // what covers a cover covers all it covers, and nothing drawn over is rasterised.
  const int sw = static_cast<int>(std::ceil(screen.x)), sh = static_cast<int>(std::ceil(screen.y));
  // Shrinks [x0, x1) x [y0, y1) by the covers drawn after item `after` (or after none,
  // with items.size()); false when nothing of it is left. `exact` only tells whether it
  // is covered entirely, leaving the rectangle as it is.
  auto uncovered = [&](size_t after, bool exact, int& x0, int& y0, int& x1, int& y1) {
    bool moved = true;
    while (moved) {
      moved = false;
      for (size_t k = items.size(); k-- > 0 && (after == items.size() || k > after);) {
        Prepared& o = items[k];
        const PictureQuad& q = o.quad;
        bool spansX = q.x0 <= x0 && q.x1 >= x1, spansY = q.y0 <= y0 && q.y1 >= y1;
        if (!o.candidate || !(exact ? spansX && spansY : spansX || spansY)) continue;
        if (!Covers(r, o)) continue;
        bool coversX = o.cx0 <= x0 && o.cx1 >= x1, coversY = o.cy0 <= y0 && o.cy1 >= y1;
        if (coversX && coversY) return false;
        if (exact) continue;
        if (coversX && o.cy0 <= y0 && o.cy1 > y0)
          y0 = o.cy1, moved = true;
        else if (coversX && o.cy1 >= y1 && o.cy0 < y1)
          y1 = o.cy0, moved = true;
        else if (coversY && o.cx0 <= x0 && o.cx1 > x0)
          x0 = o.cx1, moved = true;
        else if (coversY && o.cx1 >= x1 && o.cx0 < x1)
          x1 = o.cx0, moved = true;
      }
    }
    return true;
  };
  const bool software = soft;
  const bool pages = Texture::SharesPages(r);
  // A GPU renderer pays for every change between textured and plain draws: plain colours
  // come from a page's white patch there.
  const bool whiteDraws = pages && !software;

  // A kept frame redraws only what changed since the last one.
  KeptFrame::Plan plan;
  if (kept && !kept->SkipsPlan(r, software)) {
    std::vector<KeptFrame::Item>& looks = lists.looks;
    looks.clear();
    SoftBlit::Target target;
    const bool ownLoops = software && SoftBlit::Begin(r, target);
    for (size_t i = 0; i < items.size(); ++i) {
      Prepared& p = items[i];
      KeptFrame::Item k;
      Graphic* g = p.graphic;
      k.graphic = g;
      k.shape = HashBytes(0, verts.data() + p.first, p.count * sizeof(SDL_Vertex));
      const std::vector<int>& idx = g->Mesh().Indices();
      k.shape = HashBytes(k.shape, idx.data(), idx.size() * sizeof(int));
      int x0 = static_cast<int>(std::floor(p.bx0)), y0 = static_cast<int>(std::floor(p.by0));
      int x1 = static_cast<int>(std::ceil(p.bx1)), y1 = static_cast<int>(std::ceil(p.by1));
      if (const auto& t = p.picture) {
        k.picture = t->ContentId();
        k.scale = p.scale;
        // Which copy it is drawn with is part of its look (a copy with the colour in it
        // may round otherwise): chosen here, as drawing would, unless it is covered.
        if (uncovered(i, true, x0, y0, x1, y1)) {
          uint32_t tint = TintOf(p);
          p.tex = t->Get(r, k.scale, &p.coverage, p.single && software ? &tint : nullptr, &p.area);
          p.fetched = true;
          p.tinted = p.single && software && tint == 0xFFFFFFFF;
          k.copy = p.tex;
          k.place[0] = p.area.x, k.place[1] = p.area.y, k.place[2] = p.area.w, k.place[3] = p.area.h;
          k.tinted = p.tinted;
          k.whole = software && !ClipsExactly(ownLoops, p, verts.data() + p.first, idx);
        }
      }
      k.clip[0] = p.x0, k.clip[1] = p.y0, k.clip[2] = p.x1, k.clip[3] = p.y1;
      k.bounds = p.touches;
      // Under a PixelSnap root and clipped by nothing but the screen, an item that only
      // moved with the root shows the same pixels moved. Its shape is then told by its
      // vertices relative to the root's origin and, for a plain colour, the band of it
      // drawing cuts out (see below).
      if (p.snapped && p.x0 <= 0 && p.y0 <= 0 && p.x1 >= screen.x && p.y1 >= screen.y) {
        k.moves = true;
        k.offset[0] = p.offset[0], k.offset[1] = p.offset[1];
        std::vector<SDL_Vertex>& rel = lists.relative;
        rel.assign(verts.begin() + static_cast<ptrdiff_t>(p.first),
                   verts.begin() + static_cast<ptrdiff_t>(p.first + p.count));
        for (SDL_Vertex& c : rel)
          c.position.x -= static_cast<float>(p.offset[0]), c.position.y -= static_cast<float>(p.offset[1]);
        k.form = HashBytes(0, rel.data(), rel.size() * sizeof(SDL_Vertex));
        k.form = HashBytes(k.form, idx.data(), idx.size() * sizeof(int));
        // Cut at the screen's edge, only a picture copied texel for pixel keeps its pixels
        // as it moves: a scaled copy picks its texels, and a cut triangle its corners, from
        // where the edge cuts it. Anything else cut there is drawn again every frame.
        if (p.cut && !(p.single && p.fetched && CopiedTexelForPixel(p))) k.form = Mix(k.form, ++g_cutFrames);
      }
      // What of it shows: all but what later opaque pictures cover, as far as one
      // rectangle tells.
      const PixelRect own{x0, y0, x1, y1};
      if (uncovered(i, false, x0, y0, x1, y1)) {
        k.shows = p.touches.Intersect({x0, y0, x1, y1});
        // Cut to a band, a plain colour's triangles are cut there too (at its own bounds
        // the cut leaves them as they are).
        if (k.moves && !p.picture && !(k.shows == p.touches.Intersect(own))) {
          const int band[4] = {x0 - p.offset[0], y0 - p.offset[1], x1 - p.offset[0], y1 - p.offset[1]};
          k.form = HashBytes(k.form, band, sizeof band);
        }
      }
      looks.push_back(k);
    }
    plan = kept->Begin(r, software, sw, sh, FrameLook(), KeptFrame::WholeShare(software), looks);
    g_stats.kept = kept->IntoKept();
    g_stats.damaged = kept->DamagedShare();
    g_stats.moved = kept->MovedX() != 0 || kept->MovedY() != 0;
  }

  // Draws the frame, or (`area`) the part of it in one damaged rectangle: the background
  // and every item that reaches in, clipped to it. Clipping changes no pixel a copy or a
  // triangle puts inside (what it would change lies in the damage whole), so the part is
  // the whole frame's there, to the bit.
  std::vector<SDL_Vertex>& clipped = lists.clipped;
  std::vector<SDL_Vertex>& split = lists.split;
  auto draw = [&](const PixelRect* area) {
    if (area) {
      g_area = SDL_Rect{area->x0, area->y0, area->x1 - area->x0, area->y1 - area->y0};
      SDL_RenderSetClipRect(r, &*g_area);
    }
    std::optional<SDL_Rect> bandAt;  // the background left to clear
    {
      int x0 = 0, y0 = 0, x1 = sw, y1 = sh;
      if (area) x0 = area->x0, y0 = area->y0, x1 = area->x1, y1 = area->y1;
      if (uncovered(items.size(), false, x0, y0, x1, y1)) bandAt = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }

    // What is drawn at all, and (where pictures share pages) in what order.
    std::vector<size_t>& order = lists.order;
    order.clear();
    for (size_t it = 0; it < items.size(); ++it) {
      Prepared& p = items[it];
      if (area && !p.touches.Meets(*area)) continue;
      int x0 = static_cast<int>(std::floor(p.bx0)), y0 = static_cast<int>(std::floor(p.by0));
      int x1 = static_cast<int>(std::ceil(p.bx1)), y1 = static_cast<int>(std::ceil(p.by1));
      bool plain = !p.picture;
      // A picture is left out when what is of it in the area is covered; a plain colour
      // is cut to its band as in the whole frame, so its triangles are the same.
      if (area && !plain)
        x0 = std::max(x0, area->x0), y0 = std::max(y0, area->y0), x1 = std::min(x1, area->x1),
        y1 = std::min(y1, area->y1);
      if (!uncovered(it, !plain, x0, y0, x1, y1)) continue;
      if (plain) {
        p.x0 = std::max(p.x0, static_cast<float>(x0)), p.y0 = std::max(p.y0, static_cast<float>(y0));
        p.x1 = std::min(p.x1, static_cast<float>(x1)), p.y1 = std::min(p.y1, static_cast<float>(y1));
      }
      order.push_back(it);
    }
    if (pages) GroupByTexture(r, items, order, lists.groups, whiteDraws);
    // Where plain colours come from a page's white patch: the page drawn before them, else
    // the next one drawn, else any.
    std::vector<SDL_Texture*>& nextWhite = lists.nextWhite;
    nextWhite.assign(order.size() + 1, whiteDraws ? Texture::WhitePage(r) : nullptr);
    for (size_t k = order.size(); whiteDraws && k-- > 0;) {
      SDL_Texture* t = items[order[k]].tex;
      float u, v;
      nextWhite[k] = t && Texture::WhiteOn(t, u, v) ? t : nextWhite[k + 1];
    }

    SDL_Texture* last = nullptr;
    if (bandAt) {
      const SDL_Rect band = *bandAt;
      float u = 0, v = 0;
      SDL_Texture* white = nextWhite[0] && Texture::WhiteOn(nextWhite[0], u, v) ? nextWhite[0] : nullptr;
      const SDL_Color clear{g_clear.R8(), g_clear.G8(), g_clear.B8(), 255};
      if (white) {
        FillFromWhite(r, white, u, v, band, clear);
        last = white;
      } else {
        // Opaque: on a GPU renderer blended rather than switching modes (see FillQuad).
        if (software) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(r, &band);
        if (software) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      }
      g_stats.cleared = true;
    }

    // Pass 2: pictures go as copies; anything turned, bent or shaded goes as triangles.
    for (size_t at = 0; at < order.size(); ++at) {
      Prepared& p = items[order[at]];
      ++g_stats.drawn;
      Graphic* g = p.graphic;
      // A picture drawn in one steady colour on the software renderer gets a copy with the
      // colour in it: its colour modulation takes the renderer's slow path. Fetched again
      // here: a cell map stays valid only until the picture's next fetch.
      // Chosen already, the copy is fetched again without counting another draw.
      uint32_t tint = p.single && software ? TintOf(p) : 0xFFFFFFFF;
      bool askTint = p.single && software && (!p.fetched || p.tinted);
      if (p.picture) p.tex = p.picture->Get(r, p.scale, &p.coverage, askTint ? &tint : nullptr, &p.area);
      const bool tinted = p.single && software && tint == 0xFFFFFFFF;
      SDL_Texture* tex = p.tex;
      // Texels count within the picture's copy; a copy on a shared page is moved to its
      // place there as it goes to the renderer.
      const int texW = p.area.w, texH = p.area.h;
      int pageW = 0, pageH = 0;
      if (tex && (texW <= 0 || texH <= 0 || SDL_QueryTexture(tex, nullptr, nullptr, &pageW, &pageH) != 0))
        tex = nullptr;
      const bool paged = tex && (pageW != texW || pageH != texH);
      SDL_Texture* white = nullptr;
      float whiteU = 0, whiteV = 0;
      if (!tex && whiteDraws) {
        white = last && Texture::WhiteOn(last, whiteU, whiteV) ? last : nextWhite[at];
        if (white && !Texture::WhiteOn(white, whiteU, whiteV)) white = nullptr;
      }
      SDL_Texture* drawnFrom = tex ? tex : white;
      if (g_stats.drawn == 1 || drawnFrom != last) ++g_stats.textures;
      last = drawnFrom;
      const SDL_Vertex* v = verts.data() + p.first;
      // Smoothed shapes on the software renderer are cut to the pixels in the fill itself.
      const bool smooth = software && !tex && g->SmoothEdges();
      const bool feathered = !software && !tex && g->SmoothEdges();
      clipped.clear();
      auto flush = [&] {
        if (clipped.empty()) return;
        if (tex) {
          split.clear();
          for (size_t i = 0; i + 2 < clipped.size(); i += 3)
            AppendWithinTexelBudget(clipped[i], clipped[i + 1], clipped[i + 2],
                                    static_cast<float>(paged ? pageW : texW), static_cast<float>(paged ? pageH : texH),
                                    split);
          clipped.swap(split);
          if (paged)
            for (SDL_Vertex& c : clipped) {
              c.tex_coord.x = (static_cast<float>(p.area.x) + c.tex_coord.x * static_cast<float>(texW)) / pageW;
              c.tex_coord.y = (static_cast<float>(p.area.y) + c.tex_coord.y * static_cast<float>(texH)) / pageH;
            }
        }
        g_stats.triangles += clipped.size() / 3;
        if (!tex && FillTriangles(r, clipped, smooth, p.x0, p.y0, p.x1, p.y1)) {
          clipped.clear();
          return;
        }
        if (white)
          for (SDL_Vertex& c : clipped) c.tex_coord = {whiteU, whiteV};
        SDL_RenderGeometry(r, tex ? tex : white, clipped.data(), static_cast<int>(clipped.size()), nullptr, 0);
        clipped.clear();
      };
      const std::vector<int>& idx = g->Mesh().Indices();
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Drawing in one damaged rectangle, a plain triangle wholly outside it changes no
        // pixel there, however it would be drawn: one of many (a long trail) costs nothing.
        if (area && !tex) {
          const SDL_Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
          if (std::max({a.position.x, b.position.x, c.position.x}) < static_cast<float>(area->x0) ||
              std::min({a.position.x, b.position.x, c.position.x}) > static_cast<float>(area->x1) ||
              std::max({a.position.y, b.position.y, c.position.y}) < static_cast<float>(area->y0) ||
              std::min({a.position.y, b.position.y, c.position.y}) > static_cast<float>(area->y1))
            continue;
        }
        if (i + 5 < idx.size()) {
          const SDL_Vertex pair[6] = {v[idx[i]],     v[idx[i + 1]], v[idx[i + 2]],
                                      v[idx[i + 3]], v[idx[i + 4]], v[idx[i + 5]]};
          PictureQuad q;
          if (AsPictureQuad(pair, q)) {
            flush();
            if (tex) {
              if (tinted) q.color.r = q.color.g = q.color.b = 255;  // the copy has it
              if (CopyQuad(r, tex, p.area, p.coverage, q, p.x0, p.y0, p.x1, p.y1) && p.picture && !p.picture->Surface())
                ++g_stats.scaled;
              ++g_stats.copies;
            } else {
              FillQuad(r, q, p.x0, p.y0, p.x1, p.y1, !software, white, whiteU, whiteV);
              ++g_stats.fills;
            }
            i += 3;
            continue;
          }
        }
        // A turned picture quad, as two triangles or four around its centre.
        const bool pairQuad = tex && i + 5 < idx.size() && idx[i + 3] == idx[i + 2] && idx[i + 5] == idx[i];
        const bool fanQuad = tex && i + 11 < idx.size() && idx[i] == idx[i + 3] && idx[i] == idx[i + 6] &&
                             idx[i] == idx[i + 9] && idx[i + 2] == idx[i + 4] && idx[i + 5] == idx[i + 7] &&
                             idx[i + 8] == idx[i + 10] && idx[i + 11] == idx[i + 1];
        // On the software renderer, one turned copy when it is a turned rectangle.
        if (software && (pairQuad || fanQuad)) {
          const int k = pairQuad ? 0 : 1;
          const int ia = idx[i + k], ib = idx[i + k + 1], ic = pairQuad ? idx[i + 2] : idx[i + 5],
                    id = pairQuad ? idx[i + 4] : idx[i + 8];
          flush();  // what came before goes under it
          if (CopyTurnedQuad(r, tex, p.area, p.coverage, v[ia], v[ib], v[ic], v[id], tinted, p.x0, p.y0, p.x1, p.y1)) {
            ++g_stats.copies;
            i += pairQuad ? 3 : 9;
            continue;
          }
        }
        // Else, on the software renderer, only its cells that hold anything: it pays for
        // every pixel. A GPU renderer's calling thread pays for triangles instead, while
        // its own threads fill the clear pixels, so there the quad goes whole.
        if (software && pairQuad &&
            AppendNonEmptyCells(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], v[idx[i + 4]], p.coverage, texW, texH, p.x0,
                                p.y0, p.x1, p.y1, clipped)) {
          i += 3;
          continue;
        }
        if (software && fanQuad &&
            AppendNonEmptyCells(v[idx[i + 1]], v[idx[i + 2]], v[idx[i + 5]], v[idx[i + 8]], p.coverage, texW, texH,
                                p.x0, p.y0, p.x1, p.y1, clipped)) {
          i += 9;
          continue;
        }
        const SDL_Vertex tri[3] = {v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]};
        if (smooth)
          clipped.insert(clipped.end(), std::begin(tri), std::end(tri));
        else if (feathered)
          AppendFeathered(tri, p.x0, p.y0, p.x1, p.y1, clipped);
        else
          ClipTriangle(tri, p.x0, p.y0, p.x1, p.y1, clipped);
      }
      flush();
    }
    g_area.reset();
    SDL_RenderSetClipRect(r, nullptr);
  };
  if (plan.whole) {
    draw(nullptr);
  } else {
    for (const PixelRect& area : *plan.rects) draw(&area);
  }
  // The items hold their pictures only while the frame is drawn.
  items.clear();
  DrawRenderObjects(r, screen);
}

void Renderer::DrawRenderObjects(SDL_Renderer* r, Vec2 screen) {
  GL::BeginFrame();
  int drawn = 0;
  if (IRenderObject::All().empty()) {
    GL::EndFrame(0);
    return;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (Canvas* c : Canvases()) {
    // A drawer may hide itself or others: go over the ones there when this canvas began.
    std::vector<IRenderObject*> drawers = IRenderObject::All();
    for (IRenderObject* d : drawers) {
      const auto& all = IRenderObject::All();
      if (std::find(all.begin(), all.end(), d) == all.end()) continue;
      d->OnRenderObject(*c);
      for (const GL::Line& line : GL::TakeLines()) {
        Vec2 a = c->WorldToScreen(line.a.xy()), b = c->WorldToScreen(line.b.xy());
        SDL_SetRenderDrawColor(r, line.color.R8(), line.color.G8(), line.color.B8(), line.color.A8());
        // Two pixels wide, so an outline reads on a phone screen too.
        bool steep = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);
        for (int k = 0; k < 2; ++k) {
          float dx = steep ? static_cast<float>(k) : 0, dy = steep ? 0 : static_cast<float>(k);
          SDL_RenderDrawLineF(r, a.x + dx, screen.y - a.y + dy, b.x + dx, screen.y - b.y + dy);
        }
        ++drawn;
      }
    }
  }
  GL::EndFrame(drawn);
}

namespace {
// The off-screen target of every screenshot of a run: made at the first shot and again
// only when the screen size changes, so the pictures it has rasterised stay with it.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};
Offscreen g_shots;
}  // namespace

void Renderer::ReleaseOffscreen() {
  if (g_shots.renderer) {
    Texture::ReleaseFor(g_shots.renderer);
    SDL_DestroyRenderer(g_shots.renderer);
  }
  if (g_shots.surface) SDL_FreeSurface(g_shots.surface);
  g_shots = {};
}

bool Renderer::SaveScreenshot(const std::string& path, Vec2 screen, std::string* error) {
  int w = std::max(1, static_cast<int>(screen.x)), h = std::max(1, static_cast<int>(screen.y));
  if (g_shots.surface && (g_shots.surface->w != w || g_shots.surface->h != h)) ReleaseOffscreen();
  if (!g_shots.renderer) {
    g_shots.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    g_shots.renderer = g_shots.surface ? SDL_CreateSoftwareRenderer(g_shots.surface) : nullptr;
    SoftBlit::Attach(g_shots.renderer, g_shots.surface);
    if (!g_shots.renderer) {
      if (error) *error = std::string("cannot draw off-screen: ") + SDL_GetError();
      ReleaseOffscreen();
      return false;
    }
    SDL_SetRenderDrawBlendMode(g_shots.renderer, SDL_BLENDMODE_BLEND);
  }
  DrawFrame(g_shots.renderer, screen);
  SDL_RenderPresent(g_shots.renderer);
  bool ok = ImageLibrary::SavePNG(g_shots.surface, path.c_str()) == 0;
  if (!ok && error) *error = std::string("cannot save ") + path + ": " + SDL_GetError();
  return ok;
}

}  // namespace vz
