#include "engine/render/KeptFrame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "engine/render/SoftBlit.h"

namespace vz {

bool KeptFrame::Item::SameLook(const Item& o) const {
  return shape == o.shape && picture == o.picture && scale == o.scale && copy == o.copy && tinted == o.tinted &&
         std::equal(std::begin(place), std::end(place), std::begin(o.place)) && clip[0] == o.clip[0] &&
         clip[1] == o.clip[1] && clip[2] == o.clip[2] && clip[3] == o.clip[3] && bounds == o.bounds;
}

bool KeptFrame::Item::MovedLook(const Item& o) const {
  return moves && o.moves && form == o.form && picture == o.picture && scale == o.scale && copy == o.copy &&
         tinted == o.tinted && std::equal(std::begin(place), std::end(place), std::begin(o.place)) &&
         std::equal(std::begin(clip), std::end(clip), std::begin(o.clip));
}

KeptFrame::~KeptFrame() { Release(); }

double KeptFrame::WholeShare(bool software) {
  // Any damage at all is a share above the smallest double.
  return software ? 0.7 : std::numeric_limits<double>::min();
}

void KeptFrame::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
  known_ = pixels_ = lastWhole_ = intoKept_ = false;
  unplanned_ = 0;
  items_.clear();
}

bool KeptFrame::EnsureTexture(SDL_Renderer* r, int width, int height) {
  if (texture_) return true;
  // The window's own format, so showing the frame is a plain copy.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_Window* w = SDL_RenderGetWindow(r)) {
    Uint32 f = SDL_GetWindowPixelFormat(w);
    if (f != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(f) && SDL_BYTESPERPIXEL(f) == 4) format = f;
  }
  texture_ = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture_ && format != SDL_PIXELFORMAT_ARGB8888)
    texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  pixels_ = false;
  return true;
}

bool KeptFrame::SkipsPlan(SDL_Renderer* r, bool software) {
  if (software || r != owner_ || unplanned_ <= 0) return false;
  --unplanned_;
  SDL_SetRenderTarget(r, nullptr);
  intoKept_ = pixels_ = false;
  lastWhole_ = true;
  share_ = 1;
  return true;
}

KeptFrame::Plan KeptFrame::Begin(SDL_Renderer* r, bool software, int width, int height, uint64_t look,
                                 double wholeShare, std::vector<Item>& items) {
  if (r != owner_) {
    // A texture belongs to its renderer; the last one's goes with it (see Release).
    if (texture_ && owner_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = r;
    known_ = pixels_ = lastWhole_ = false;
  }
  if (width != width_ || height != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = width, height_ = height;
    known_ = pixels_ = false;
  }
  onScreen_ = keep_ == Keep::Auto && software;
  damage_.Reset(width, height);
  moved_[0] = moved_[1] = 0;
  int dx = 0, dy = 0;
  bool move = false;
  if (!known_ || look != look_) {
    damage_.AddAll();
  } else {
    // Only the screen itself can be moved: a kept texture is not reached.
    move = onScreen_ && pixels_ && FindMove(items, dx, dy);
    if (!move) damage_.Reset(width, height), FindDamage(items);
    TakeInWhole(items);
  }
  items_.swap(items);
  known_ = true;
  look_ = look;

  const bool whole = damage_.Share() >= wholeShare;
  if (onScreen_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    SDL_SetRenderTarget(r, nullptr);
    intoKept_ = true;
    lastWhole_ = whole;
    bool all = whole || !pixels_;
    if (!all && move) {
      all = !MovePixels(r, dx, dy);
      if (!all) moved_[0] = dx, moved_[1] = dy;
    }
    pixels_ = true;
    share_ = all ? 1 : damage_.Share();
    return all ? Plan{} : Plan{false, &damage_.Rects()};
  }
  unplanned_ = whole && !damage_.Empty() ? kUnplannedFrames : 0;
  const bool straight = whole && lastWhole_;
  lastWhole_ = whole;
  if (straight || !EnsureTexture(r, width, height)) {
    SDL_SetRenderTarget(r, nullptr);
    intoKept_ = pixels_ = false;
    share_ = 1;
    return {};
  }
  SDL_SetRenderTarget(r, texture_);
  intoKept_ = true;
  if (whole || !pixels_) {
    pixels_ = true;
    share_ = 1;
    return {};
  }
  share_ = damage_.Share();
  return {false, &damage_.Rects()};
}

void KeptFrame::FindDamage(const std::vector<Item>& items) {
  const std::vector<Item>& last = items_;
  // Mostly the same items in the same order: compare them pair by pair.
  bool paired = items.size() == last.size();
  for (size_t i = 0; paired && i < items.size(); ++i) paired = items[i].graphic == last[i].graphic;
  if (paired) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i].SameLook(last[i])) damage_.Add(last[i].bounds), damage_.Add(items[i].bounds);
    }
    return;
  }
  // Else match them by graphic. An item drawn before one it followed (or after one it
  // preceded) changes where they meet: it damages its bounds, and the items left keep
  // their order, so any two that swapped have one of them damaged.
  index_.clear();
  for (size_t i = 0; i < last.size(); ++i)
    if (!index_.emplace(last[i].graphic, i).second) return damage_.AddAll();
  std::vector<bool> matched(last.size(), false);
  size_t next = 0;  // the earliest last-frame item a stayed one may be
  for (const Item& it : items) {
    auto found = index_.find(it.graphic);
    if (found == index_.end()) {
      damage_.Add(it.bounds);
      continue;
    }
    size_t j = found->second;
    if (matched[j]) return damage_.AddAll();  // drawn twice: not worth telling apart
    matched[j] = true;
    if (j < next || !it.SameLook(last[j])) {
      damage_.Add(last[j].bounds), damage_.Add(it.bounds);
      continue;
    }
    next = j + 1;
  }
  for (size_t j = 0; j < last.size(); ++j)
    if (!matched[j]) damage_.Add(last[j].bounds);
}

bool KeptFrame::FindMove(const std::vector<Item>& items, int& dx, int& dy) {
  const std::vector<Item>& last = items_;
  // Each item's last-frame self, in the same order (items that came or went between).
  match_.assign(items.size(), kNone);
  bool paired = items.size() == last.size();
  for (size_t i = 0; paired && i < items.size(); ++i) paired = items[i].graphic == last[i].graphic;
  if (paired) {
    for (size_t i = 0; i < items.size(); ++i) match_[i] = i;
  } else {
    index_.clear();
    for (size_t j = 0; j < last.size(); ++j)
      if (!index_.emplace(last[j].graphic, j).second) return false;
    size_t next = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      auto found = index_.find(items[i].graphic);
      if (found == index_.end()) continue;
      if (found->second < next) return false;  // drawn in another order
      match_[i] = found->second;
      next = found->second + 1;
    }
  }
  bool found = false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (match_[i] == kNone) continue;
    const Item &now = items[i], &was = last[match_[i]];
    if (now.moves != was.moves) return false;
    if (now.moves && !found) dx = now.offset[0] - was.offset[0], dy = now.offset[1] - was.offset[1], found = true;
  }
  if (!found || (dx == 0 && dy == 0) || std::abs(dx) >= width_ || std::abs(dy) >= height_) return false;
  auto moved = [&](const PixelRect& r) { return PixelRect{r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}; };
  // What an item showed moved along with everything else: where that went, and where it
  // is now, are drawn again unless it moved with the rest and looks as it did.
  std::vector<bool>& kept = kept_;
  kept.assign(last.size(), false);
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& now = items[i];
    if (match_[i] == kNone) {
      damage_.Add(now.moves ? now.bounds : now.shows);
      continue;
    }
    const Item& was = last[match_[i]];
    kept[match_[i]] = true;
    if (now.moves) {
      if (now.offset[0] - was.offset[0] != dx || now.offset[1] - was.offset[1] != dy) return false;
      if (!now.MovedLook(was)) damage_.Add(moved(was.bounds)), damage_.Add(now.bounds);
    } else {
      damage_.Add(moved(was.shows)), damage_.Add(now.shows);
    }
  }
  for (size_t j = 0; j < last.size(); ++j)
    if (!kept[j]) damage_.Add(moved(last[j].moves ? last[j].bounds : last[j].shows));
  // What came into view.
  if (dx > 0) damage_.Add({0, 0, dx, height_});
  if (dx < 0) damage_.Add({width_ + dx, 0, width_, height_});
  if (dy > 0) damage_.Add({0, 0, width_, dy});
  if (dy < 0) damage_.Add({0, height_ + dy, width_, height_});
  return true;
}

bool KeptFrame::MovePixels(SDL_Renderer* r, int dx, int dy) {
  SoftBlit::Target target;
  if (!SoftBlit::Begin(r, target)) return false;
  const SoftBlit::Pixels& p = target.pixels;
  const int w = std::min(width_, p.w), h = std::min(height_, p.h);
  const int n = w - std::abs(dx);
  if (n <= 0 || std::abs(dy) >= h) return false;
  const int to = std::max(0, dx);
  auto row = [&](int y) { return p.data + static_cast<ptrdiff_t>(y) * p.pitch; };
  // What the damage draws again is not moved: only the spans of each row outside it. A
  // damaged rectangle is drawn whole (the background and every item there, clipped), so
  // what lay there before does not count.
  const std::vector<PixelRect>& damaged = damage_.Rects();
  std::vector<Span>& spans = spans_;  // of the row being moved, left to right
  auto moveRow = [&](int y) {
    spans.assign(1, Span{to, to + n});
    for (const PixelRect& d : damaged) {
      if (y < d.y0 || y >= d.y1) continue;
      for (size_t i = spans.size(); i-- > 0;) {
        const Span sp = spans[i];
        if (d.x1 <= sp.x0 || d.x0 >= sp.x1) continue;
        spans.erase(spans.begin() + static_cast<ptrdiff_t>(i));
        if (d.x1 < sp.x1) spans.insert(spans.begin() + static_cast<ptrdiff_t>(i), Span{d.x1, sp.x1});
        if (d.x0 > sp.x0) spans.insert(spans.begin() + static_cast<ptrdiff_t>(i), Span{sp.x0, d.x0});
      }
    }
    // Along one row, moved right the spans go from the right, so none reads what another
    // wrote; left, from the left. Each pixel comes from dx to its left.
    auto one = [&](const Span& sp) {
      std::memmove(row(y) + sp.x0 * 4, row(y - dy) + (sp.x0 - dx) * 4, static_cast<size_t>(sp.x1 - sp.x0) * 4);
    };
    if (dx > 0)
      for (size_t i = spans.size(); i-- > 0;) one(spans[i]);
    else
      for (const Span& sp : spans) one(sp);
  };
  // Rows in the order that reads each before it is written over.
  if (dy > 0) {
    for (int y = h - 1; y >= dy; --y) moveRow(y);
  } else {
    for (int y = 0; y < h + dy; ++y) moveRow(y);
  }
  return true;
}

// An item to be drawn whole that reaches into the damage takes its whole bounds in, until
// none crosses a damaged rectangle's edge.
void KeptFrame::TakeInWhole(const std::vector<Item>& items) {
  const PixelRect screen{0, 0, width_, height_};
  for (bool more = !damage_.Empty(); more;) {
    more = false;
    for (const Item& it : items) {
      if (!it.whole) continue;
      PixelRect b = it.bounds.Intersect(screen);
      bool meets = false, within = false;
      for (const PixelRect& d : damage_.Rects()) meets = meets || d.Meets(b), within = within || d.Contains(b);
      if (meets && !within) damage_.AddWhole(b), more = true;
    }
  }
}

void KeptFrame::Present(SDL_Renderer* r) {
  if (intoKept_ && texture_ && !onScreen_ && r == owner_) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderCopy(r, texture_, nullptr, nullptr);
  }
  SDL_RenderPresent(r);
}

}  // namespace vz
