/*
 * Draws the scene's canvases through an SDL renderer, or off-screen into a PNG. Walk sorts the
 * outermost canvases and hands their enabled graphics to a visitor from back to front, with the
 * opacity, raycast flag and clip box gathered from the ancestors. DrawFrame passes such a visitor,
 * which turns each mesh into screen vertices and submits it. Walk's clip boxes have y up from the
 * bottom of the screen and SDL has y down from the top, so DrawFrame flips y.
 */
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace vz {
namespace {
Color g_clear = Color::Rgb8(0x2B, 0x2D, 0x42);

// What a node inherits from above. WalkNode takes it by value, so a node's changes reach its
// subtree but not its siblings. The clip corners count only while clipped is true.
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
    // Opacity multiplies down the tree: a group at 0.5 inside another at 0.5 gives 0.25.
    st.alpha *= g->alpha;
    st.raycastable = st.raycastable && g->blocksRaycasts;
  }
  if (auto* m = n->GetComponent<RectMask2D>(); m && m->IsActiveAndEnabled()) {
    Vec2 min, size;
    n->LocalRect(min, size);
    Mat4 w = n->LocalToWorld();
    // Starts inside out so that the first corner sets both ends. All four corners are needed
    // because a mask may be rotated; the clip is the upright box around it.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 c : {min, Vec2{min.x, min.y + size.y}, min + size, Vec2{min.x + size.x, min.y}}) {
      Vec2 s = st.canvas->WorldToScreen(w.MultiplyPoint(c).xy());
      lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
      hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    if (st.clipped) {
      // A nested mask can only narrow the clip. Boxes that don't overlap leave lo above hi, which
      // DrawFrame sees as a size of zero or less and skips.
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

// Estimates screen pixels per texture pixel on the more stretched axis. With a canvas factor of
// 0.5 and a node scale of 1, a 200 by 100 simple image on a 100 by 100 texture gives 0.5 times 2,
// so 1. Sliced images leave the rectangle out.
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
  // Stable, so canvases of equal order keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : canvases) WalkNode(c->GetNode(), {c, 1, true, false, {}, {}}, visit);
}

void Renderer::DrawFrame(SDL_Renderer* r, Vec2 screen) {
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, g_clear.R8(), g_clear.G8(), g_clear.B8(), 255);
  SDL_RenderClear(r);
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  bool clipOn = false;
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
    if (v.clipped) {
      // The upper edge becomes SDL's top: on a screen 800 high, a clip from 100 to 300 starts at
      // 500 and is 200 high.
      SDL_Rect clip{static_cast<int>(std::floor(v.clipMin.x)), static_cast<int>(std::floor(screen.y - v.clipMax.y)),
                    static_cast<int>(std::ceil(v.clipMax.x - v.clipMin.x)),
                    static_cast<int>(std::ceil(v.clipMax.y - v.clipMin.y))};
      // Returns before the renderer's clip changes, so clipOn still matches it.
      if (clip.w <= 0 || clip.h <= 0) return;
      SDL_RenderSetClipRect(r, &clip);
      clipOn = true;
    } else if (clipOn) {
      SDL_RenderSetClipRect(r, nullptr);
      clipOn = false;
    }
    SDL_Texture* tex = nullptr;
    if (auto t = g->MainTexture()) tex = t->Get(r, TextureScale(g, v.canvas, n));
    indices.assign(mesh.Indices().begin(), mesh.Indices().end());
    SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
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
  // Meshes without a texture blend by the renderer's mode, which starts as no blending.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  DrawFrame(r, screen);
  // Flushes drawing that is still queued into the surface before it is saved.
  SDL_RenderPresent(r);
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok && error) *error = std::string("cannot save ") + path + ": " + IMG_GetError();
  // Textures made for this renderer go before it, and the renderer before the surface it draws
  // into.
  Texture::ReleaseFor(r);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace vz
