#include "engine/render/DamageRegion.h"

#include <algorithm>

namespace vz {

PixelRect PixelRect::Union(const PixelRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void DamageRegion::Reset(int width, int height) {
  width_ = width, height_ = height;
  rects_.clear();
}

namespace {
// Whether the bounds of two overlapping rectangles hold little besides them.
bool CloseFit(const PixelRect& a, const PixelRect& b) {
  const int64_t bounds = a.Union(b).Area();
  const int64_t held = a.Area() + b.Area() - a.Intersect(b).Area();
  return (bounds - held) * 4 <= bounds;
}

// Appends the parts of `r` outside `o`: at most four rectangles.
void AppendOutside(const PixelRect& r, const PixelRect& o, std::vector<PixelRect>& out) {
  if (!r.Meets(o)) {
    out.push_back(r);
    return;
  }
  const int y0 = std::max(r.y0, o.y0), y1 = std::min(r.y1, o.y1);
  const PixelRect parts[4] = {
      {r.x0, r.y0, r.x1, o.y0}, {r.x0, o.y1, r.x1, r.y1}, {r.x0, y0, o.x0, y1}, {o.x1, y0, r.x1, y1}};
  for (const PixelRect& p : parts)
    if (!p.Empty()) out.push_back(p);
}
}  // namespace

void DamageRegion::Add(PixelRect r) {
  r = r.Intersect({0, 0, width_, height_});
  if (r.Empty()) return;
  for (const PixelRect& o : rects_)
    if (o.Contains(r)) return;
  // What overlaps it closely merges with it into their bounds...
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t k = 0; k < rects_.size() && !merged; ++k)
      if (rects_[k].Meets(r) && CloseFit(rects_[k], r)) {
        r = r.Union(rects_[k]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(k));
        merged = true;
      }
  }
  std::erase_if(rects_, [&](const PixelRect& o) { return r.Contains(o); });
  // ...and it goes in pieces around the rest (a strip along a side and a band across the
  // screen are two rectangles, not the whole screen).
  pieces_.assign(1, r);
  for (const PixelRect& o : rects_) {
    spare_.clear();
    for (const PixelRect& p : pieces_) AppendOutside(p, o, spare_);
    pieces_.swap(spare_);
  }
  rects_.insert(rects_.end(), pieces_.begin(), pieces_.end());
  Limit();
}

void DamageRegion::AddWhole(PixelRect r) {
  r = r.Intersect({0, 0, width_, height_});
  if (r.Empty()) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t k = 0; k < rects_.size() && !merged; ++k)
      if (rects_[k].Meets(r)) {
        r = r.Union(rects_[k]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(k));
        merged = true;
      }
  }
  rects_.push_back(r);
  Limit();
}

void DamageRegion::Limit() {
  // Past kMax rectangles a pair merges into its bounds, and those take in whatever they
  // reach: the pair that wastes least in the end.
  while (rects_.size() > kMax) {
    size_t bestA = 0, bestB = 1;
    int64_t bestWaste = -1;
    for (size_t a = 0; a < rects_.size(); ++a)
      for (size_t b = a + 1; b < rects_.size(); ++b) {
        int64_t waste = Reach(a, b).Area() - held_;
        if (bestWaste < 0 || waste < bestWaste) bestA = a, bestB = b, bestWaste = waste;
      }
    const PixelRect bounds = Reach(bestA, bestB);
    std::erase_if(rects_, [&](const PixelRect& o) { return bounds.Contains(o); });
    rects_.push_back(bounds);
  }
}

PixelRect DamageRegion::Reach(size_t a, size_t b) {
  PixelRect bounds = rects_[a].Union(rects_[b]);
  // Cutting one added rectangle around kMax others leaves at most 1 + 3 kMax pieces: fewer
  // rectangles than bits.
  uint64_t taken = uint64_t{1} << a | uint64_t{1} << b;
  held_ = rects_[a].Area() + rects_[b].Area();
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t k = 0; k < rects_.size(); ++k)
      if (!(taken >> k & 1) && rects_[k].Meets(bounds)) {
        bounds = bounds.Union(rects_[k]);
        taken |= uint64_t{1} << k;
        held_ += rects_[k].Area();
        grew = true;
      }
  }
  return bounds;
}

int64_t DamageRegion::Area() const {
  int64_t area = 0;
  for (const PixelRect& r : rects_) area += r.Area();
  return area;
}

double DamageRegion::Share() const {
  int64_t screen = static_cast<int64_t>(width_) * height_;
  return screen > 0 ? static_cast<double>(Area()) / static_cast<double>(screen) : 0;
}

}  // namespace vz
