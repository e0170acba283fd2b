// The software renderer's own pixel loops against SDL's: the same picture copied by both
// onto the same background must give the same pixels (up to SDL's own rounding), scaled,
// mirrored, tinted, faded and clipped; a turned picture lands where SDL's triangles put it;
// a whole frame of the renderer is the same drawn either way.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

constexpr int kW = 96, kH = 80;  // the target

uint32_t* PixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + x;
}

// Random colours and alphas, a quarter of the texels clear and a quarter opaque, so every
// texel a copy picks shows, and every kind of blend happens.
SDL_Surface* Noise(int w, int h, uint32_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t v = rng();
      uint32_t a = (v >> 24) & 3;
      a = a == 0 ? 0 : a == 1 ? 255 : (rng() & 0xFF);
      *PixelAt(s, x, y) = (v & 0xFFFFFF) | a << 24;
    }
  return s;
}

// A background with alpha of its own, as an off-screen target has.
SDL_Surface* Background() { return Noise(kW, kH, 7); }

SoftBlit::Pixels PixelsOf(SDL_Surface* s) {
  SoftBlit::Pixels p;
  p.data = static_cast<uint8_t*>(s->pixels);
  p.pitch = s->pitch, p.w = s->w, p.h = s->h;
  p.layout = {0, 8, 16, 24};  // RGBA32 on a little-endian machine
  return p;
}

SoftBlit::Target TargetOf(SDL_Surface* s) {
  SoftBlit::Target t;
  t.pixels = PixelsOf(s);
  t.clipX1 = s->w, t.clipY1 = s->h;
  return t;
}

struct Diff {
  int differ = 0;   // pixels off by more than `tolerance` in a channel
  int largest = 0;  // the largest difference in a channel
  std::string first;
};

Diff Compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  Diff d;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      uint32_t p = *PixelAt(a, x, y), q = *PixelAt(b, x, y);
      int most = 0;
      for (int c = 0; c < 32; c += 8)
        most = std::max(most, std::abs(static_cast<int>((p >> c) & 0xFF) - static_cast<int>((q >> c) & 0xFF)));
      d.largest = std::max(d.largest, most);
      if (most > tolerance && d.differ++ == 0)
        d.first =
            "at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(p) + " vs " + std::to_string(q);
    }
  return d;
}

// Whether two pixels are within `tolerance` in every channel.
bool Near(uint32_t p, uint32_t q, int tolerance) {
  for (int c = 0; c < 32; c += 8)
    if (std::abs(static_cast<int>((p >> c) & 0xFF) - static_cast<int>((q >> c) & 0xFF)) > tolerance) return false;
  return true;
}

// Pixels of `a` with no pixel within `tolerance` in the 3 x 3 around them in `b`: what
// differs by more than where a rasteriser rounds an edge.
int FarFrom(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  int far = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      bool near = false;
      for (int j = std::max(0, y - 1); j <= std::min(a->h - 1, y + 1) && !near; ++j)
        for (int i = std::max(0, x - 1); i <= std::min(a->w - 1, x + 1) && !near; ++i)
          near = Near(*PixelAt(a, x, y), *PixelAt(b, i, j), tolerance);
      far += !near;
    }
  return far;
}

SDL_Surface* Plain(int w, int h, uint32_t colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, colour);
  return s;
}

// SDL's software renderer drawing onto a copy of the background.
struct SdlTarget {
  explicit SdlTarget(SDL_Surface* s = Background()) : surface(s) {}
  SDL_Surface* surface;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~SdlTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

TEST(SoftBlitTest, CopiesAsSdlsSoftwareRendererDoes) {
  SDL_Surface* picture = Noise(23, 17, 3);
  struct Case {
    const char* what;
    SDL_Rect from, to;
    int flip;
    SoftBlit::Tint tint;
    SDL_Rect clip;  // w == 0: none
    bool smooth = false;
    // SDL's result to the bit, but where it takes another path: a copy over the target's
    // edge it scales into a picture between, rounding by 256ths (within 2); a smooth copy
    // it mixes in 128ths, a mirrored one through a picture between (within 4).
    int tolerance = 0;
  };
  const SoftBlit::Tint white{};
  const Case cases[] = {
      {"as it is", {0, 0, 23, 17}, {10, 12, 23, 17}, SDL_FLIP_NONE, white, {}},
      {"a part of it", {3, 2, 11, 9}, {40, 30, 11, 9}, SDL_FLIP_NONE, white, {}},
      {"scaled up", {0, 0, 23, 17}, {5, 6, 61, 45}, SDL_FLIP_NONE, white, {}},
      {"scaled down", {0, 0, 23, 17}, {5, 6, 14, 9}, SDL_FLIP_NONE, white, {}},
      {"scaled unevenly", {2, 1, 19, 15}, {3, 4, 80, 11}, SDL_FLIP_NONE, white, {}},
      {"tinted", {0, 0, 23, 17}, {10, 12, 23, 17}, SDL_FLIP_NONE, {200, 90, 255, 255}, {}},
      {"faded", {0, 0, 23, 17}, {10, 12, 23, 17}, SDL_FLIP_NONE, {255, 255, 255, 77}, {}},
      {"tinted, faded and scaled", {0, 0, 23, 17}, {1, 2, 47, 60}, SDL_FLIP_NONE, {30, 250, 140, 190}, {}},
      {"over the target's edges", {0, 0, 23, 17}, {-7, 70, 46, 34}, SDL_FLIP_NONE, white, {}, false, 2},
      {"within a clip", {0, 0, 23, 17}, {10, 12, 23, 17}, SDL_FLIP_NONE, white, {15, 14, 9, 30}},
      {"scaled within a clip", {0, 0, 23, 17}, {5, 6, 61, 45}, SDL_FLIP_NONE, white, {20, 10, 30, 7}},
      {"mirrored", {0, 0, 23, 17}, {10, 12, 23, 17}, SDL_FLIP_HORIZONTAL, white, {}},
      {"upside down", {0, 0, 23, 17}, {10, 12, 23, 17}, SDL_FLIP_VERTICAL, white, {}},
      {"both, scaled and tinted",
       {1, 2, 20, 13},
       {10, 12, 57, 30},
       SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL,
       {255, 128, 64, 200},
       {}},
      {"smoothly scaled up", {0, 0, 23, 17}, {5, 6, 61, 45}, SDL_FLIP_NONE, white, {}, true, 4},
      {"smoothly scaled down, tinted", {0, 0, 23, 17}, {5, 6, 17, 12}, SDL_FLIP_NONE, {250, 120, 30, 160}, {}, true, 4},
      {"smoothly scaled a little, mirrored", {2, 1, 20, 15}, {30, 20, 21, 14}, SDL_FLIP_HORIZONTAL, white, {}, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlTarget sdl;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl.renderer, picture);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(tex, c.tint.a);
    SDL_RenderCopyEx(sdl.renderer, tex, &c.from, &c.to, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    SDL_RenderPresent(sdl.renderer);
    SDL_DestroyTexture(tex);

    SDL_Surface* ours = Background();
    SoftBlit::Target t = TargetOf(ours);
    if (c.clip.w)
      t.clipX0 = c.clip.x, t.clipY0 = c.clip.y, t.clipX1 = c.clip.x + c.clip.w, t.clipY1 = c.clip.y + c.clip.h;
    SoftBlit::Copy(t, PixelsOf(picture), c.from.x, c.from.y, c.from.w, c.from.h, c.to.x, c.to.y, c.to.w, c.to.h,
                   c.flip & SDL_FLIP_HORIZONTAL, c.flip & SDL_FLIP_VERTICAL, c.tint, c.smooth);
    // A clipped copy is the whole copy inside the clip (SDL's own picks other texels for
    // a clipped scaled copy), and the background outside.
    if (c.clip.w) {
      SDL_Surface* back = Background();
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (!(x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y && y < c.clip.y + c.clip.h))
            *PixelAt(sdl.surface, x, y) = *PixelAt(back, x, y);
      SDL_FreeSurface(back);
    }
    Diff d = Compare(sdl.surface, ours, c.tolerance);
    EXPECT_EQ(d.differ, 0) << d.first << " (largest " << d.largest << ")";
    SDL_FreeSurface(ours);
  }
  SDL_FreeSurface(picture);
}

// A plain colour fills its rectangle as SDL's blended rectangle fill does, to the last
// bit, opaque or see-through, within the clip and the target.
TEST(SoftBlitTest, FillsAsSdlsSoftwareRendererDoes) {
  struct Case {
    const char* what;
    SDL_Rect rect;
    SoftBlit::Tint colour;
    SDL_Rect clip;  // w == 0: none
  };
  const Case cases[] = {
      {"opaque", {5, 7, 61, 33}, {200, 30, 90, 255}, {}},
      {"see-through", {5, 7, 61, 33}, {200, 30, 90, 130}, {}},
      {"nearly clear", {1, 2, 93, 70}, {255, 255, 255, 3}, {}},
      {"over the target's edges", {-9, 50, 120, 70}, {10, 240, 120, 200}, {}},
      {"within a clip", {5, 7, 61, 33}, {90, 90, 255, 77}, {13, 9, 30, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlTarget sdl;
    SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl.renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
    if (c.clip.w) SDL_RenderSetClipRect(sdl.renderer, &c.clip);
    SDL_RenderFillRect(sdl.renderer, &c.rect);
    SDL_RenderPresent(sdl.renderer);
    SDL_Surface* ours = Background();
    SoftBlit::Target t = TargetOf(ours);
    if (c.clip.w)
      t.clipX0 = c.clip.x, t.clipY0 = c.clip.y, t.clipX1 = c.clip.x + c.clip.w, t.clipY1 = c.clip.y + c.clip.h;
    SoftBlit::Fill(t, c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h, c.colour);
    Diff d = Compare(sdl.surface, ours, 0);
    EXPECT_EQ(d.differ, 0) << d.first << " (largest " << d.largest << ")";
    SDL_FreeSurface(ours);
  }
}

// A see-through shape made of triangles is blended once at every pixel whose centre it
// covers, however its triangles meet: an upright rectangle (cut along either diagonal,
// its corners between pixels) is the rectangle filled, and a turned one is each pixel once
// or not at all, where SDL's triangles put it (within a pixel at its edges).
TEST(SoftBlitTest, FillsTrianglesOnceWhereTheyMeet) {
  const SoftBlit::Tint colour{40, 200, 90, 120};
  using P = SoftBlit::Point;
  struct Upright {
    const char* what;
    double x0, y0, x1, y1;
    bool otherDiagonal;
  };
  const Upright uprights[] = {
      {"on whole pixels", 10, 8, 50, 30, false},
      {"between pixels", 10.3, 8.7, 49.5, 30.2, false},
      {"the other diagonal", 10.3, 8.7, 49.5, 30.2, true},
      {"over the target's edges", -5.2, 60.4, 100.1, 90, false},
  };
  for (const Upright& c : uprights) {
    SCOPED_TRACE(c.what);
    SDL_Surface* ours = Background();
    SoftBlit::Target t = TargetOf(ours);
    const P a{c.x0, c.y0}, b{c.x1, c.y0}, cc{c.x1, c.y1}, d{c.x0, c.y1};
    if (c.otherDiagonal) {
      SoftBlit::FillTriangle(t, a, b, d, colour);
      SoftBlit::FillTriangle(t, b, cc, d, colour);
    } else {
      SoftBlit::FillTriangle(t, a, b, cc, colour);
      SoftBlit::FillTriangle(t, cc, d, a, colour);
    }
    SDL_Surface* want = Background();
    // Pixel centres at k + 0.5 inside [c0, c1).
    auto first = [](double v) { return static_cast<int>(std::ceil(v - 0.5)); };
    SoftBlit::Fill(TargetOf(want), first(c.x0), first(c.y0), first(c.x1), first(c.y1), colour);
    Diff diff = Compare(want, ours, 0);
    EXPECT_EQ(diff.differ, 0) << diff.first;
    SDL_FreeSurface(want);
    SDL_FreeSurface(ours);
  }
  // Turned: a fan of four triangles around the centre, as pictures' quads come.
  SDL_Surface* ours = Plain(kW, kH, 0xFF404040);
  const P centre{48, 40}, corner[4] = {{20, 12.5}, {77.3, 22}, {70, 66.6}, {14.2, 55}};
  for (int e = 0; e < 4; ++e) SoftBlit::FillTriangle(TargetOf(ours), centre, corner[e], corner[(e + 1) % 4], colour);
  SDL_Surface* once = Plain(1, 1, 0xFF404040);
  SoftBlit::Fill(TargetOf(once), 0, 0, 1, 1, colour);
  int blended = 0, other = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint32_t px = *PixelAt(ours, x, y);
      blended += px == *PixelAt(once, 0, 0);
      other += px != *PixelAt(once, 0, 0) && px != 0xFF404040;
    }
  EXPECT_EQ(other, 0) << "every pixel blended once or not at all";
  EXPECT_GT(blended, 2000);
  SdlTarget sdl(Plain(kW, kH, 0xFF404040));
  SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
  const SDL_Color col{colour.r, colour.g, colour.b, colour.a};
  auto vertex = [&](P p) { return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, col, {0, 0}}; };
  std::vector<SDL_Vertex> fan;
  for (int e = 0; e < 4; ++e) fan.insert(fan.end(), {vertex(centre), vertex(corner[e]), vertex(corner[(e + 1) % 4])});
  ASSERT_EQ(SDL_RenderGeometry(sdl.renderer, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0), 0);
  SDL_RenderPresent(sdl.renderer);
  EXPECT_LE(FarFrom(sdl.surface, ours, 2), 4);
  EXPECT_LE(FarFrom(ours, sdl.surface, 2), 4);
  SDL_FreeSurface(once);
  SDL_FreeSurface(ours);
}

// Random triangles cover exactly the pixels whose centres lie inside them (centres clear
// of their edges; on an edge, the test above decides).
TEST(SoftBlitTest, FillsATriangleWherePixelCentresLieInside) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> coord(-20, 110);
  const SoftBlit::Tint colour{200, 30, 60, 255};
  for (int n = 0; n < 200; ++n) {
    SoftBlit::Point p[3];
    for (SoftBlit::Point& c : p) c = {coord(rng), coord(rng)};
    SCOPED_TRACE(n);
    SDL_Surface* ours = Plain(kW, kH, 0xFF000000);
    SoftBlit::FillTriangle(TargetOf(ours), p[0], p[1], p[2], colour);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        double side[3];
        for (int e = 0; e < 3; ++e) {
          const SoftBlit::Point a = p[e], b = p[(e + 1) % 3];
          side[e] = ((b.x - a.x) * (y + 0.5 - a.y) - (b.y - a.y) * (x + 0.5 - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
        }
        if (std::fabs(side[0]) < 0.01 || std::fabs(side[1]) < 0.01 || std::fabs(side[2]) < 0.01) continue;
        const bool inside = (side[0] > 0 && side[1] > 0 && side[2] > 0) || (side[0] < 0 && side[1] < 0 && side[2] < 0);
        wrong += inside != (*PixelAt(ours, x, y) != 0xFF000000);
      }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(ours);
  }
}

// A quad is filled as its two triangles (a b c, c d a) are, to the bit, whichever way it
// turns, convex or not, over the target's edges or reaching far beyond them.
TEST(SoftBlitTest, FillsAQuadAsItsTwoTriangles) {
  using P = SoftBlit::Point;
  struct Case {
    const char* what;
    P a, b, c, d;
  };
  const Case cases[] = {
      {"a turned strip", {20.3, 10.1}, {60.7, 30.2}, {50.1, 50.6}, {9.7, 30.5}},
      {"the other way round", {9.7, 30.5}, {50.1, 50.6}, {60.7, 30.2}, {20.3, 10.1}},
      {"upright, between pixels", {10.5, 8.5}, {49.5, 8.5}, {49.5, 30.5}, {10.5, 30.5}},
      {"not convex", {10, 10}, {80, 20}, {30, 30}, {20, 70}},
      {"over the target's edges", {-30.2, 5}, {60, -40.7}, {130.4, 50}, {40, 120.9}},
      {"far beyond them", {-3e6, -2e6}, {4e6, -1e6}, {5e6, 3.5e6}, {-2e6, 4e6}},
      {"a corner twice", {10, 10}, {70, 15}, {70, 15}, {30, 60}},
  };
  const SoftBlit::Tint colour{40, 200, 90, 120};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* quad = Background();
    SoftBlit::FillQuad(TargetOf(quad), c.a, c.b, c.c, c.d, colour);
    SDL_Surface* halves = Background();
    SoftBlit::FillTriangle(TargetOf(halves), c.a, c.b, c.c, colour);
    SoftBlit::FillTriangle(TargetOf(halves), c.c, c.d, c.a, colour);
    Diff diff = Compare(halves, quad, 0);
    EXPECT_EQ(diff.differ, 0) << diff.first;
    SDL_Surface* untouched = Background();
    EXPECT_GT(Compare(untouched, quad, 0).differ, 100) << "drew something";
    SDL_FreeSurface(untouched);
    SDL_FreeSurface(halves);
    SDL_FreeSurface(quad);
  }
  // Reaching far beyond the target on every side, a triangle covers all of it.
  SDL_Surface* ours = Background();
  SoftBlit::FillTriangle(TargetOf(ours), {-1e12, -3e12}, {5e12, 10}, {10, 5e12}, colour);
  SDL_Surface* want = Background();
  SoftBlit::Fill(TargetOf(want), 0, 0, kW, kH, colour);
  EXPECT_EQ(Compare(want, ours, 0).differ, 0);
  SDL_FreeSurface(want);
  SDL_FreeSurface(ours);
}

// A smoothed triangle: pixels wholly inside blend as a fill does, pixels wholly outside
// stay, the ones its edges cross take part of the colour, and all of it adds up to its
// area; clipped to the target's clip as any fill.
TEST(SoftBlitTest, FillsASmoothTriangleByHowMuchOfEachPixelItCovers) {
  using P = SoftBlit::Point;
  struct Case {
    const char* what;
    P a, b, c;
    SDL_Rect clip;  // empty: the whole target
    bool whole;     // all of it on the target
  };
  const Case cases[] = {
      {"a long thin ray", {48, 40}, {90.3, 2.2}, {94.1, 12.7}, {}, true},
      {"the other way round", {94.1, 12.7}, {90.3, 2.2}, {48, 40}, {}, true},
      {"upright edges between pixels", {10.25, 10.5}, {60.75, 10.5}, {10.25, 70.3}, {}, true},
      {"over the target's edges", {-20, -10}, {130, 30}, {20, 120}, {}, false},
      {"clipped", {5, 5}, {90, 20}, {30, 75}, {20, 10, 40, 30}, false},
  };
  const SoftBlit::Tint colour{250, 250, 250, 200};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* ours = Plain(kW, kH, 0xFF000000);
    SoftBlit::Target t = TargetOf(ours);
    if (c.clip.w)
      t.clipX0 = c.clip.x, t.clipY0 = c.clip.y, t.clipX1 = c.clip.x + c.clip.w, t.clipY1 = c.clip.y + c.clip.h;
    SoftBlit::FillSmoothTriangle(t, c.a, c.b, c.c, colour);
    const P corner[3] = {c.a, c.b, c.c};
    const double turn = (c.b.x - c.a.x) * (c.c.y - c.a.y) - (c.b.y - c.a.y) * (c.c.x - c.a.x);
    int wrongInside = 0, wrongOutside = 0;
    double ink = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t px = *PixelAt(ours, x, y);
        const int red = static_cast<int>(px & 0xFF);
        ink += red / 196.0;  // 250 at alpha 200 over black: 196
        const bool clipped = x < t.clipX0 || x >= t.clipX1 || y < t.clipY0 || y >= t.clipY1;
        double least = 1e9;  // distance of the centre inside the nearest edge
        for (int e = 0; e < 3; ++e) {
          const P p = corner[e], q = corner[(e + 1) % 3];
          const double side = ((q.x - p.x) * (y + 0.5 - p.y) - (q.y - p.y) * (x + 0.5 - p.x)) /
                              std::hypot(q.x - p.x, q.y - p.y) * (turn > 0 ? 1 : -1);
          least = std::min(least, side);
        }
        if (least >= 0.5 && !clipped) wrongInside += red != 196;
        if (least <= -0.5 || clipped) wrongOutside += px != 0xFF000000;
      }
    EXPECT_EQ(wrongInside, 0) << "wholly inside: the fill's blend";
    EXPECT_EQ(wrongOutside, 0) << "wholly outside or clipped: untouched";
    if (c.whole) {
      EXPECT_NEAR(ink, std::fabs(turn) / 2, std::fabs(turn) / 2 * 0.02) << "covers its area";
    }
    SDL_FreeSurface(ours);
  }
}

// Where a smoothed edge covers a pixel in part, every channel is blended by that one
// share, as a fill of it would be: the colour's channels in the target's order, over
// what was there, with or without an alpha channel of the target's own.
TEST(SoftBlitTest, ASmoothEdgeBlendsEveryChannelByOneCoverage) {
  struct Case {
    const char* what;
    SoftBlit::Layout layout;
  };
  const Case cases[] = {{"RGBA", {0, 8, 16, 24}}, {"ARGB", {16, 8, 0, 24}}, {"XRGB, no alpha", {16, 8, 0, -1}}};
  const SoftBlit::Tint colour{250, 120, 30, 200};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* ours = Background();
    SDL_Surface* before = Background();
    SoftBlit::Target t = TargetOf(ours);
    t.pixels.layout = c.layout;
    SoftBlit::FillSmoothTriangle(t, {48, 40}, {90.3, 2.2}, {94.1, 12.7}, colour);
    const SoftBlit::Layout& l = c.layout;
    auto channel = [](uint32_t px, int shift) { return static_cast<int>(px >> shift & 0xFF); };
    int partial = 0, wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t was = *PixelAt(before, x, y), now = *PixelAt(ours, x, y);
        if (was == now) continue;
        // The one share (in 255ths) that gives every channel its value.
        bool found = false;
        for (int a = 1; a <= 255 && !found; ++a) {
          auto mix = [&](int src, int shift) { return src * a / 255 + (255 - a) * channel(was, shift) / 255; };
          found = channel(now, l.r) == mix(colour.r, l.r) && channel(now, l.g) == mix(colour.g, l.g) &&
                  channel(now, l.b) == mix(colour.b, l.b) && (l.a < 0 || channel(now, l.a) == mix(255, l.a));
          if (found && a < colour.a) ++partial;  // wholly inside, the colour's own alpha
        }
        if (!found && wrong++ < 3) ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << was << " -> " << now;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(partial, 60) << "the edges' pixels are among them";
    SDL_FreeSurface(before);
    SDL_FreeSurface(ours);
  }
}

// Blocks of 4 x 4 texels in one random colour and alpha: where SDL's triangles and our
// loop round a texel coordinate differently, only pixels at a block's edge can differ.
SDL_Surface* Blocks(int w, int h, uint32_t seed) {
  SDL_Surface* noise = Noise((w + 3) / 4, (h + 3) / 4, seed);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) *PixelAt(s, x, y) = *PixelAt(noise, x / 4, y / 4);
  SDL_FreeSurface(noise);
  return s;
}

struct MappedCase {
  const char* what;
  SoftBlit::Point a, b, d;  // the corners over the texels (0, 0), (w, 0) and (0, h)
  SoftBlit::Tint tint;
};

// A turned or mirrored picture blends where SDL's textured triangles put it.
TEST(SoftBlitTest, MapsAPictureAsSdlsTrianglesDo) {
  SDL_Surface* picture = Blocks(40, 28, 5);
  const SoftBlit::Tint white{};
  const MappedCase cases[] = {
      {"upright, its own size", {20, 20}, {60, 20}, {20, 48}, white},
      {"a little turned", {20, 10}, {59.4, 16.9}, {15.1, 37.6}, white},
      {"past a quarter turn", {70, 20}, {60, 58}, {42, 12}, white},
      {"upside down and mirrored", {80, 70}, {20, 70}, {80, 30}, white},
      {"tinted and faded", {20, 10}, {59.4, 16.9}, {15.1, 37.6}, {90, 200, 255, 150}},
  };
  for (const MappedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // On one colour, so that a pixel rounded to its neighbour still compares.
    SdlTarget sdl(Plain(kW, kH, 0xFF404040));
    SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl.renderer, picture);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const SDL_Color col{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
    auto vertex = [&](SoftBlit::Point p, float u, float v) {
      return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, col, {u, v}};
    };
    SoftBlit::Point cc{c.b.x + c.d.x - c.a.x, c.b.y + c.d.y - c.a.y};
    const SDL_Vertex v[6] = {vertex(c.a, 0, 0), vertex(c.b, 1, 0), vertex(cc, 1, 1),
                             vertex(cc, 1, 1),  vertex(c.d, 0, 1), vertex(c.a, 0, 0)};
    ASSERT_EQ(SDL_RenderGeometry(sdl.renderer, tex, v, 6, nullptr, 0), 0);
    SDL_RenderPresent(sdl.renderer);
    SDL_DestroyTexture(tex);

    SDL_Surface* ours = Plain(kW, kH, 0xFF404040);
    SoftBlit::Mapping m;
    ASSERT_TRUE(SoftBlit::MapParallelogram(c.a, c.b, c.d, {0, 0}, {40, 0}, {0, 28}, m));
    SoftBlit::CopyMapped(TargetOf(ours), PixelsOf(picture), m, c.tint);
    // Pixels at a block's edge or the picture's may round either way, by a pixel; a
    // picture in the wrong place, a texel off or blended otherwise differs in far more.
    EXPECT_LE(FarFrom(sdl.surface, ours, 2), 4);
    EXPECT_LE(FarFrom(ours, sdl.surface, 2), 4);
    SDL_Surface* plain = Plain(kW, kH, 0xFF404040);
    EXPECT_GT(Compare(ours, plain, 2).differ, 300) << "the picture is drawn";
    SDL_FreeSurface(plain);
    SDL_FreeSurface(ours);
  }
  SDL_FreeSurface(picture);
}

// Every pixel whose centre lies inside the parallelogram shows the texel under that
// centre, and no pixel outside is touched, however it is turned, scaled, skewed or cut by
// the target's edges or its clip (pixels within a hair of an edge may go either way).
TEST(SoftBlitTest, MapsEachPixelCentreToTheTexelUnderIt) {
  // Opaque and clear texels only: a pixel is its texel or the background.
  SDL_Surface* picture = Noise(40, 28, 11);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 40; ++x) *PixelAt(picture, x, y) |= *PixelAt(picture, x, y) >> 24 >= 128 ? 0xFF000000 : 0;
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 40; ++x)
      if (*PixelAt(picture, x, y) >> 24 != 0xFF) *PixelAt(picture, x, y) = 0;
  const SoftBlit::Tint white{};
  const MappedCase cases[] = {
      {"upright, its own size", {20, 20}, {60, 20}, {20, 48}, white},
      {"a little turned", {20, 10}, {59.4, 16.9}, {15.1, 37.6}, white},
      {"mirrored", {60, 20}, {20, 20}, {60, 48}, white},
      {"scaled up and turned, over the edges", {-10, 5}, {70, 40}, {-30, 50}, white},
      {"scaled down", {30, 30}, {47, 33}, {29, 42}, white},
      {"skewed", {10, 10}, {70, 25}, {30, 60}, white},
  };
  const uint32_t back = 0xFF404040;
  for (const MappedCase& c : cases)
    for (bool clipped : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (clipped ? ", clipped" : ""));
      SDL_Surface* ours = Plain(kW, kH, back);
      SoftBlit::Target t = TargetOf(ours);
      if (clipped) t.clipX0 = 25, t.clipY0 = 15, t.clipX1 = 50, t.clipY1 = 41;
      SoftBlit::Mapping m;
      ASSERT_TRUE(SoftBlit::MapParallelogram(c.a, c.b, c.d, {0, 0}, {40, 0}, {0, 28}, m));
      SoftBlit::CopyMapped(t, PixelsOf(picture), m, c.tint);
      // Where each pixel centre lies along the two edges, by Cramer's rule.
      const double e1x = c.b.x - c.a.x, e1y = c.b.y - c.a.y, e2x = c.d.x - c.a.x, e2y = c.d.y - c.a.y;
      const double det = e1x * e2y - e2x * e1y;
      int wrong = 0, checked = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const double px = x + 0.5 - c.a.x, py = y + 0.5 - c.a.y;
          const double s = (px * e2y - e2x * py) / det, tt = (e1x * py - px * e1y) / det;
          const double u = s * 40, v = tt * 28;
          const bool inClip = !clipped || (x >= 25 && x < 50 && y >= 15 && y < 41);
          const bool inside = u >= 0 && u < 40 && v >= 0 && v < 28 && inClip;
          auto nearEdge = [](double q) { return std::fabs(q - std::round(q)) < 0.02; };
          if (nearEdge(u) || nearEdge(v)) continue;
          const uint32_t texel = inside ? *PixelAt(picture, static_cast<int>(u), static_cast<int>(v)) : 0;
          const uint32_t want = texel >> 24 == 0xFF ? texel : back;
          ++checked;
          if (*PixelAt(ours, x, y) != want && wrong++ < 3) ADD_FAILURE() << "at " << x << "," << y;
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_GT(checked, kW * kH / 2);
      SDL_FreeSurface(ours);
    }
  SDL_FreeSurface(picture);
}

// A picture's map of cells (32 texels square) tells which hold nothing: a turned copy
// draws no pixel whose texel lies in a cell marked so, and every other pixel as without
// the map, also along rows that cross such a cell between two that are not. (The map
// here marks a cell that does hold texels, so what is skipped shows.)
TEST(SoftBlitTest, ATurnedCopySkipsTheCellsMarkedClear) {
  constexpr int kPw = 96, kPh = 64;  // 3 x 2 cells
  SDL_Surface* picture = Noise(kPw, kPh, 13);
  for (int y = 0; y < kPh; ++y)
    for (int x = 0; x < kPw; ++x)
      *PixelAt(picture, x, y) = *PixelAt(picture, x, y) >> 24 >= 128 ? *PixelAt(picture, x, y) | 0xFF000000 : 0;
  struct Case {
    const char* what;
    uint8_t cells[6];  // row by row
    SoftBlit::Point a, b, d;
  };
  const Case cases[] = {
      {"upright, the middle of a row marked", {1, 0, 1, 1, 1, 1}, {0, 8}, {96, 8}, {0, 72}},
      {"a little turned", {1, 0, 1, 1, 1, 1}, {2, 4}, {95.5, 12.2}, {-3.4, 67.8}},
      {"mirrored, two marked", {1, 1, 0, 0, 1, 1}, {94, 6}, {1, 6}, {94, 70}},
      {"scaled down and turned", {0, 1, 1, 1, 1, 0}, {20, 20}, {75, 30}, {12, 58}},
      {"none marked", {1, 1, 1, 1, 1, 1}, {2, 4}, {95.5, 12.2}, {-3.4, 67.8}},
  };
  const uint32_t back = 0xFF404040;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* ours = Plain(kW, kH, back);
    SoftBlit::Mapping m;
    ASSERT_TRUE(SoftBlit::MapParallelogram(c.a, c.b, c.d, {0, 0}, {kPw, 0}, {0, kPh}, m));
    m.cells = c.cells, m.cellsX = 3, m.cellsY = 2, m.cellShift = 5;
    SoftBlit::CopyMapped(TargetOf(ours), PixelsOf(picture), m, {});
    const double e1x = c.b.x - c.a.x, e1y = c.b.y - c.a.y, e2x = c.d.x - c.a.x, e2y = c.d.y - c.a.y;
    const double det = e1x * e2y - e2x * e1y;
    int wrong = 0, skipped = 0, shown = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const double px = x + 0.5 - c.a.x, py = y + 0.5 - c.a.y;
        const double u = (px * e2y - e2x * py) / det * kPw, v = (e1x * py - px * e1y) / det * kPh;
        auto nearEdge = [](double q, double step) { return std::fabs(q / step - std::round(q / step)) < 0.02; };
        if (nearEdge(u, 1) || nearEdge(v, 1)) continue;
        const bool inside = u >= 0 && u < kPw && v >= 0 && v < kPh;
        const uint32_t texel = inside ? *PixelAt(picture, static_cast<int>(u), static_cast<int>(v)) : 0;
        const bool marked = inside && !c.cells[static_cast<int>(v) / 32 * 3 + static_cast<int>(u) / 32];
        const uint32_t want = texel >> 24 == 0xFF && !marked ? texel : back;
        skipped += marked && texel != 0, shown += want != back;
        if (*PixelAt(ours, x, y) != want && wrong++ < 3) ADD_FAILURE() << "at " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(shown, 500);
    if (std::string(c.what) != "none marked") {
      EXPECT_GT(skipped, 100) << "a marked cell's texels are left out";
    }
    SDL_FreeSurface(ours);
  }
  SDL_FreeSurface(picture);
}

// A frame of pictures (opaque, see-through, tinted, faded, mirrored, nine-sliced, cut by
// a mask and by the screen's edge) and text is the same drawn through our loops as
// through SDL's own copies, and the loops, not SDL, drew it.
TEST(SoftBlitTest, AFrameIsTheSameAsSdlDrawsIt) {
  test::Harness h(test::Harness::Options{.installGame = false});
  test::TempDir dir;
  Node* canvas = test::MakeCanvas();
  Renderer::SetClearColor(0.2f, 0.3f, 0.4f);
  auto svg = [&](const char* name, const char* body, int width, int height) {
    std::string path = dir.Path() + "/" + name;
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height << "'>"
                        << body << "</svg>";
    return Texture::FromFile(path);
  };
  auto opaque =
      svg("opaque.svg",
          "<rect width='300' height='200' fill='#e0b040'/><circle cx='150' cy='100' r='60' fill='#3070d0'/>", 300, 200);
  auto round = svg("round.svg", "<circle cx='50' cy='50' r='45' fill='#d04060' fill-opacity='0.7'/>", 100, 100);
  auto arrow = svg("arrow.svg", "<path d='M0 0 L100 40 L0 80 Z' fill='#40c080'/>", 100, 80);
  auto picture = [&](std::shared_ptr<Texture> t, Vec2 at, Vec2 size, Node* parent = nullptr) {
    return test::AddPicture(parent ? parent : canvas, std::move(t), at, size);
  };
  picture(opaque, {0, 0}, {1080, 1920});
  picture(opaque, {-300, 600}, {600, 400})->SetColor(Color::Rgb8(0x90, 0xe0, 0xff));
  picture(round, {250, 500}, {300, 300});
  picture(round, {250, 100}, {250, 250})->SetColor(Color(1, 1, 1, 0.4f));
  picture(arrow, {-200, -100}, {300, 240})->GetNode()->SetLocalScale({-1, 1, 1});
  picture(arrow, {200, -300}, {300, 240})->GetNode()->SetLocalScale({1, -1, 1});
  picture(round, {-560, -600}, {400, 400});  // over the screen's left edge
  Node* faded = Node::Create("faded", canvas);
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  picture(opaque, {-100, -700}, {500, 300}, faded);
  Image* sliced = picture(round, {300, -700}, {400, 160});
  Sprite sp = sliced->sprite();
  sp.borderLeft = sp.borderRight = sp.borderTop = sp.borderBottom = 30;
  sliced->SetSprite(sp);
  sliced->type = Image::Type::Sliced;
  Node* mask = Node::Create("mask", canvas);
  mask->SetAnchoredPosition({0, 300});
  mask->SetSizeDelta({300, 200});
  mask->AddComponent<RectMask2D>();
  picture(opaque, {60, 40}, {500, 400}, mask);
  Node* label = Node::Create("label", canvas);
  label->SetAnchoredPosition({0, -400});
  label->SetSizeDelta({900, 200});
  Text* text = label->AddComponent<Text>();
  text->SetFontSize(80);
  text->SetText("<color=#ffee00>加油</color>, 办公室!");
  h.Frames(1);

  // Off-screen (RGBA) and as a window's surface is (RGB, no alpha).
  for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, format);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, format);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(theirs);
    SDL_Renderer* loops = SDL_CreateSoftwareRenderer(ours);
    SoftBlit::Attach(loops, ours);
    for (SDL_Renderer* r : {sdl, loops}) {
      Renderer::DrawFrame(r, h.App().ScreenSize());
      SDL_RenderPresent(r);
    }
    // Without alpha of its own the target's fourth byte means nothing.
    if (format == SDL_PIXELFORMAT_RGB888)
      for (SDL_Surface* s : {theirs, ours})
        for (int y = 0; y < s->h; ++y)
          for (int x = 0; x < s->w; ++x) *PixelAt(s, x, y) |= 0xFF000000;
    // SDL rounds a blend by 255ths or 256ths, as the path it takes: within 2; onto a
    // window's channel order from its own it rounds once more.
    Diff d = Compare(theirs, ours, format == SDL_PIXELFORMAT_RGB888 ? 3 : 2);
    EXPECT_EQ(d.differ, 0) << d.first << " (largest " << d.largest << ")";
    // Not the same by drawing nothing: the text and the pictures are there.
    SDL_Surface* black = Plain(540, 960, 0xFF000000);
    EXPECT_GT(Compare(ours, black, 2).differ, 540 * 960 / 2);
    SDL_FreeSurface(black);
    // Drawn by the loops: a renderer they reach draws its pictures from pixels they read.
    SoftBlit::Target t;
    EXPECT_TRUE(SoftBlit::Begin(loops, t));
    EXPECT_FALSE(SoftBlit::Begin(sdl, t));
    for (SDL_Renderer* r : {sdl, loops}) {
      Texture::ReleaseFor(r);
      SDL_DestroyRenderer(r);
    }
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
  }
}

}  // namespace
}  // namespace vz
