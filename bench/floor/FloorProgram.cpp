// vz_floor: the least a frame of the game can cost on this machine. A bare SDL program
// that opens the game's window the way the game does, opens the same font, and then
// only clears, copies one full-screen texture and presents, paced to 60 frames a second
// as the game's window is. It writes the same report as `vazurur --bench-report`.
//
//   vz_floor --font FILE [--window WxH] [--frames N] [--bench-report FILE]

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/foundation/BenchReport.h"

namespace {

struct Options {
  std::string font;
  std::string report;
  int width = 540, height = 960;
  int frames = 180;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return false;
    std::string v = argv[++i];
    if (a == "--font") {
      o.font = v;
    } else if (a == "--bench-report") {
      o.report = v;
    } else if (a == "--frames") {
      o.frames = std::atoi(v.c_str());
    } else if (a == "--window") {
      if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2) return false;
    } else {
      return false;
    }
  }
  return !o.font.empty() && o.frames > 0 && o.width > 0 && o.height > 0;
}

int Fail(const char* what) {
  std::fprintf(stderr, "vz_floor: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: vz_floor --font FILE [--window WxH] [--frames N] [--bench-report FILE]\n");
    return 1;
  }
  if (!o.report.empty()) vz::BenchReport::Open(o.report);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("SDL_Init");
  SDL_Window* window = SDL_CreateWindow("Vazurur", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return Fail("SDL_CreateWindow");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return Fail("SDL_CreateRenderer");
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) vz::BenchReport::Note("renderer", info.name);
  if (TTF_Init() != 0) return Fail("TTF_Init");
  TTF_Font* font = TTF_OpenFontIndex(o.font.c_str(), 40, 0);
  if (!font) return Fail(o.font.c_str());
  vz::BenchReport::Note("font", o.font);

  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!pic) return Fail("SDL_CreateRGBSurfaceWithFormat");
  SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 250, 230, 200, 255));
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, pic);
  if (!tex) return Fail("SDL_CreateTextureFromSurface");
  SDL_FreeSurface(pic);

  const Uint64 hz = SDL_GetPerformanceFrequency();
  for (int frame = 0; frame <= o.frames; ++frame) {
    Uint64 start = SDL_GetPerformanceCounter();
    // The first frame is the start-up figure; the frames after it the frame figure.
    if (frame == 1) vz::BenchReport::SetSection("frame");
    vz::BenchReport::FrameBegin();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, tex, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    vz::BenchReport::FrameEnd(true);
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(hz);
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  bool written = vz::BenchReport::Close();
  SDL_DestroyTexture(tex);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  if (!written) std::fprintf(stderr, "vz_floor: cannot write %s\n", o.report.c_str());
  return written ? 0 : 1;
}
