#pragma once
// An off-screen target on SDL's software renderer, the one screenshots draw with, for the
// frame benchmarks.

#include <SDL2/SDL.h>

#include "engine/render/SoftBlit.h"
#include "engine/render/Texture.h"

namespace vz::bench {

struct SoftwareTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

  void Open(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SoftBlit::Attach(renderer, surface);  // as the screenshots' renderer is
  }

  /// The pictures' copies for this renderer go with it: destroying the renderer frees them,
  /// and a picture destroyed later would free them again.
  void Close() {
    if (renderer) {
      Texture::ReleaseFor(renderer);
      SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
  }
};

}  // namespace vz::bench
