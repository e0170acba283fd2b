#include "engine/render/PagePacker.h"

#include <algorithm>

namespace vz {

PagePacker::PagePacker(int width, int height) : width_(width), height_(height) {
  Region page;
  page.x = 0, page.y = 0, page.w = width, page.h = height;
  regions_.push_back(page);
}

int PagePacker::HeightClass(int h) {
  // Steps of an eighth: a picture wastes at most about an eighth of its shelf's height.
  int c = 8;
  while (c < h) c += std::max(8, c / 8);
  return c;
}

bool PagePacker::AddIn(Region& region, int w, int h, Place& place) {
  if (region.gone || w > region.w || h > region.h) return false;
  const int shelfH = std::min(HeightClass(h), region.h);
  auto take = [&](Shelf& s) {
    for (size_t i = 0; i < s.free.size(); ++i) {
      Span& span = s.free[i];
      if (span.w < w) continue;
      place = {span.x, s.y, w, h};
      span.x += w, span.w -= w;
      if (span.w == 0) s.free.erase(s.free.begin() + static_cast<std::ptrdiff_t>(i));
      ++region.count;
      return true;
    }
    return false;
  };
  // The lowest shelf that fits it best: of its own height class first, then taller ones.
  Shelf* best = nullptr;
  for (Shelf& s : region.shelves) {
    if (s.h < h || s.h > shelfH * 2) continue;
    bool room = std::any_of(s.free.begin(), s.free.end(), [w](const Span& sp) { return sp.w >= w; });
    if (room && (!best || s.h < best->h)) best = &s;
  }
  if (best) return take(*best);
  if (region.top + shelfH > region.h) return false;
  region.shelves.push_back({region.y + region.top, shelfH, {{region.x, region.w}}});
  region.top += shelfH;
  return take(region.shelves.back());
}

bool PagePacker::Add(int w, int h, Place& place) {
  if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
  for (Region& r : regions_)
    if (AddIn(r, w, h, place)) {
      ++count_;
      return true;
    }
  // Room beside a picture on a shelf too tall for this one: a region of its own. The
  // widest such span, so that more fits there.
  const int shelfH = HeightClass(h);
  int bestRegion = -1;
  size_t bestShelf = 0, bestSpan = 0;
  for (size_t ri = 0; ri < regions_.size(); ++ri)
    for (size_t si = 0; !regions_[ri].gone && si < regions_[ri].shelves.size(); ++si) {
      const Shelf& s = regions_[ri].shelves[si];
      if (s.h <= shelfH * 2) continue;
      for (size_t k = 0; k < s.free.size(); ++k) {
        const Span& sp = s.free[k];
        if (sp.w < w) continue;
        const Span* best = bestRegion < 0 ? nullptr : &regions_[bestRegion].shelves[bestShelf].free[bestSpan];
        if (!best || sp.w > best->w) bestRegion = static_cast<int>(ri), bestShelf = si, bestSpan = k;
      }
    }
  if (bestRegion < 0) return false;
  Shelf& from = regions_[bestRegion].shelves[bestShelf];
  const Span span = from.free[bestSpan];
  from.free.erase(from.free.begin() + static_cast<std::ptrdiff_t>(bestSpan));
  ++regions_[bestRegion].count;  // the carved region counts as one of its places
  Region carved;
  carved.x = span.x, carved.y = from.y, carved.w = span.w, carved.h = from.h;
  carved.parent = bestRegion;
  regions_.push_back(carved);
  if (!AddIn(regions_.back(), w, h, place)) return false;  // cannot happen: it is wide and tall enough
  ++count_;
  return true;
}

// Puts `span` back among the free spans of `shelf`, joined with its neighbours, so a wide
// picture fits again where narrow ones were; an empty top shelf goes, so its height can
// serve another class.
void PagePacker::Give(Region& region, Shelf& shelf, Span span) {
  auto at =
      std::lower_bound(shelf.free.begin(), shelf.free.end(), span.x, [](const Span& sp, int x) { return sp.x < x; });
  at = shelf.free.insert(at, span);
  if (at + 1 != shelf.free.end() && at->x + at->w == (at + 1)->x) {
    at->w += (at + 1)->w;
    shelf.free.erase(at + 1);
  }
  if (at != shelf.free.begin() && (at - 1)->x + (at - 1)->w == at->x) {
    (at - 1)->w += at->w;
    shelf.free.erase(at);
  }
  --region.count;
  while (!region.shelves.empty() && region.shelves.back().free.size() == 1 &&
         region.shelves.back().free[0].w == region.w) {
    region.top = region.shelves.back().y - region.y;
    region.shelves.pop_back();
  }
}

void PagePacker::Remove(const Place& place) {
  // The innermost region holding it: carved ones come after the region they are carved from.
  for (size_t ri = regions_.size(); ri-- > 0;) {
    Region& r = regions_[ri];
    if (r.gone || place.x < r.x || place.x >= r.x + r.w || place.y < r.y || place.y >= r.y + r.h) continue;
    auto shelf = std::find_if(r.shelves.begin(), r.shelves.end(), [&](const Shelf& s) { return s.y == place.y; });
    if (shelf == r.shelves.end()) return;
    Give(r, *shelf, {place.x, place.w});
    --count_;
    // An emptied carved region goes back to the shelf it was carved from, and so on up.
    for (size_t k = ri; k > 0 && regions_[k].count == 0;) {
      Region& gone = regions_[k];
      gone.gone = true;
      gone.shelves.clear();
      Region& parent = regions_[static_cast<size_t>(gone.parent)];
      auto host =
          std::find_if(parent.shelves.begin(), parent.shelves.end(), [&](const Shelf& s) { return s.y == gone.y; });
      if (host != parent.shelves.end()) Give(parent, *host, {gone.x, gone.w});
      k = static_cast<size_t>(gone.parent);
    }
    while (regions_.size() > 1 && regions_.back().gone) regions_.pop_back();
    return;
  }
}

}  // namespace vz
