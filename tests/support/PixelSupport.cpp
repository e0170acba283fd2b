/*
 * Sets up small scenes and reads back what was rendered, by saving a screenshot and loading it as
 * a surface. MakeCanvas and AddPicture build the scene, Shoot captures it, and At then reads
 * single pixels until FreeShot releases the surface.
 */
#include "support/PixelSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace vz::test {

Pixel At(SDL_Surface* s, int x, int y) {
  SDL_LockSurface(s);
  // Pitch counts bytes, so a quarter of it is the row length in pixels: with pitch 2160, pixel
  // (3,2) is element 1083.
  Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  SDL_UnlockSurface(s);
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

SDL_Surface* Shoot(Harness& h, const std::string& path) {
  std::string error;
  EXPECT_TRUE(Renderer::SaveScreenshot(path, h.App().ScreenSize(), &error)) << error;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return nullptr;
  // At reads four bytes per pixel, so the loaded picture is brought to a 32-bit format whatever
  // the file held.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

void FreeShot(SDL_Surface* s) { SDL_FreeSurface(s); }

Node* MakeCanvas() {
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<Canvas>();
  return canvas;
}

Image* AddPicture(Node* parent, std::shared_ptr<Texture> t, Vec2 at, Vec2 size, const char* name) {
  Node* n = Node::Create(name, parent);
  n->SetAnchoredPosition(at);
  n->SetSizeDelta(size);
  Sprite sp;
  sp.texture = std::move(t);
  Image* img = n->AddComponent<Image>();
  img->SetSprite(sp);
  return img;
}

}  // namespace vz::test
