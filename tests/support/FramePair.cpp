/*
 * Draws each frame twice, whole and through a KeptFrame, into two in-memory surfaces of equal size
 * and format, then compares their bytes. Each side is a surface with a software renderer on top,
 * built in that order and torn down in reverse. Difference and Save read whatever the last Draw
 * left in the surfaces.
 */
#include "support/FramePair.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/SoftBlit.h"
#include "engine/render/Texture.h"

namespace vz::test {

// Members initialise in the order the class declares them, so the surfaces must stay declared
// before the renderers that draw into them.
FramePair::FramePair(int width, int height, KeptFrame::Keep keep, bool ownLoops)
    : width_(width),
      height_(height),
      keptSurface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      wholeSurface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
      keptRenderer_(SDL_CreateSoftwareRenderer(keptSurface_)),
      wholeRenderer_(SDL_CreateSoftwareRenderer(wholeSurface_)),
      kept_(keep) {
  SDL_SetRenderDrawBlendMode(keptRenderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(wholeRenderer_, SDL_BLENDMODE_BLEND);
  if (ownLoops) {
    SoftBlit::Attach(keptRenderer_, keptSurface_);
    SoftBlit::Attach(wholeRenderer_, wholeSurface_);
  }
}

FramePair::~FramePair() {
  // The kept frame and the textures made for a renderer go while that renderer still exists, and
  // the surfaces go last because the renderers draw into them.
  kept_.Release();
  for (SDL_Renderer* r : {keptRenderer_, wholeRenderer_}) {
    Texture::ReleaseFor(r);
    SDL_DestroyRenderer(r);
  }
  SDL_FreeSurface(keptSurface_);
  SDL_FreeSurface(wholeSurface_);
}

Renderer::FrameStats FramePair::Draw() {
  Vec2 screen{static_cast<float>(width_), static_cast<float>(height_)};
  Renderer::DrawFrame(wholeRenderer_, screen);
  SDL_RenderPresent(wholeRenderer_);
  Renderer::DrawFrame(keptRenderer_, screen, &kept_);
  // Read straight after the kept draw: with the two draws swapped, this would report the whole
  // frame instead.
  Renderer::FrameStats stats = Renderer::LastFrame();
  kept_.Present(keptRenderer_);
  return stats;
}

std::string FramePair::Difference() const {
  for (int y = 0; y < height_; ++y) {
    const auto* a = static_cast<const uint8_t*>(keptSurface_->pixels) + y * keptSurface_->pitch;
    const auto* b = static_cast<const uint8_t*>(wholeSurface_->pixels) + y * wholeSurface_->pitch;
    // Compares only the visible width, not the padding that pitch may add. A row that differs in
    // alpha alone gets past this test, but the pixel loop then finds nothing in it.
    if (std::memcmp(a, b, static_cast<size_t>(width_) * 4) == 0) continue;
    for (int x = 0; x < width_; ++x) {
      const uint8_t* p = a + x * 4;
      const uint8_t* q = b + x * 4;
      if (std::memcmp(p, q, 3) == 0) continue;  // the fourth byte is the screen's unused alpha
      // On a little-endian machine ARGB8888 lies in memory as b, g, r, a: 0xFF102030 prints as
      // "48,32,16".
      auto bgr = [](const uint8_t* c) {
        return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
      };
      return "at " + std::to_string(x) + "," + std::to_string(y) + ": kept " + bgr(p) + " whole " + bgr(q);
    }
  }
  return "";
}

void FramePair::Save(const std::string& prefix) const {
  IMG_SavePNG(keptSurface_, (prefix + "-kept.png").c_str());
  IMG_SavePNG(wholeSurface_, (prefix + "-whole.png").c_str());
}

}  // namespace vz::test
