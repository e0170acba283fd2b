#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/GL.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/RenderObject.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace vz {
namespace {
Color g_clear = Color::Rgb8(0x2B, 0x2D, 0x42);

struct WalkState {
  Canvas* canvas;
  float alpha;
  bool raycastable;
  bool clipped;
  Vec2 clipMin, clipMax;
};

void WalkNode(const Node* n, WalkState st, const std::function<void(const Renderer::Visit&)>& visit) {
  if (!n->ActiveInHierarchy() || n->IsDestroyed()) return;
  if (auto* g = n->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
    st.alpha *= g->alpha;
    st.raycastable = st.raycastable && g->blocksRaycasts;
  }
  if (auto* m = n->GetComponent<RectMask2D>(); m && m->IsActiveAndEnabled()) {
    Vec2 min, size;
    n->LocalRect(min, size);
    Mat4 w = n->LocalToWorld();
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
  for (auto& c : n->Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled())
      visit({g, st.canvas, st.alpha, st.raycastable, st.clipped, st.clipMin, st.clipMax});
  for (int i = 0; i < n->ChildCount(); ++i) WalkNode(n->GetChild(i), st, visit);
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
  std::vector<SDL_Vertex> poly(std::begin(tri), std::end(tri)), next;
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
    poly.swap(next);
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

// Draws a picture quad as a texture copy, clipped to (x0, y0)-(x1, y1). Copies are the
// renderers' best-trodden path and round to whole pixels the same way on every side, so
// neighbouring slices meet without a seam.
void CopyQuad(SDL_Renderer* r, SDL_Texture* tex, int texW, int texH, const PictureQuad& q, float x0, float y0, float x1,
              float y1) {
  float cx0 = std::max(q.x0, x0), cy0 = std::max(q.y0, y0), cx1 = std::min(q.x1, x1), cy1 = std::min(q.y1, y1);
  int px0 = static_cast<int>(std::lround(cx0)), py0 = static_cast<int>(std::lround(cy0));
  int px1 = static_cast<int>(std::lround(cx1)), py1 = static_cast<int>(std::lround(cy1));
  if (px1 <= px0 || py1 <= py0) return;
  // Texture coordinates at the clipped edges, in texels.
  auto at = [](float a0, float a1, float t0, float t1, float x) { return t0 + (t1 - t0) * (x - a0) / (a1 - a0); };
  float su0 = at(q.x0, q.x1, q.u0, q.u1, cx0) * texW, su1 = at(q.x0, q.x1, q.u0, q.u1, cx1) * texW;
  float sv0 = at(q.y0, q.y1, q.v0, q.v1, cy0) * texH, sv1 = at(q.y0, q.y1, q.v0, q.v1, cy1) * texH;
  int flip = SDL_FLIP_NONE;
  if (su1 < su0) std::swap(su0, su1), flip |= SDL_FLIP_HORIZONTAL;
  if (sv1 < sv0) std::swap(sv0, sv1), flip |= SDL_FLIP_VERTICAL;
  SDL_Rect src;
  src.x = std::clamp(static_cast<int>(std::floor(su0 + 0.5f)), 0, std::max(0, texW - 1));
  src.y = std::clamp(static_cast<int>(std::floor(sv0 + 0.5f)), 0, std::max(0, texH - 1));
  src.w = std::clamp(static_cast<int>(std::lround(su1)) - src.x, 1, texW - src.x);
  src.h = std::clamp(static_cast<int>(std::lround(sv1)) - src.y, 1, texH - src.y);
  SDL_FRect dst{static_cast<float>(px0), static_cast<float>(py0), static_cast<float>(px1 - px0),
                static_cast<float>(py1 - py0)};
  SDL_SetTextureColorMod(tex, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(tex, q.color.a);
  SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
}

float TextureScale(Graphic* g, const Canvas* canvas, const Node* n) {
  auto tex = g->MainTexture();
  if (!tex) return 1;
  Vec3 ls = n->LossyScale();
  float s = canvas->ScaleFactor() * std::max(std::fabs(ls.x), std::fabs(ls.y));
  if (auto* img = dynamic_cast<Image*>(g); img && img->type != Image::Type::Sliced) {
    Vec2 r = n->RectSize(), t = tex->Size();
    if (t.x > 0 && t.y > 0) s *= std::max(r.x / t.x, r.y / t.y);
  } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
    Vec2 r = n->RectSize(), t = tex->Size();
    auto uv = raw->uvRect();
    if (t.x > 0 && t.y > 0 && uv.width > 0) s *= std::max(r.x / (t.x * uv.width), r.y / (t.y * uv.height));
  }
  return s;
}
}  // namespace

void Renderer::SetClearColor(float r, float g, float b) { g_clear = Color(r, g, b); }

std::vector<Canvas*> Renderer::Canvases() {
  std::vector<Canvas*> canvases;
  for (auto& root : Scene::Get().Roots()) {
    root->VisitDepthFirst([&](const Node& n) {
      if (!n.ActiveInHierarchy()) return false;
      if (auto* c = n.GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
        canvases.push_back(c);
        return false;  // nested canvases draw with their parent
      }
      return false;
    });
  }
  // Drop canvases inside other canvases: the outer walk covers them.
  std::erase_if(canvases, [&](Canvas* c) {
    for (Node* p = c->GetNode()->Parent(); p; p = p->Parent())
      if (p->GetComponent<Canvas>()) return true;
    return false;
  });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

void Renderer::Walk(const std::function<void(const Visit&)>& visit) {
  for (Canvas* c : Canvases()) WalkNode(c->GetNode(), {c, 1, true, false, {}, {}}, visit);
}

void Renderer::DrawFrame(SDL_Renderer* r, Vec2 screen) {
  SDL_RenderSetClipRect(r, nullptr);
  // Geometry without a texture blends by the draw mode: transparency must count.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, g_clear.R8(), g_clear.G8(), g_clear.B8(), 255);
  SDL_RenderClear(r);
  std::vector<SDL_Vertex> verts, clipped, split;
  Walk([&](const Visit& v) {
    Graphic* g = v.graphic;
    const VertexHelper& mesh = g->Mesh();
    if (mesh.Indices().empty()) return;
    Node* n = g->GetNode();
    Mat4 world = n->LocalToWorld();
    verts.clear();
    verts.reserve(mesh.Vertices().size());
    for (const UIVertex& u : mesh.Vertices()) {
      Vec2 s = v.canvas->WorldToScreen(world.MultiplyPoint(u.position).xy());
      Color c = u.color;
      c.a *= v.alpha;
      verts.push_back({{s.x, screen.y - s.y}, {c.R8(), c.G8(), c.B8(), c.A8()}, {u.uv.x, u.uv.y}});
    }
    float x0 = 0, y0 = 0, x1 = screen.x, y1 = screen.y;
    if (v.clipped) {
      x0 = std::max(x0, v.clipMin.x);
      x1 = std::min(x1, v.clipMax.x);
      y0 = std::max(y0, screen.y - v.clipMax.y);
      y1 = std::min(y1, screen.y - v.clipMin.y);
      if (x1 <= x0 || y1 <= y0) return;
    }
    SDL_Texture* tex = nullptr;
    if (auto t = g->MainTexture()) tex = t->Get(r, TextureScale(g, v.canvas, n));
    int texW = 0, texH = 0;
    if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) tex = nullptr;
    clipped.clear();
    auto flush = [&] {
      if (clipped.empty()) return;
      if (tex) {
        split.clear();
        for (size_t i = 0; i + 2 < clipped.size(); i += 3)
          AppendWithinTexelBudget(clipped[i], clipped[i + 1], clipped[i + 2], static_cast<float>(texW),
                                  static_cast<float>(texH), split);
        clipped.swap(split);
      }
      SDL_RenderGeometry(r, tex, clipped.data(), static_cast<int>(clipped.size()), nullptr, 0);
      clipped.clear();
    };
    const std::vector<int>& idx = mesh.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      // Pictures go as copies; anything turned, bent or shaded goes as triangles.
      if (tex && i + 5 < idx.size()) {
        const SDL_Vertex pair[6] = {verts[idx[i]],     verts[idx[i + 1]], verts[idx[i + 2]],
                                    verts[idx[i + 3]], verts[idx[i + 4]], verts[idx[i + 5]]};
        PictureQuad q;
        if (AsPictureQuad(pair, q)) {
          flush();
          CopyQuad(r, tex, texW, texH, q, x0, y0, x1, y1);
          i += 3;
          continue;
        }
      }
      const SDL_Vertex tri[3] = {verts[idx[i]], verts[idx[i + 1]], verts[idx[i + 2]]};
      ClipTriangle(tri, x0, y0, x1, y1, clipped);
    }
    flush();
  });
  SDL_RenderSetClipRect(r, nullptr);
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
    if (!g_shots.renderer) {
      if (error) *error = std::string("cannot draw off-screen: ") + SDL_GetError();
      ReleaseOffscreen();
      return false;
    }
    SDL_SetRenderDrawBlendMode(g_shots.renderer, SDL_BLENDMODE_BLEND);
  }
  DrawFrame(g_shots.renderer, screen);
  SDL_RenderPresent(g_shots.renderer);
  bool ok = IMG_SavePNG(g_shots.surface, path.c_str()) == 0;
  if (!ok && error) *error = std::string("cannot save ") + path + ": " + IMG_GetError();
  return ok;
}

}  // namespace vz
