#pragma once
// The part of the screen that changed since the last frame: a few disjoint rectangles of
// whole pixels, so nothing is drawn twice. Rectangles that overlap merge into their bounds
// when those hold little else, else the new one is cut around the others; past kMax
// rectangles the pair whose bounds waste least is merged, so a frame draws in a few
// passes at most.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vz {

/// [x0, x1) x [y0, y1) in pixels, y down.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t Area() const { return Empty() ? 0 : static_cast<int64_t>(x1 - x0) * (y1 - y0); }
  bool Meets(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Contains(const PixelRect& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
  PixelRect Union(const PixelRect& o) const;
  PixelRect Intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

class DamageRegion {
 public:
  static constexpr size_t kMax = 8;

  /// Nothing damaged, within a screen of `width` x `height`.
  void Reset(int width, int height);
  /// Adds `r`, clipped to the screen.
  void Add(PixelRect r);
  /// Adds `r`, clipped to the screen, as one rectangle: it lies in one of Rects() after.
  void AddWhole(PixelRect r);
  /// The whole screen.
  void AddAll() { Add({0, 0, width_, height_}); }
  const std::vector<PixelRect>& Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  int64_t Area() const;
  /// The share of the screen damaged, 0 to 1.
  double Share() const;

 private:
  /// The bounds of rectangles a and b, grown until they meet no other rectangle; held_
  /// is then the area of those they took in.
  PixelRect Reach(size_t a, size_t b);
  /// Merges past kMax rectangles.
  void Limit();

  int width_ = 0, height_ = 0;
  std::vector<PixelRect> rects_;
  std::vector<PixelRect> pieces_, spare_;  // kept between adds, so adding allocates nothing new
  int64_t held_ = 0;
};

}  // namespace vz
