#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/render/Texture.h"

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
// as a fan. The software renderer misbehaves on triangles far outside its surface, so
// nothing it draws ever leaves the clip rectangle.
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
    v.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
    return v;
  };
  std::vector<SDL_Vertex> poly(std::begin(tri), std::end(tri)), next;
  // One pass per edge of the rectangle: keep what lies on the inner side.
  for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
    auto dist = [&](const SDL_Vertex& v) {
      switch (edge) {
        case 0: return v.position.x - x0;
        case 1: return x1 - v.position.x;
        case 2: return v.position.y - y0;
        default: return y1 - v.position.y;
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

void Renderer::Walk(const std::function<void(const Visit&)>& visit) {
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
  for (Canvas* c : canvases) WalkNode(c->GetNode(), {c, 1, true, false, {}, {}}, visit);
}

void Renderer::DrawFrame(SDL_Renderer* r, Vec2 screen) {
  SDL_RenderSetClipRect(r, nullptr);
  // Geometry without a texture blends by the draw mode: transparency must count.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, g_clear.R8(), g_clear.G8(), g_clear.B8(), 255);
  SDL_RenderClear(r);
  std::vector<SDL_Vertex> verts, clipped;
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
    clipped.clear();
    const std::vector<int>& idx = mesh.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const SDL_Vertex tri[3] = {verts[idx[i]], verts[idx[i + 1]], verts[idx[i + 2]]};
      ClipTriangle(tri, x0, y0, x1, y1, clipped);
    }
    if (!clipped.empty()) SDL_RenderGeometry(r, tex, clipped.data(), static_cast<int>(clipped.size()), nullptr, 0);
  });
  SDL_RenderSetClipRect(r, nullptr);
}

bool Renderer::SaveScreenshot(const std::string& path, Vec2 screen, std::string* error) {
  int w = std::max(1, static_cast<int>(screen.x)), h = std::max(1, static_cast<int>(screen.y));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    if (error) *error = std::string("cannot draw off-screen: ") + SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  DrawFrame(r, screen);
  SDL_RenderPresent(r);
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok && error) *error = std::string("cannot save ") + path + ": " + IMG_GetError();
  Texture::ReleaseFor(r);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace vz
