#include "engine/render/PagePacker.h"

#include <algorithm>

namespace vz {

int PagePacker::HeightClass(int h) {
  // Steps of an eighth: a picture wastes at most about an eighth of its shelf's height.
  int c = 8;
  while (c < h) c += std::max(8, c / 8);
  return c;
}

bool PagePacker::Add(int w, int h, Place& place) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
  const int shelfH = std::min(HeightClass(h), height_);
  auto take = [&](Shelf& s) {
    for (size_t i = 0; i < s.free.size(); ++i) {
      Span& span = s.free[i];
      if (span.w < w) continue;
      place = {span.x, s.y, w, h};
      span.x += w, span.w -= w;
      if (span.w == 0) s.free.erase(s.free.begin() + static_cast<std::ptrdiff_t>(i));
      ++count_;
      return true;
    }
    return false;
  };
  // The lowest shelf that fits it best: of its own height class first, then taller ones.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (s.h < h || s.h > shelfH * 2) continue;
    bool room = std::any_of(s.free.begin(), s.free.end(), [w](const Span& sp) { return sp.w >= w; });
    if (room && (!best || s.h < best->h)) best = &s;
  }
  if (best) return take(*best);
  if (top_ + shelfH > height_) return false;
  shelves_.push_back({top_, shelfH, {{0, width_}}});
  top_ += shelfH;
  return take(shelves_.back());
}

void PagePacker::Remove(const Place& place) {
  for (size_t k = 0; k < shelves_.size(); ++k) {
    Shelf& s = shelves_[k];
    if (s.y != place.y) continue;
    auto at = std::lower_bound(s.free.begin(), s.free.end(), place.x, [](const Span& sp, int x) { return sp.x < x; });
    at = s.free.insert(at, {place.x, place.w});
    // Joined with its neighbours, so a wide picture fits again where narrow ones were.
    if (at + 1 != s.free.end() && at->x + at->w == (at + 1)->x) {
      at->w += (at + 1)->w;
      s.free.erase(at + 1);
    }
    if (at != s.free.begin() && (at - 1)->x + (at - 1)->w == at->x) {
      (at - 1)->w += at->w;
      s.free.erase(at);
    }
    --count_;
    // An empty top shelf goes, so its height can serve another class.
    while (!shelves_.empty() && shelves_.back().free.size() == 1 && shelves_.back().free[0].w == width_) {
      top_ = shelves_.back().y;
      shelves_.pop_back();
    }
    return;
  }
}

}  // namespace vz
