#include "engine/render/SoftBlit.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace vz {
namespace {
std::vector<std::pair<SDL_Renderer*, SDL_Surface*>>& Attached() {
  static std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> attached;
  return attached;
}

// A 32-bit format whose channels are whole bytes; false for any other.
bool LayoutOf(Uint32 format, SoftBlit::Layout& l) {
  int bpp = 0;
  Uint32 rm = 0, gm = 0, bm = 0, am = 0;
  if (!SDL_PixelFormatEnumToMasks(format, &bpp, &rm, &gm, &bm, &am) || bpp != 32) return false;
  auto shift = [](Uint32 mask, int& at) {
    for (int s = 0; s < 32; s += 8)
      if (mask == 0xFFu << s) {
        at = s;
        return true;
      }
    return false;
  };
  if (!shift(rm, l.r) || !shift(gm, l.g) || !shift(bm, l.b)) return false;
  l.a = -1;
  return am == 0 || shift(am, l.a);
}

// Exact for 0 <= x <= 255 * 255, as SDL's blitters divide.
inline uint32_t Div255(uint32_t x) { return x / 255; }

// Channel places known when the loops are built (the usual formats), or read at run time.
template <int R, int G, int B, int A>
struct Fixed {
  static constexpr int r = R, g = G, b = B, a = A;
};
struct Dynamic {
  int r, g, b, a;
};
using Rgba32 = Fixed<0, 8, 16, 24>;  // SDL_PIXELFORMAT_RGBA32 on a little-endian machine
using Xrgb = Fixed<16, 8, 0, -1>;    // a window's surface: RGB888
using Argb = Fixed<16, 8, 0, 24>;

// How SDL rounds a blend. Its copy at the picture's own size of a picture in the target's
// format, untinted, works in 256ths (an opaque target may keep a little less than full
// alpha); every other copy, tinted or scaled, divides by 255.
enum class Round { By255, By256 };

// Blends one texel over one pixel as SDL's software blitters do.
template <Round F, bool Tinted, class S, class D>
struct Blend {
  S s;
  D d;
  SoftBlit::Tint tint;

  [[gnu::always_inline]] inline void operator()(uint32_t texel, uint32_t& pixel) const {
    uint32_t a = s.a >= 0 ? (texel >> s.a) & 0xFF : 0xFF;
    if (a == 0) return;
    if constexpr (Tinted) {
      a = Div255(a * tint.a);
      if (a == 0) return;
    }
    const uint32_t dAlpha = d.a >= 0 ? 0xFFu << d.a : 0;
    uint32_t r = (texel >> s.r) & 0xFF, g = (texel >> s.g) & 0xFF, b = (texel >> s.b) & 0xFF;
    if constexpr (Tinted) r = Div255(r * tint.r), g = Div255(g * tint.g), b = Div255(b * tint.b);
    if (a == 0xFF) {
      pixel = r << d.r | g << d.g | b << d.b | dAlpha;
      return;
    }
    const uint32_t p = pixel, inv = 255 - a;
    const uint32_t pr = (p >> d.r) & 0xFF, pg = (p >> d.g) & 0xFF, pb = (p >> d.b) & 0xFF;
    uint32_t out;
    if constexpr (F == Round::By256) {
      out = ((r * a >> 8) + (pr * inv >> 8)) << d.r | ((g * a >> 8) + (pg * inv >> 8)) << d.g |
            ((b * a >> 8) + (pb * inv >> 8)) << d.b;
      if (d.a >= 0) out |= ((255 * a >> 8) + (((p >> d.a) & 0xFF) * inv >> 8)) << d.a;
    } else {
      // Premultiplied, then over what is there.
      out = (Div255(r * a) + Div255(inv * pr)) << d.r | (Div255(g * a) + Div255(inv * pg)) << d.g |
            (Div255(b * a) + Div255(inv * pb)) << d.b;
      if (d.a >= 0) out |= (a + Div255(inv * ((p >> d.a) & 0xFF))) << d.a;
    }
    pixel = out;
  }
};

// Whether blends of S over D can go four pixels at a time: SDL's 256ths, untinted, the
// colour channels in the same places (the target's alpha, if any, in the source's).
template <class B>
struct Wide : std::false_type {};
#if defined(__SSE2__)
template <int R, int G, int B, int A, int R2, int G2, int B2, int A2>
struct Wide<Blend<Round::By256, false, Fixed<R, G, B, A>, Fixed<R2, G2, B2, A2>>>
    : std::bool_constant<A >= 0 && (A2 == A || A2 < 0) && R == R2 && G == G2 && B == B2> {};

// Four texels over four pixels in SDL's 256ths: clear texels leave the pixel, opaque ones
// replace it, the rest mix as (texel * alpha >> 8) + (pixel * (255 - alpha) >> 8), with
// the alpha channel's own texel weighing 255.
template <int A>
inline __m128i Over256(__m128i src, __m128i dst) {
  const __m128i zero = _mm_setzero_si128(), amask = _mm_set1_epi32(static_cast<int>(0xFFu << A));
  const __m128i sa = _mm_and_si128(src, amask);
  const __m128i clear = _mm_cmpeq_epi32(sa, zero), full = _mm_cmpeq_epi32(sa, amask);
  const __m128i a32 = _mm_srli_epi32(sa, A);
  const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
  // The alpha lane of each pixel in 16-bit lanes, and 255 in every lane.
  const __m128i lane = A == 0    ? _mm_set_epi16(0, 0, 0, -1, 0, 0, 0, -1)
                       : A == 8  ? _mm_set_epi16(0, 0, -1, 0, 0, 0, -1, 0)
                       : A == 16 ? _mm_set_epi16(0, -1, 0, 0, 0, -1, 0, 0)
                                 : _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i ff = _mm_set1_epi16(0xFF);
  auto half = [&](__m128i s16, __m128i d16, __m128i aa) {
    const __m128i ms = _mm_or_si128(_mm_andnot_si128(lane, aa), _mm_and_si128(lane, ff));
    const __m128i md = _mm_xor_si128(aa, ff);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, ms), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, md), 8));
  };
  const __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(a16, a16));
  const __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(a16, a16));
  const __m128i mixed = _mm_packus_epi16(lo, hi);
  const __m128i keep = _mm_and_si128(clear, dst), take = _mm_and_si128(full, src);
  return _mm_or_si128(_mm_or_si128(keep, take), _mm_andnot_si128(_mm_or_si128(clear, full), mixed));
}

// Whether blends by 255ths (tinted or not) of S over D can go four pixels at a time: the
// colour channels in the same places, alpha in the fourth byte.
template <class B>
struct Wide255 : std::false_type {};
template <bool Tinted, int R, int G, int B, int A, int R2, int G2, int B2, int A2>
struct Wide255<Blend<Round::By255, Tinted, Fixed<R, G, B, A>, Fixed<R2, G2, B2, A2>>>
    : std::bool_constant<A == 24 && (A2 == 24 || A2 < 0) && R == R2 && G == G2 && B == B2> {};

// x / 255 in each 16-bit lane as (x + 1 + (x >> 8)) >> 8, exact for every product of two bytes.
inline __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Four texels over four pixels by 255ths, `tint16` each channel's tint in 16-bit lanes
// (two pixels' worth): every channel tinted, then premultiplied by the tinted alpha and
// laid over the pixel; the alpha channel's own texel weighs 255. Clear texels leave the
// pixel as it is and opaque untinted ones replace it, as the one-pixel blend does.
inline __m128i Over255(__m128i src, __m128i dst, __m128i tint16) {
  const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xFF);
  const __m128i lane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);  // the fourth byte's lanes
  auto half = [&](__m128i s16, __m128i d16) {
    const __m128i c = Div255x8(_mm_mullo_epi16(s16, tint16));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
    const __m128i s2 = _mm_or_si128(_mm_andnot_si128(lane, c), _mm_and_si128(lane, ff));
    return _mm_add_epi16(Div255x8(_mm_mullo_epi16(s2, a)), Div255x8(_mm_mullo_epi16(d16, _mm_xor_si128(a, ff))));
  };
  return _mm_packus_epi16(half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero)),
                          half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero)));
}
#endif

// Blends `n` texels over `n` pixels, four at a time where the blend allows.
template <class B>
[[gnu::always_inline]] inline void Run(const B& blend, const uint32_t* texels, uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  if constexpr (Wide<B>::value) {
    using S = decltype(blend.s);
    const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFFu << S::a));
    for (; i + 4 <= n; i += 4) {
      const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
      const __m128i sa = _mm_and_si128(src, amask);
      const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(sa, _mm_setzero_si128()));
      if (clear == 0xFFFF) continue;
      __m128i* at = reinterpret_cast<__m128i*>(dst + i);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xFFFF) {
        _mm_storeu_si128(at, src);
        continue;
      }
      _mm_storeu_si128(at, Over256<S::a>(src, _mm_loadu_si128(at)));
    }
  } else if constexpr (Wide255<B>::value) {
    using S = decltype(blend.s);
    const SoftBlit::Tint& t = blend.tint;
    const bool tinted = !(t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255);
    const uint32_t packed = static_cast<uint32_t>(t.r) << S::r | static_cast<uint32_t>(t.g) << S::g |
                            static_cast<uint32_t>(t.b) << S::b | static_cast<uint32_t>(t.a) << 24;
    const __m128i tint16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(packed)), _mm_setzero_si128());
    const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
      const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
      const __m128i sa = _mm_and_si128(src, amask);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, _mm_setzero_si128())) == 0xFFFF) continue;
      __m128i* at = reinterpret_cast<__m128i*>(dst + i);
      if (!tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xFFFF) {
        _mm_storeu_si128(at, src);
        continue;
      }
      _mm_storeu_si128(at, Over255(src, _mm_loadu_si128(at), tint16));
    }
  }
#endif
  for (; i < n; ++i) blend(texels[i], dst[i]);
}

bool Is(const SoftBlit::Layout& l, int r, int g, int b, int a) { return l.r == r && l.g == g && l.b == b && l.a == a; }

// Calls `draw` with the blend for a source and a target of these layouts, built for them
// where they are the usual ones. `quick`: SDL's copy at the picture's own size.
template <class Draw>
void WithBlend(const SoftBlit::Layout& s, const SoftBlit::Layout& d, SoftBlit::Tint t, bool quick, Draw&& draw) {
  const bool tinted = !(t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255);
  auto with = [&]<class S, class D>(S sl, D dl) {
    if (tinted)
      draw(Blend<Round::By255, true, S, D>{sl, dl, t});
    else if (quick && s.r == d.r && s.g == d.g && s.b == d.b && (s.a == d.a || d.a < 0))
      draw(Blend<Round::By256, false, S, D>{sl, dl, t});
    else
      draw(Blend<Round::By255, false, S, D>{sl, dl, t});
  };
  if (Is(s, 0, 8, 16, 24) && Is(d, 0, 8, 16, 24))
    with(Rgba32{}, Rgba32{});
  else if (Is(s, 16, 8, 0, 24) && Is(d, 16, 8, 0, -1))
    with(Argb{}, Xrgb{});
  else if (Is(s, 16, 8, 0, 24) && Is(d, 16, 8, 0, 24))
    with(Argb{}, Argb{});
  else if (Is(s, 0, 8, 16, 24) && Is(d, 16, 8, 0, -1))
    with(Rgba32{}, Xrgb{});
  else if (Is(s, 0, 8, 16, 24) && Is(d, 16, 8, 0, 24))
    with(Rgba32{}, Argb{});
  else
    with(Dynamic{s.r, s.g, s.b, s.a}, Dynamic{d.r, d.g, d.b, d.a});
}

// floor and ceil of values well within 64 bits, without a call into libm: row loops take
// several a row.
inline int64_t FloorOf(double t) {
  const auto i = static_cast<int64_t>(t);
  return i - (static_cast<double>(i) > t);
}
inline int64_t CeilOf(double t) {
  const auto i = static_cast<int64_t>(t);
  return i + (static_cast<double>(i) < t);
}

inline const uint32_t* Row(const SoftBlit::Pixels& p, int y) {
  return reinterpret_cast<const uint32_t*>(p.data + static_cast<ptrdiff_t>(y) * p.pitch);
}
inline uint32_t* Row(const SoftBlit::Target& t, int y) {
  return reinterpret_cast<uint32_t*>(t.pixels.data + static_cast<ptrdiff_t>(y) * t.pixels.pitch);
}
// Where SDL's linear stretch reads along one axis for pixel `i` of `d` from `n` texels:
// the pixel's centre mapped back in 16.16 fixed point, less half a texel, kept inside; the
// two texels around it and the weight of the second, in 128ths.
struct Tap {
  int first, second, weight;
};
Tap TapAt(int n, int d, int i) {
  const int64_t step = (static_cast<int64_t>(n) << 16) / d;
  int64_t at = step * i + step / 2 - 0x8000;
  if (at < 0) at = 0;
  int first = static_cast<int>(at >> 16), weight = static_cast<int>((at & 0xFFFF) >> 9);
  if (first >= n - 1) first = n - 1, weight = 0;
  return {first, std::min(first + 1, n - 1), weight};
}

// Mixes two pixels channel by channel, `w` 128ths of the second: two channels at a time
// in 16-bit lanes, which never carry into each other.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t w) {
  const uint32_t v = 128 - w;
  const uint32_t lo = (((p & 0x00FF00FF) * v + (q & 0x00FF00FF) * w) >> 7) & 0x00FF00FF;
  const uint32_t hi = ((((p >> 8) & 0x00FF00FF) * v + ((q >> 8) & 0x00FF00FF) * w) >> 7) & 0x00FF00FF;
  return lo | hi << 8;
}

// A scaled copy mixed from the texels around each pixel's centre, then blended.
void CopySmooth(const SoftBlit::Target& target, const SoftBlit::Pixels& source, int sx, int sy, int sw, int sh, int dx,
                int dy, int dw, int dh, bool flipX, bool flipY, SoftBlit::Tint tint, int x0, int y0, int x1, int y1) {
  static thread_local std::vector<Tap> columns;
  columns.resize(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    Tap t = TapAt(sw, dw, flipX ? dx + dw - 1 - x : x - dx);
    columns[static_cast<size_t>(x - x0)] = {sx + t.first, sx + t.second, t.weight};
  }
  // The source columns the row reads: each is mixed down the rows once, then across.
  int lo = columns.front().first, hi = columns.front().second;
  for (const Tap& c : columns) lo = std::min(lo, c.first), hi = std::max(hi, c.second);
  static thread_local std::vector<uint32_t> mixed, down;
  mixed.resize(columns.size());
  down.resize(static_cast<size_t>(hi - lo + 1));
  WithBlend(source.layout, target.pixels.layout, tint, true, [&](const auto& blend) {
    for (int y = y0; y < y1; ++y) {
      Tap r = TapAt(sh, dh, flipY ? dy + dh - 1 - y : y - dy);
      const uint32_t *a = Row(source, sy + r.first) + lo, *b = Row(source, sy + r.second) + lo;
      const int n = hi - lo + 1;
      uint32_t* d = down.data();
      int k = 0;
#if defined(__SSE2__)
      // Four texels at a time in 16-bit lanes: (a * (128 - w) + b * w) >> 7 never passes 15 bits.
      const __m128i zero = _mm_setzero_si128(), wa = _mm_set1_epi16(static_cast<short>(128 - r.weight)),
                    wb = _mm_set1_epi16(static_cast<short>(r.weight));
      for (; k + 4 <= n; k += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
        auto half = [&](__m128i p16, __m128i q16) {
          return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p16, wa), _mm_mullo_epi16(q16, wb)), 7);
        };
        const __m128i m = _mm_packus_epi16(half(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero)),
                                           half(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), m);
      }
#endif
      for (; k < n; ++k) d[k] = Mix(a[k], b[k], r.weight);
      uint32_t* out = mixed.data();
      for (const Tap& c : columns) *out++ = Mix(d[c.first - lo], d[c.second - lo], c.weight);
      Run(blend, mixed.data(), Row(target, y) + x0, x1 - x0);
    }
  });
}
}  // namespace

void SoftBlit::Attach(SDL_Renderer* renderer, SDL_Surface* surface) {
  Detach(renderer);
  if (renderer && surface) Attached().emplace_back(renderer, surface);
}

void SoftBlit::Detach(SDL_Renderer* renderer) {
  std::erase_if(Attached(), [renderer](const auto& a) { return a.first == renderer; });
}

bool SoftBlit::IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

namespace {
// The pixels a software renderer draws into: the surface attached to it last, else its window's.
SDL_Surface* SurfaceOf(SDL_Renderer* renderer) {
  const auto& attached = Attached();
  for (auto a = attached.rbegin(); a != attached.rend(); ++a)
    if (a->first == renderer) return a->second;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  return window ? SDL_GetWindowSurface(window) : nullptr;
}
}  // namespace

bool SoftBlit::Begin(SDL_Renderer* renderer, Target& target) {
  if (!IsSoftware(renderer) || SDL_GetRenderTarget(renderer)) return false;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  if (scaleX != 1 || scaleY != 1 || view.x != 0 || view.y != 0) return false;
  SDL_Surface* surface = SurfaceOf(renderer);
  if (!surface || SDL_MUSTLOCK(surface) || !surface->pixels) return false;
  Target t;
  if (!LayoutOf(surface->format->format, t.pixels.layout)) return false;
  SDL_RenderFlush(renderer);  // what was asked for before lies under what comes now
  t.pixels.data = static_cast<uint8_t*>(surface->pixels);
  t.pixels.pitch = surface->pitch;
  t.pixels.w = surface->w, t.pixels.h = surface->h;
  t.clipX1 = std::min(surface->w, view.w > 0 ? view.w : surface->w);
  t.clipY1 = std::min(surface->h, view.h > 0 ? view.h : surface->h);
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect c{};
    SDL_RenderGetClipRect(renderer, &c);
    t.clipX0 = std::max(0, c.x), t.clipY0 = std::max(0, c.y);
    t.clipX1 = std::min(t.clipX1, c.x + c.w), t.clipY1 = std::min(t.clipY1, c.y + c.h);
  }
  target = t;
  return true;
}

uint32_t SoftBlit::TextureFormatFor(SDL_Renderer* renderer) {
  if (!IsSoftware(renderer)) return 0;
  SDL_Surface* surface = SurfaceOf(renderer);
  Layout l;
  if (surface && LayoutOf(surface->format->format, l) && l.r == 16 && l.g == 8 && l.b == 0)
    return SDL_PIXELFORMAT_ARGB8888;
  return SDL_PIXELFORMAT_RGBA32;
}

bool SoftBlit::Source(SDL_Texture* texture, Pixels& pixels) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  Layout layout;
  if (!LayoutOf(format, layout) || layout.a < 0) return false;
  void* data = nullptr;
  int pitch = 0;
  // The software renderer hands out the texture's own pixels, which stay where they are
  // while it lives; unlocking sends nothing anywhere.
  if (SDL_LockTexture(texture, nullptr, &data, &pitch) != 0) return false;
  SDL_UnlockTexture(texture);
  pixels.data = static_cast<uint8_t*>(data);
  pixels.pitch = pitch;
  pixels.w = w, pixels.h = h;
  pixels.layout = layout;
  return true;
}

void SoftBlit::Copy(const Target& target, const Pixels& source, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                    int dh, bool flipX, bool flipY, Tint tint, bool smooth) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  sx = std::clamp(sx, 0, source.w), sy = std::clamp(sy, 0, source.h);
  sw = std::min(sw, source.w - sx), sh = std::min(sh, source.h - sy);
  if (sw <= 0 || sh <= 0) return;
  const int x0 = std::max(dx, target.clipX0), x1 = std::min(dx + dw, target.clipX1);
  const int y0 = std::max(dy, target.clipY0), y1 = std::min(dy + dh, target.clipY1);
  if (x1 <= x0 || y1 <= y0) return;
  if (smooth && (sw != dw || sh != dh)) {
    CopySmooth(target, source, sx, sy, sw, sh, dx, dy, dw, dh, flipX, flipY, tint, x0, y0, x1, y1);
    return;
  }
  // The texel under each pixel's centre, in 16.16 fixed point, as SDL's scaled copy
  // steps; a mirrored copy is the scaled one read backwards.
  const uint64_t incX = (static_cast<uint64_t>(sw) << 16) / dw, incY = (static_cast<uint64_t>(sh) << 16) / dh;
  static thread_local std::vector<int> columns;
  columns.resize(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    int i = flipX ? dx + dw - 1 - x : x - dx;
    columns[static_cast<size_t>(x - x0)] = sx + std::min(sw - 1, static_cast<int>((incX / 2 + i * incX) >> 16));
  }
  const bool straight = sw == dw && !flipX, sameSize = sw == dw && sh == dh;
  // The pixels of each row whose texels lie in the opaque rectangle's columns, one run as
  // the columns only grow or only shrink; copied straight on the rows it spans.
  const Layout &sl = source.layout, &dl = target.pixels.layout;
  const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  int runA = 0, runB = 0;
  if (untinted && sl.r == dl.r && sl.g == dl.g && sl.b == dl.b && (sl.a == dl.a || dl.a < 0)) {
    const int n = x1 - x0;
    auto in = [&](int i) {
      return columns[static_cast<size_t>(i)] >= source.opaqueX0 && columns[static_cast<size_t>(i)] < source.opaqueX1;
    };
    while (runA < n && !in(runA)) ++runA;
    runB = runA;
    while (runB < n && in(runB)) ++runB;
  }
  WithBlend(source.layout, target.pixels.layout, tint, sameSize, [&](const auto& blend) {
    auto span = [&](const uint32_t* src, uint32_t* dst, int from, int to) {
      if (straight) {
        Run(blend, src + columns[0] + from, dst + from, to - from);
      } else {
        for (int i = from; i < to; ++i) blend(src[columns[static_cast<size_t>(i)]], dst[i]);
      }
    };
    for (int y = y0; y < y1; ++y) {
      int j = flipY ? dy + dh - 1 - y : y - dy;
      const int row = sy + std::min(sh - 1, static_cast<int>((incY / 2 + j * incY) >> 16));
      const uint32_t* src = Row(source, row);
      uint32_t* dst = Row(target, y) + x0;
      if (runB > runA && row >= source.opaqueY0 && row < source.opaqueY1) {
        span(src, dst, 0, runA);
        if (straight)
          std::memcpy(dst + runA, src + columns[0] + runA, static_cast<size_t>(runB - runA) * 4);
        else
          for (int i = runA; i < runB; ++i) dst[i] = src[columns[static_cast<size_t>(i)]];
        span(src, dst, runB, x1 - x0);
      } else {
        span(src, dst, 0, x1 - x0);
      }
    }
  });
}

bool SoftBlit::MapParallelogram(Point a, Point b, Point d, Point ta, Point tb, Point td, Mapping& m) {
  const double e1x = b.x - a.x, e1y = b.y - a.y, e2x = d.x - a.x, e2y = d.y - a.y;
  const double det = e1x * e2y - e2x * e1y;
  if (!(std::fabs(det) > 1e-9) || !std::isfinite(det)) return false;
  // Along the two edges per target pixel, then the texels those steps cross.
  const double sdx = e2y / det, sdy = -e2x / det, tdx = -e1y / det, tdy = e1x / det;
  const double u1 = tb.x - ta.x, v1 = tb.y - ta.y, u2 = td.x - ta.x, v2 = td.y - ta.y;
  m.dudx = u1 * sdx + u2 * tdx, m.dudy = u1 * sdy + u2 * tdy;
  m.dvdx = v1 * sdx + v2 * tdx, m.dvdy = v1 * sdy + v2 * tdy;
  m.u0 = ta.x - m.dudx * a.x - m.dudy * a.y;
  m.v0 = ta.y - m.dvdx * a.x - m.dvdy * a.y;
  const Point c{b.x + d.x - a.x, b.y + d.y - a.y}, tc{tb.x + td.x - ta.x, tb.y + td.y - ta.y};
  m.uMin = std::min({ta.x, tb.x, tc.x, td.x}), m.uMax = std::max({ta.x, tb.x, tc.x, td.x});
  m.vMin = std::min({ta.y, tb.y, tc.y, td.y}), m.vMax = std::max({ta.y, tb.y, tc.y, td.y});
  const double lx = std::min({a.x, b.x, c.x, d.x}), hx = std::max({a.x, b.x, c.x, d.x});
  const double ly = std::min({a.y, b.y, c.y, d.y}), hy = std::max({a.y, b.y, c.y, d.y});
  if (!(hx - lx < 1e7 && hy - ly < 1e7)) return false;
  m.boundX0 = static_cast<int>(std::floor(lx)) - 1, m.boundX1 = static_cast<int>(std::ceil(hx)) + 1;
  m.boundY0 = static_cast<int>(std::floor(ly)) - 1, m.boundY1 = static_cast<int>(std::ceil(hy)) + 1;
  return true;
}

void SoftBlit::CopyMapped(const Target& target, const Pixels& source, const Mapping& m, Tint tint) {
  const int y0 = std::max(m.boundY0, target.clipY0), y1 = std::min(m.boundY1, target.clipY1);
  const int bx0 = std::max(m.boundX0, target.clipX0), bx1 = std::min(m.boundX1, target.clipX1);
  if (y1 <= y0 || bx1 <= bx0) return;
  // The whole texels the rectangle holds: nothing outside them is ever read.
  const int tu0 = std::max(0, static_cast<int>(std::floor(m.uMin)));
  const int tv0 = std::max(0, static_cast<int>(std::floor(m.vMin)));
  const int tu1 = std::min(source.w, static_cast<int>(std::ceil(m.uMax))) - 1;
  const int tv1 = std::min(source.h, static_cast<int>(std::ceil(m.vMax))) - 1;
  if (tu1 < tu0 || tv1 < tv0) return;
  // Narrows [lo, hi) of pixel centres along a row to where base + step * x lies in [a, b).
  auto narrow = [](double base, double step, double a, double b, double& lo, double& hi) {
    if (step == 0) {
      if (base < a || base >= b) hi = lo;
      return;
    }
    double p = (a - base) / step, q = (b - base) / step;
    if (step < 0) std::swap(p, q);
    lo = std::max(lo, p), hi = std::min(hi, q);
  };
  // 16.16 fixed point along a row; the texels are kept inside the rectangle, which a last
  // bit of rounding at its edges may leave.
  auto fixed = [](double t) { return FloorOf(t * 65536.0); };
  const int64_t du = fixed(m.dudx), dv = fixed(m.dvdx);
  const uint8_t* base = source.data;
  const ptrdiff_t pitch = source.pitch;
  // The blend chosen once for every row: a small turned piece has only a few pixels a row.
  WithBlend(source.layout, target.pixels.layout, tint, true, [&](const auto& blend) {
    for (int y = y0; y < y1; ++y) {
      const double yc = y + 0.5;
      const double ub = m.u0 + m.dudy * yc, vb = m.v0 + m.dvdy * yc;
      double lo = bx0 + 0.5, hi = bx1 - 0.5 + 1e-9;
      narrow(ub, m.dudx, m.uMin, m.uMax, lo, hi);
      narrow(vb, m.dvdx, m.vMin, m.vMax, lo, hi);
      if (!(hi > lo)) continue;
      // Pixels whose centre x + 0.5 lies in [lo, hi].
      const int xs = std::max(bx0, static_cast<int>(CeilOf(lo - 0.5)));
      const int xe = std::min(bx1, static_cast<int>(FloorOf(hi - 0.5)) + 1);
      if (xe <= xs) continue;
      uint32_t* dst = Row(target, y);
      int64_t u = fixed(ub + m.dudx * (xs + 0.5)), v = fixed(vb + m.dvdx * (xs + 0.5));
      // The row's texels run straight from its first to its last, so they stay within
      // the cells between those two: when none of those is clear, the row needs no
      // cutting at cells (a mostly opaque picture's rows, a division or two a cell).
      bool cut = m.cells != nullptr;
      if (cut) {
        auto cellOf = [&](int64_t t, int from, int to) {
          const int i = static_cast<int>(t >> 16);
          return (i < from ? from : i > to ? to : i) >> m.cellShift;
        };
        const int64_t ue = u + (xe - xs - 1) * du, ve = v + (xe - xs - 1) * dv;
        const int ca = cellOf(u, tu0, tu1), cb = cellOf(ue, tu0, tu1);
        const int ra = cellOf(v, tv0, tv1), rb = cellOf(ve, tv0, tv1);
        bool full = std::max(ca, cb) < m.cellsX && std::max(ra, rb) < m.cellsY;
        for (int cv = std::min(ra, rb); full && cv <= std::max(ra, rb); ++cv)
          for (int cu = std::min(ca, cb); full && cu <= std::max(ca, cb); ++cu) full = m.cells[cv * m.cellsX + cu] != 0;
        cut = !full;
      }
      for (int x = xs; x < xe;) {
        // One cell at a time: the pixels until the texel leaves the cell it is in.
        int n = xe - x;
        if (cut) {
          const int shift = m.cellShift;
          int tu = static_cast<int>(u >> 16), tv = static_cast<int>(v >> 16);
          tu = tu < tu0 ? tu0 : tu > tu1 ? tu1 : tu;
          tv = tv < tv0 ? tv0 : tv > tv1 ? tv1 : tv;
          const int cu = tu >> shift, cv = tv >> shift;
          auto leave = [&](int64_t at, int64_t step, int cell) {
            const int64_t from = static_cast<int64_t>(cell) << (shift + 16), to = from + (int64_t{1} << (shift + 16));
            if (step > 0) n = static_cast<int>(std::min<int64_t>(n, (to - at + step - 1) / step));
            if (step < 0) n = static_cast<int>(std::min<int64_t>(n, (at - from) / -step + 1));
          };
          leave(u, du, cu);
          leave(v, dv, cv);
          n = std::max(n, 1);
          if (cu >= m.cellsX || cv >= m.cellsY || !m.cells[cv * m.cellsX + cu]) {
            x += n, u += n * du, v += n * dv;
            continue;
          }
        }
        // Gathered a few at a time, then blended together.
        uint32_t texels[64];
        while (n > 0) {
          const int k = std::min(n, 64);
          // The texel runs straight along the pixels: when both ends lie inside the
          // rectangle, so does every texel between, and none needs keeping inside.
          const int64_t ue = u + (k - 1) * du, ve = v + (k - 1) * dv;
          auto in = [](int64_t t, int from, int to) { return (t >> 16) >= from && (t >> 16) <= to; };
          // In locals: stepped through the captured references, each texel would wait on
          // the last one's store.
          int64_t cu = u, cv = v;
          const int64_t su = du, sv = dv;
          if (in(u, tu0, tu1) && in(ue, tu0, tu1) && in(v, tv0, tv1) && in(ve, tv0, tv1)) {
            for (int i = 0; i < k; ++i, cu += su, cv += sv)
              texels[i] = reinterpret_cast<const uint32_t*>(base + (cv >> 16) * pitch)[cu >> 16];
          } else {
            const int lu = tu0, hu = tu1, lv = tv0, hv = tv1;
            for (int i = 0; i < k; ++i, cu += su, cv += sv) {
              int tu = static_cast<int>(cu >> 16), tv = static_cast<int>(cv >> 16);
              tu = tu < lu ? lu : tu > hu ? hu : tu;
              tv = tv < lv ? lv : tv > hv ? hv : tv;
              texels[i] = reinterpret_cast<const uint32_t*>(base + tv * pitch)[tu];
            }
          }
          u = cu, v = cv;
          Run(blend, texels, dst + x, k);
          x += k, n -= k;
        }
      }
    }
  });
}

namespace {
// A colour ready to be laid over pixels: premultiplied, and what is left of the pixel.
struct Paint {
  uint32_t a = 0, inv = 0, pr = 0, pg = 0, pb = 0, over = 0;
  uint32_t kept = 0;  // the channels a blended pixel keeps: a target without alpha has that byte 0
  bool opaque = false;
  SoftBlit::Layout d;

  Paint(SoftBlit::Tint t, const SoftBlit::Layout& layout) : d(layout) {
    a = t.a, inv = 255 - a, opaque = a == 255;
    pr = Div255(t.r * a), pg = Div255(t.g * a), pb = Div255(t.b * a);
    over = pr << d.r | pg << d.g | pb << d.b | (d.a >= 0 ? a << d.a : 0);
    kept = 0xFFu << d.r | 0xFFu << d.g | 0xFFu << d.b | (d.a >= 0 ? 0xFFu << d.a : 0);
  }

  // The colour premultiplied, plus what is there times (255 - alpha) over 255: the blend
  // of a copy of one white texel tinted with it.
  void Span(uint32_t* row, int x, int x1) const {
    if (opaque) {
      std::fill(row + x, row + x1, over);
      return;
    }
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), weight = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(over)), zero);
    const __m128i one = _mm_set1_epi16(1);
    // x / 255 as (x + 1 + (x >> 8)) >> 8, exact for every product of two bytes.
    auto part = [&](__m128i d16) {
      const __m128i m = _mm_mullo_epi16(d16, weight);
      const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
      return _mm_add_epi16(q, add);
    };
    for (; x + 4 <= x1; x += 4) {
      __m128i* at = reinterpret_cast<__m128i*>(row + x);
      const __m128i px = _mm_loadu_si128(at);
      _mm_storeu_si128(at, _mm_packus_epi16(part(_mm_unpacklo_epi8(px, zero)), part(_mm_unpackhi_epi8(px, zero))));
    }
    // The last few the same way, one at a time: a small shape's rows are mostly these.
    for (; x < x1; ++x) {
      const __m128i mixed = part(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[x])), zero));
      row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed))) & kept;
    }
#endif
    for (; x < x1; ++x) {
      const uint32_t p = row[x];
      uint32_t out = (pr + Div255(inv * ((p >> d.r) & 0xFF))) << d.r | (pg + Div255(inv * ((p >> d.g) & 0xFF))) << d.g |
                     (pb + Div255(inv * ((p >> d.b) & 0xFF))) << d.b;
      if (d.a >= 0) out |= (a + Div255(inv * ((p >> d.a) & 0xFF))) << d.a;
      row[x] = out;
    }
  }
};

// Shapes are filled from corners in 256ths of a pixel, their edges tested in whole
// numbers: exact, so two shapes sharing an edge agree on every pixel centre along it, and
// a row's run along each edge is one division instead of a search.
constexpr double kSubpixels = 256;
// Corners are kept this far (pixels) from the origin at most, where the products of the
// edge tests still fit 64 bits; a shape reaching beyond is cut there first.
constexpr double kReach = 1 << 20;

struct Corner {
  int64_t x, y;
};

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
  const int64_t q = n / d;
  return q - ((n % d != 0) && (n < 0));
}

// Twice the signed area of p, q, r (positive when r lies left of p -> q, y down).
int64_t Turn(Corner p, Corner q, Corner r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); }

// Fills the pixels whose centres lie inside the convex polygon `c` (n corners, turning
// left all the way round: every Turn of three in a row positive). A centre exactly on an
// edge belongs to the shape the edge is a left or top one of (running up, or right when
// level), as a rectangle's fill takes its left and top edges only: of two shapes sharing
// it, one.
void FillConvex(const SoftBlit::Target& target, const Corner* c, int n, const Paint& paint) {
  int64_t lx = c[0].x, hx = c[0].x, ly = c[0].y, hy = c[0].y;
  for (int i = 1; i < n; ++i)
    lx = std::min(lx, c[i].x), hx = std::max(hx, c[i].x), ly = std::min(ly, c[i].y), hy = std::max(hy, c[i].y);
  constexpr int64_t kOne = 256, kHalf = 128;
  // Rows and columns whose centres (k * 256 + 128) may lie inside.
  const int y0 = static_cast<int>(std::max<int64_t>(target.clipY0, FloorDiv(ly - kHalf + kOne - 1, kOne)));
  const int y1 = static_cast<int>(std::min<int64_t>(target.clipY1, FloorDiv(hy - kHalf, kOne) + 1));
  const int x0 = static_cast<int>(std::max<int64_t>(target.clipX0, FloorDiv(lx - kHalf + kOne - 1, kOne)));
  const int x1 = static_cast<int>(std::min<int64_t>(target.clipX1, FloorDiv(hx - kHalf, kOne) + 1));
  if (y1 <= y0 || x1 <= x0) return;
  // Along a row, edge p -> q's test at pixel x is at + slope * x; inside when it is at
  // least `need` (0 on an edge the shape owns, else 1). Each row down adds `down`.
  // A row tests only the edges it meets (their rows from top to bottom corner, both
  // in): the shape being convex, the others hold everything those let through.
  struct Edge {
    int64_t at, slope, down, need, top, bottom;
  };
  Edge edges[8];
  for (int i = 0; i < n; ++i) {
    const Corner p = c[i], q = c[(i + 1) % n];
    const int64_t dx = q.x - p.x, dy = q.y - p.y;
    const int64_t cy = static_cast<int64_t>(y0) * kOne + kHalf;
    edges[i] = {dx * (cy - p.y) - dy * (kHalf - p.x),  -dy * kOne,         dx * kOne,
                dy < 0 || (dy == 0 && dx > 0) ? 0 : 1, std::min(p.y, q.y), std::max(p.y, q.y)};
  }
  for (int y = y0; y < y1; ++y) {
    int64_t xs = x0, xe = x1;
    const int64_t cy = static_cast<int64_t>(y) * kOne + kHalf;
    for (int i = 0; i < n; ++i) {
      Edge& e = edges[i];
      if (cy >= e.top && cy <= e.bottom) {
        if (e.slope > 0)
          xs = std::max(xs, FloorDiv(e.need - e.at + e.slope - 1, e.slope));
        else if (e.slope < 0)
          xe = std::min(xe, FloorDiv(e.at - e.need, -e.slope) + 1);
        else if (e.at < e.need)
          xe = xs;
      }
      e.at += e.down;
    }
    if (xe > xs) paint.Span(Row(target, y), static_cast<int>(xs), static_cast<int>(xe));
  }
}

// Keeps the part of the polygon `p` (n corners) within `reach` of the origin on each
// axis: what is cut away lies far outside any target.
int CutToReach(SoftBlit::Point* p, int n, double reach) {
  SoftBlit::Point next[12];
  for (int side = 0; side < 4 && n > 0; ++side) {
    auto value = [&](const SoftBlit::Point& v) {
      const double along = side < 2 ? v.x : v.y;
      return side % 2 ? reach - along : along + reach;
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const SoftBlit::Point a = p[i], b = p[(i + 1) % n];
      const double va = value(a), vb = value(b);
      if (va >= 0) next[m++] = a;
      if ((va >= 0) != (vb >= 0)) {
        const double t = va / (va - vb);
        next[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      }
    }
    n = m;
    std::copy(next, next + n, p);
  }
  return n;
}

// Fills the convex polygon through `p` (n <= 4 corners, either way round); false when it
// turns both ways (not convex), so nothing was drawn.
bool FillPolygon(const SoftBlit::Target& target, const SoftBlit::Point* p, int n, SoftBlit::Tint tint) {
  SoftBlit::Point at[12];
  bool far = false;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return true;
    far = far || std::fabs(p[i].x) > kReach || std::fabs(p[i].y) > kReach;
    at[i] = p[i];
  }
  if (far) n = CutToReach(at, n, kReach);
  Corner c[12];
  for (int i = 0; i < n; ++i) c[i] = {std::llround(at[i].x * kSubpixels), std::llround(at[i].y * kSubpixels)};
  // Corners that add nothing (repeated, or on a line through their neighbours) go; the
  // rest must all turn the same way.
  int m = 0, sign = 0;
  for (int i = 0; i < n; ++i) {
    const Corner prev = m ? c[m - 1] : c[n - 1], next = c[(i + 1) % n];
    const int64_t turn = Turn(prev, c[i], next);
    if (turn == 0) continue;
    const int s = turn > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
    c[m++] = c[i];
  }
  if (m < 3) return true;
  if (sign < 0) std::reverse(c, c + m);
  FillConvex(target, c, m, Paint(tint, target.pixels.layout));
  return true;
}
}  // namespace

void SoftBlit::Fill(const Target& target, int x0, int y0, int x1, int y1, Tint tint) {
  x0 = std::max(x0, target.clipX0), x1 = std::min(x1, target.clipX1);
  y0 = std::max(y0, target.clipY0), y1 = std::min(y1, target.clipY1);
  if (x1 <= x0 || y1 <= y0 || tint.a == 0) return;
  const Paint paint(tint, target.pixels.layout);
  for (int y = y0; y < y1; ++y) paint.Span(Row(target, y), x0, x1);
}

void SoftBlit::FillSmoothTriangle(const Target& target, Point a, Point b, Point c, Tint tint) {
  if (tint.a == 0) return;
  for (const Point& p : {a, b, c})
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > kReach || std::fabs(p.y) > kReach) return;
  double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (!(std::fabs(area) > 1e-12)) return;
  if (area < 0) std::swap(b, c);
  // Each edge's distance inwards from its line, in pixels, at the centre of pixel x on
  // the current row: at + slope * x. A pixel is covered by 0.5 + that distance of it,
  // within [0, 1], by each edge.
  struct Edge {
    double at, slope, down, across;  // across: 1 / slope, or 0 for a level edge
  };
  Edge edges[3];
  const Point corner[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const Point p = corner[i], q = corner[(i + 1) % 3];
    const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
    edges[i] = {(dx * (0.5 - p.y) - dy * (0.5 - p.x)) / length, -dy / length, dx / length, dy != 0 ? -length / dy : 0};
  }
  const double lx = std::min({a.x, b.x, c.x}), hx = std::max({a.x, b.x, c.x});
  const double ly = std::min({a.y, b.y, c.y}), hy = std::max({a.y, b.y, c.y});
  const int y0 = std::max(target.clipY0, static_cast<int>(std::floor(ly - 0.5)));
  const int y1 = std::min(target.clipY1, static_cast<int>(std::ceil(hy + 0.5)));
  const int x0 = std::max(target.clipX0, static_cast<int>(std::floor(lx - 0.5)));
  const int x1 = std::min(target.clipX1, static_cast<int>(std::ceil(hx + 0.5)));
  if (y1 <= y0 || x1 <= x0) return;
  for (Edge& e : edges) e.at += e.down * y0;
  const Paint paint(tint, target.pixels.layout);
  const SoftBlit::Layout& d = target.pixels.layout;
#if defined(__SSE2__)
  // The colour in the target's channel order, alpha's lane 255 (the blend's alpha is the
  // coverage's own), in 16-bit lanes; a target without alpha keeps that byte 0.
  const uint32_t packed = static_cast<uint32_t>(tint.r) << d.r | static_cast<uint32_t>(tint.g) << d.g |
                          static_cast<uint32_t>(tint.b) << d.b | (d.a >= 0 ? 255u << d.a : 0);
  const __m128i colour16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(packed)), _mm_setzero_si128());
  const uint32_t keep = 0xFFu << d.r | 0xFFu << d.g | 0xFFu << d.b | (d.a >= 0 ? 0xFFu << d.a : 0);
#endif
  for (int y = y0; y < y1; ++y) {
    if (y > y0)
      for (Edge& e : edges) e.at += e.down;
    // Pixels touched: every edge's distance above -0.5; wholly inside: above 0.5.
    double touchLo = x0, touchHi = x1, fullLo = x0, fullHi = x1;
    bool touched = true, full = true;
    for (const Edge& e : edges) {
      if (e.across > 0) {
        touchLo = std::max(touchLo, (-0.5 - e.at) * e.across), fullLo = std::max(fullLo, (0.5 - e.at) * e.across);
      } else if (e.across < 0) {
        touchHi = std::min(touchHi, (-0.5 - e.at) * e.across), fullHi = std::min(fullHi, (0.5 - e.at) * e.across);
      } else {
        touched = touched && e.at > -0.5, full = full && e.at >= 0.5;
      }
    }
    if (!touched || !(touchHi > touchLo - 1)) continue;
    // The bounds kept near the row first (what lies beyond is clamped off all the same),
    // so they round as whole numbers.
    const double lim0 = x0 - 1.0, lim1 = x1 + 1.0;
    auto near = [&](double t) { return std::clamp(t, lim0, lim1); };
    const int ts = std::clamp(static_cast<int>(FloorOf(near(touchLo))), x0, x1);
    const int te = std::clamp(static_cast<int>(CeilOf(near(touchHi))) + 1, ts, x1);
    const int fs = full ? std::clamp(static_cast<int>(CeilOf(near(fullLo))), ts, te) : te;
    const int fe = full ? std::clamp(static_cast<int>(FloorOf(near(fullHi))) + 1, fs, te) : te;
    uint32_t* row = Row(target, y);
    auto partial = [&](int from, int to) {
      for (int x = std::max(from, x0); x < to; ++x) {
        double cover = tint.a;
        for (const Edge& e : edges) cover *= std::clamp(e.at + e.slope * x + 0.5, 0.0, 1.0);
        const uint32_t alpha = static_cast<uint32_t>(cover + 0.5);
        if (alpha == 0) continue;
#if defined(__SSE2__)
        // The blend below, every channel at once.
        const __m128i a16 = _mm_set1_epi16(static_cast<short>(alpha)),
                      i16 = _mm_set1_epi16(static_cast<short>(255 - alpha));
        const __m128i p16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[x])), _mm_setzero_si128());
        const __m128i mixed =
            _mm_add_epi16(Div255x8(_mm_mullo_epi16(colour16, a16)), Div255x8(_mm_mullo_epi16(p16, i16)));
        row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed))) & keep;
        continue;
#endif
        const uint32_t inv = 255 - alpha, p = row[x];
        uint32_t out = (Div255(tint.r * alpha) + Div255(inv * ((p >> d.r) & 0xFF))) << d.r |
                       (Div255(tint.g * alpha) + Div255(inv * ((p >> d.g) & 0xFF))) << d.g |
                       (Div255(tint.b * alpha) + Div255(inv * ((p >> d.b) & 0xFF))) << d.b;
        if (d.a >= 0) out |= (alpha + Div255(inv * ((p >> d.a) & 0xFF))) << d.a;
        row[x] = out;
      }
    };
    partial(ts, fs);
    if (fe > fs) paint.Span(row, fs, fe);
    partial(fe, te);
  }
}

void SoftBlit::FillTriangle(const Target& target, Point a, Point b, Point c, Tint tint) {
  if (tint.a == 0) return;
  const Point p[3] = {a, b, c};
  FillPolygon(target, p, 3, tint);
}

void SoftBlit::FillQuad(const Target& target, Point a, Point b, Point c, Point d, Tint tint) {
  if (tint.a == 0) return;
  const Point p[4] = {a, b, c, d};
  if (FillPolygon(target, p, 4, tint)) return;
  FillTriangle(target, a, b, c, tint);
  FillTriangle(target, c, d, a, tint);
}

}  // namespace vz
