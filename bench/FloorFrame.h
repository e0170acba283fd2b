#pragma once
// The floor every frame benchmark is held against: the same renderer clearing, copying one
// picture over the whole target and presenting, which is the least a drawn frame costs.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

namespace vz::bench {

/// Runs the floor frame for `state` on `renderer` with a `width` x `height` picture of `colour`.
inline void FullScreenTextureFrames(benchmark::State& state, SDL_Renderer* renderer, int width, int height,
                                    SDL_Color colour) {
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, colour.r, colour.g, colour.b, colour.a));
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, pic);
  for (auto _ : state) {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, tex, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(tex);
  SDL_FreeSurface(pic);
}

}  // namespace vz::bench
