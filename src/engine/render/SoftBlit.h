#pragma once
// Pixel loops of our own for SDL's software renderer, drawing straight into its target's
// pixels where SDL's own are slow: copies with colour or alpha modulation, scaled copies,
// turned and skewed pictures (SDL turns a whole new surface, then blends its bounding box)
// and opaque pictures (copied, not blended). They blend as SDL's software blitters do:
// every channel premultiplied by alpha over 255, then source plus destination times
// (255 - alpha) over 255, so a frame looks as SDL would draw it.
//
// The caller flushes nothing: Begin flushes what the renderer has queued, so the order of
// drawing stays exact. Nothing here is used on any other renderer.

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vz {

class SoftBlit {
 public:
  /// Where the channels of a 32-bit pixel are: bit shifts, `a` < 0 for none.
  struct Layout {
    int r = 0, g = 8, b = 16, a = 24;
  };
  /// 32-bit pixels, `pitch` bytes a row, and a rectangle known to be fully opaque
  /// [opaqueX0, opaqueX1) x [opaqueY0, opaqueY1) (none when empty).
  struct Pixels {
    uint8_t* data = nullptr;
    int pitch = 0, w = 0, h = 0;
    Layout layout;
    int opaqueX0 = 0, opaqueY0 = 0, opaqueX1 = 0, opaqueY1 = 0;
  };
  /// What a draw may touch: the target's pixels, and its clip in whole pixels.
  struct Target {
    Pixels pixels;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  };
  /// The colour a copy is multiplied by (as SDL's colour and alpha modulation).
  struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
  };

  /// A software renderer drawing into `surface` (made by SDL_CreateSoftwareRenderer): its
  /// pixels become reachable. Forgotten by Detach, which Texture::ReleaseFor calls, as it
  /// must be called before the renderer is destroyed.
  static void Attach(SDL_Renderer* renderer, SDL_Surface* surface);
  static void Detach(SDL_Renderer* renderer);
  /// Whether `renderer` is SDL's software one.
  static bool IsSoftware(SDL_Renderer* renderer);
  /// The pixels `renderer` draws into now (a window's surface or an attached one), after
  /// flushing what it has queued; false when they cannot be reached (another renderer, a
  /// target texture, a scaled or moved viewport, a format of another kind): SDL draws then.
  static bool Begin(SDL_Renderer* renderer, Target& target);
  /// The format a texture for `renderer` is best made in, for streaming: the target's
  /// channel order with alpha; 0 when it is not SDL's software renderer.
  static uint32_t TextureFormatFor(SDL_Renderer* renderer);
  /// The pixels of a texture the software renderer made for streaming; false otherwise.
  static bool Source(SDL_Texture* texture, Pixels& pixels);

  /// Copies the texels [sx, sx + sw) x [sy, sy + sh) onto the pixels [dx, dx + dw) x
  /// [dy, dy + dh), mirrored as asked, scaled by picking the texel SDL's scaled copy picks
  /// (the one under each pixel's centre in 16.16 fixed point), tinted and blended.
  /// `smooth`: a scaled copy mixes the four texels around each pixel's centre, as SDL's
  /// linear stretch does, before it blends. Untinted texels of the source's opaque
  /// rectangle replace what is there: the same pixels a blend gives, found faster.
  static void Copy(const Target& target, const Pixels& source, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                   int dh, bool flipX, bool flipY, Tint tint, bool smooth = false);

  /// A picture under an affine map, texel coordinates as a function of target pixels:
  /// the pixel whose centre is (x, y) shows the texel at (u, v) = origin + x * alongX +
  /// y * alongY, nearest, drawn only where (u, v) lies in the texel rectangle.
  struct Mapping {
    double u0 = 0, v0 = 0;      // (u, v) at the target's (0, 0)
    double dudx = 1, dvdx = 0;  // per target pixel to the right
    double dudy = 0, dvdy = 1;  // per target pixel down
    double uMin = 0, vMin = 0;  // the texel rectangle, texel units
    double uMax = 0, vMax = 0;
    int boundX0 = 0, boundY0 = 0;  // target pixels that may be touched
    int boundX1 = 0, boundY1 = 0;
    /// Which cells of 2^cellShift texels square hold anything (row by row, `cellsX` a
    /// row; zero: entirely clear, skipped), or null.
    const uint8_t* cells = nullptr;
    int cellsX = 0, cellsY = 0, cellShift = 5;
  };
  struct Point {
    double x = 0, y = 0;
  };
  /// The mapping of a parallelogram whose corners `a`, `b` and `d` (target pixels; the
  /// fourth is b + d - a) show the texels `ta`, `tb` and `td` (texel units); false when it
  /// has no area. The texel rectangle is the one its corners span.
  static bool MapParallelogram(Point a, Point b, Point d, Point ta, Point tb, Point td, Mapping& map);
  /// Draws `source` under `map`, tinted and blended.
  static void CopyMapped(const Target& target, const Pixels& source, const Mapping& map, Tint tint);

  /// Fills [x0, x1) x [y0, y1) with `tint`, blended unless it is opaque.
  static void Fill(const Target& target, int x0, int y0, int x1, int y1, Tint tint);
  /// Fills the pixels whose centres lie inside the triangle (a, b, c) with `tint`, as
  /// Fill blends. A pixel centre on an edge two triangles share goes to one of them only,
  /// so a shape made of triangles is blended once everywhere.
  static void FillTriangle(const Target& target, Point a, Point b, Point c, Tint tint);
  /// Fills the triangle (a, b, c) with `tint` smoothed at its edges, as a picture of it
  /// would be: a pixel takes the colour by how much of it lies inside (from its centre's
  /// distance to each edge, a pixel-wide ramp across the edge). For a shape drawn alone:
  /// two of them sharing an edge each cover it partly.
  static void FillSmoothTriangle(const Target& target, Point a, Point b, Point c, Tint tint);
  /// Fills the quad a b c d as the triangles (a, b, c) and (c, d, a) would, in one pass
  /// when it is convex.
  static void FillQuad(const Target& target, Point a, Point b, Point c, Point d, Tint tint);
};

}  // namespace vz
