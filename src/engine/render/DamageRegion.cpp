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

void DamageRegion::Merge(size_t a, size_t b) {
  rects_[a] = rects_[a].Union(rects_[b]);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
}

void DamageRegion::Add(PixelRect r) {
  r = r.Intersect({0, 0, width_, height_});
  if (r.Empty()) return;
  for (const PixelRect& o : rects_)
    if (o.Contains(r)) return;
  rects_.push_back(r);
  // A merged rectangle may reach others: go on until every pair is apart.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < rects_.size() && !merged; ++a)
      for (size_t b = a + 1; b < rects_.size() && !merged; ++b)
        if (rects_[a].Meets(rects_[b])) Merge(a, b), merged = true;
    if (merged || rects_.size() <= kMax) continue;
    size_t bestA = 0, bestB = 1;
    int64_t bestWaste = -1;
    for (size_t a = 0; a < rects_.size(); ++a)
      for (size_t b = a + 1; b < rects_.size(); ++b) {
        int64_t waste = rects_[a].Union(rects_[b]).Area() - rects_[a].Area() - rects_[b].Area();
        if (bestWaste < 0 || waste < bestWaste) bestA = a, bestB = b, bestWaste = waste;
      }
    Merge(bestA, bestB);
    merged = true;
  }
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
