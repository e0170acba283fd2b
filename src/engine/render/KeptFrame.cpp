#include "engine/render/KeptFrame.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace vz {

bool KeptFrame::Item::SameLook(const Item& o) const {
  return shape == o.shape && picture == o.picture && scale == o.scale && copy == o.copy && tinted == o.tinted &&
         std::equal(std::begin(place), std::end(place), std::begin(o.place)) && clip[0] == o.clip[0] &&
         clip[1] == o.clip[1] && clip[2] == o.clip[2] && clip[3] == o.clip[3] && bounds == o.bounds;
}

KeptFrame::~KeptFrame() { Release(); }

void KeptFrame::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
  known_ = pixels_ = lastWhole_ = intoKept_ = false;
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

KeptFrame::Plan KeptFrame::Begin(SDL_Renderer* r, int width, int height, uint64_t look, double wholeShare,
                                 std::vector<Item>& items) {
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
  damage_.Reset(width, height);
  if (!known_ || look != look_)
    damage_.AddAll();
  else
    FindDamage(items), TakeInWhole(items);
  items_.swap(items);
  known_ = true;
  look_ = look;

  const bool whole = damage_.Share() >= wholeShare;
  SDL_RendererInfo info{};
  onScreen_ = keep_ == Keep::Auto && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (onScreen_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    SDL_SetRenderTarget(r, nullptr);
    intoKept_ = true;
    lastWhole_ = whole;
    const bool all = whole || !pixels_;
    pixels_ = true;
    share_ = all ? 1 : damage_.Share();
    return all ? Plan{} : Plan{false, &damage_.Rects()};
  }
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
      if (meets && !within) damage_.Add(b), more = true;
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
