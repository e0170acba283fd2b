#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_map>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterCache.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/SvgDashes.h"

namespace vz {
namespace {
std::unordered_map<std::string, std::weak_ptr<Texture>>& Cache() {
  static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
  return cache;
}

// Every live texture, so that a renderer going away can take its GPU copies along and the
// cache can find the least recently drawn copy over all pictures.
std::set<Texture*>& Live() {
  static std::set<Texture*> live;
  return live;
}

uint64_t g_rasterisations = 0;
uint64_t g_copiesMade = 0;
uint64_t g_useClock = 0;
uint64_t g_lastContent = 0;
uint64_t g_copyIds = 0;
bool g_pagesEverywhere = false;
size_t g_copyBytes = 0;
long long g_idleSweepFrame = -1;
uint64_t g_shownList = 0;  // the latest list of shown pictures
// Enough for every picture of the busiest screen at a phone size, twice over; beyond it
// the least recently drawn copies go.
constexpr size_t kCopyBudget = size_t{96} << 20;

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

SDL_Surface* ToRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

// A renderer's shared page of small copies: a GPU texture and where its copies are.
std::vector<std::unique_ptr<TexturePage>>& Pages() {
  static std::vector<std::unique_ptr<TexturePage>> pages;
  return pages;
}

// A length as SDL_image's SVG reader turns it into pixels (96 per inch); false for units
// that depend on more than the attribute (percentages, font sizes).
bool SvgLength(const std::string& value, float& px) {
  const char* s = value.c_str();
  char* end = nullptr;
  float v = std::strtof(s, &end);
  if (end == s || !std::isfinite(v)) return false;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  const float dpi = 96;
  if (unit.empty() || unit == "px")
    px = v;
  else if (unit == "pt")
    px = v * dpi / 72;
  else if (unit == "pc")
    px = v * dpi / 6;
  else if (unit == "mm")
    px = v * dpi / 25.4f;
  else if (unit == "cm")
    px = v * dpi / 2.54f;
  else if (unit == "in")
    px = v * dpi;
  else
    return false;
  return true;
}
}  // namespace

namespace {
// The root element's opening tag and its attributes, as written.
struct RootTag {
  size_t begin = 0, end = 0;  // "<svg" up to its '>'
  struct Attribute {
    std::string name, value;
    size_t begin = 0, end = 0;  // from the name to the closing quote, inclusive
  };
  std::vector<Attribute> attributes;
  const std::string* Find(const char* name) const {
    for (const Attribute& a : attributes)
      if (a.name == name) return &a.value;
    return nullptr;
  }
};

bool ReadRootTag(const std::string& svg, RootTag& tag) {
  size_t at = 0;
  while ((at = svg.find("<svg", at)) != std::string::npos) {
    char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
    if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
    at += 4;
  }
  if (at == std::string::npos) return false;
  size_t end = svg.find('>', at);
  if (end == std::string::npos) return false;
  tag.begin = at, tag.end = end;
  size_t i = at + 4;
  while (i < end) {
    while (i < end && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    size_t nameStart = i;
    while (i < end && svg[i] != '=' && !std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    std::string name = svg.substr(nameStart, i - nameStart);
    while (i < end && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    if (i >= end || svg[i] != '=') {
      ++i;
      continue;
    }
    ++i;
    while (i < end && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    if (i >= end || (svg[i] != '"' && svg[i] != '\'')) return false;
    char quote = svg[i++];
    size_t close = svg.find(quote, i);
    if (close == std::string::npos || close > end) return false;
    tag.attributes.push_back({name, svg.substr(i, close - i), nameStart, close + 1});
    i = close + 1;
  }
  return true;
}

bool ReadViewBox(std::string viewBox, float& w, float& h) {
  for (char& c : viewBox)
    if (c == ',') c = ' ';
  float x, y;
  return std::sscanf(viewBox.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4 && w > 0 && h > 0;
}
}  // namespace

bool SvgDeclaredSize(const std::string& svg, Vec2& size) {
  RootTag tag;
  if (!ReadRootTag(svg, tag)) return false;
  const std::string* widthAt = tag.Find("width");
  const std::string* heightAt = tag.Find("height");
  const std::string* viewBoxAt = tag.Find("viewBox");
  const std::string width = widthAt ? *widthAt : "", height = heightAt ? *heightAt : "";
  const std::string viewBox = viewBoxAt ? *viewBoxAt : "";
  float vbW = 0, vbH = 0;
  if (!viewBox.empty() && !ReadViewBox(viewBox, vbW, vbH)) vbW = vbH = 0;
  float w = 0, h = 0;
  if (!width.empty() ? !SvgLength(width, w) : (w = vbW) <= 0) return false;
  if (!height.empty() ? !SvgLength(height, h) : (h = vbH) <= 0) return false;
  if (w <= 0 || h <= 0) return false;
  size = {std::ceil(w), std::ceil(h)};
  return true;
}

bool StretchedSvg(const std::string& svg, int w, int h, std::string& out) {
  RootTag tag;
  if (!ReadRootTag(svg, tag) || w <= 0 || h <= 0) return false;
  // The drawing's own units: its viewBox, else its width and height when they are plain
  // pixels (then a unit is a pixel).
  std::string viewBox;
  float vbW = 0, vbH = 0;
  if (const std::string* v = tag.Find("viewBox"); v && ReadViewBox(*v, vbW, vbH)) {
    // A viewBox of another shape than the declared size sits centred in it: stretched,
    // that border would go.
    const std::string *width = tag.Find("width"), *height = tag.Find("height");
    float dw = 0, dh = 0;
    if (width && height && SvgLength(*width, dw) && SvgLength(*height, dh) && dw > 0 && dh > 0 &&
        std::fabs(vbW / vbH - dw / dh) > 0.002f * (dw / dh))
      return false;
    viewBox = *v;
  } else {
    auto plain = [](const std::string* value, float& px) {
      if (!value) return false;
      char* end = nullptr;
      px = std::strtof(value->c_str(), &end);
      std::string unit(end);
      while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
      return end != value->c_str() && std::isfinite(px) && px > 0 && (unit.empty() || unit == "px");
    };
    float ow = 0, oh = 0;
    if (!plain(tag.Find("width"), ow) || !plain(tag.Find("height"), oh)) return false;
    char box[64];
    std::snprintf(box, sizeof box, "0 0 %g %g", static_cast<double>(ow), static_cast<double>(oh));
    viewBox = box;
  }
  auto trim = [&out] {
    while (std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  };
  out.assign(svg, 0, tag.begin + 4);
  size_t from = tag.begin + 4;
  for (const RootTag::Attribute& a : tag.attributes) {
    if (a.name != "width" && a.name != "height" && a.name != "viewBox" && a.name != "preserveAspectRatio") continue;
    out.append(svg, from, a.begin - from);
    trim();
    from = a.end;
  }
  out.append(svg, from, tag.end - from);
  trim();
  // A self-closing root keeps its slash last.
  const bool closes = out.back() == '/';
  if (closes) {
    out.pop_back();
    trim();
  }
  out += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"" + viewBox +
         "\" preserveAspectRatio=\"none\"";
  if (closes) out += '/';
  out.append(svg, tag.end, std::string::npos);
  return true;
}

struct TexturePage {
  SDL_Renderer* owner = nullptr;
  SDL_Texture* gpu = nullptr;
  PagePacker packer{Texture::kPageSize, Texture::kPageSize};
  bool white = false;  // holds the white patch
  PagePacker::Place whitePlace;
};

namespace {
bool Takes(SDL_Renderer* renderer, Uint32 format);

// Opaque white, wide enough that smooth sampling at its centre reads nothing else.
constexpr int kWhiteSide = 4;

void ReleasePlace(TexturePage* page, const PagePacker::Place& place) {
  page->packer.Remove(place);
  if (page->packer.Count() > (page->white ? 1 : 0)) return;
  auto& pages = Pages();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i].get() == page) {
      SDL_DestroyTexture(page->gpu);
      pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// The RGBA32 rows of a picture's CPU pixels: a surface's own, or white with the alpha of
// a picture that keeps only its alpha (one byte a pixel), made a row at a time.
struct RgbaRows {
  const SDL_Surface* s;
  bool alphaOnly;
  std::vector<Uint32> row;
  RgbaRows(const SDL_Surface* surface, bool alpha) : s(surface), alphaOnly(alpha) {
    if (alpha) row.resize(static_cast<size_t>(surface->w));
  }
  int W() const { return s->w; }
  int H() const { return s->h; }
  const Uint32* Row(int y) {
    const Uint8* at = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    if (!alphaOnly) return reinterpret_cast<const Uint32*>(at);
    for (int x = 0; x < s->w; ++x) {
      const Uint8 px[4] = {255, 255, 255, at[x]};
      std::memcpy(&row[static_cast<size_t>(x)], px, 4);
    }
    return row.data();
  }
};

// Sends the part `part` (x, y, w, h in the copy's room, its rim included) of `raster`, on
// `page` at `place` with a rim of its own edge pixels, in the page's format.
bool SendRimmed(TexturePage* page, const PagePacker::Place& place, RgbaRows raster, SDL_Rect part) {
  const int w = part.w, h = part.h;
  std::vector<Uint32> rimmed(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(part.y + y - 1, 0, raster.H() - 1);
    const Uint32* row = raster.Row(sy);
    Uint32* out = rimmed.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) out[x] = row[std::clamp(part.x + x - 1, 0, raster.W() - 1)];
  }
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  SDL_QueryTexture(page->gpu, &format, nullptr, nullptr, nullptr);
  if (format != SDL_PIXELFORMAT_RGBA32) {
    std::vector<Uint32> converted(rimmed.size());
    if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rimmed.data(), w * 4, format, converted.data(), w * 4) != 0)
      return false;
    rimmed.swap(converted);
  }
  SDL_Rect rect{place.x + part.x, place.y + part.y, w, h};
  return SDL_UpdateTexture(page->gpu, &rect, rimmed.data(), w * 4) == 0;
}

// Puts `raster` on a page of `renderer` with a rim of its own edge pixels, so that smooth
// sampling at its edges reads what it would at the edges of a texture of its own.
TexturePage* PlaceOnPage(SDL_Renderer* renderer, const RgbaRows& raster, PagePacker::Place& place) {
  const int w = raster.W() + 2, h = raster.H() + 2;
  TexturePage* page = nullptr;
  for (auto& p : Pages())
    if (p->owner == renderer && p->packer.Add(w, h, place)) {
      page = p.get();
      break;
    }
  if (!page) {
    auto fresh = std::make_unique<TexturePage>();
    fresh->owner = renderer;
    // On the software renderer (where tests ask for pages) as MakeGpu makes its textures.
    const Uint32 soft = SoftBlit::TextureFormatFor(renderer);
    const bool streaming = soft && Takes(renderer, soft);
    fresh->gpu = SDL_CreateTexture(renderer, streaming ? soft : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32),
                                   static_cast<int>(streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC),
                                   Texture::kPageSize, Texture::kPageSize);
    if (!fresh->gpu || !fresh->packer.Add(w, h, place)) {
      if (fresh->gpu) SDL_DestroyTexture(fresh->gpu);
      return nullptr;
    }
    SDL_SetTextureBlendMode(fresh->gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(fresh->gpu, SDL_ScaleModeLinear);
    // Beside the picture a fresh page takes, where there is room: white in every format.
    const std::vector<Uint32> white(kWhiteSide * kWhiteSide, 0xFFFFFFFFu);
    if (fresh->packer.Add(kWhiteSide, kWhiteSide, fresh->whitePlace)) {
      SDL_Rect at{fresh->whitePlace.x, fresh->whitePlace.y, kWhiteSide, kWhiteSide};
      fresh->white = SDL_UpdateTexture(fresh->gpu, &at, white.data(), kWhiteSide * 4) == 0;
      if (!fresh->white) fresh->packer.Remove(fresh->whitePlace);
    }
    page = fresh.get();
    Pages().push_back(std::move(fresh));
  }
  if (!SendRimmed(page, place, raster, {0, 0, w, h})) {
    ReleasePlace(page, place);
    return nullptr;
  }
  return page;
}
}  // namespace

bool Texture::WhiteOn(SDL_Texture* page, float& u, float& v) {
  for (auto& p : Pages())
    if (p->gpu == page) {
      if (!p->white) return false;
      u = (static_cast<float>(p->whitePlace.x) + kWhiteSide * 0.5f) / kPageSize;
      v = (static_cast<float>(p->whitePlace.y) + kWhiteSide * 0.5f) / kPageSize;
      return true;
    }
  return false;
}

SDL_Texture* Texture::WhitePage(SDL_Renderer* renderer) {
  for (auto& p : Pages())
    if (p->owner == renderer && p->white) return p->gpu;
  return nullptr;
}

Texture::Texture() : content_(++g_lastContent) { Live().insert(this); }

size_t Texture::PageCount() { return Pages().size(); }
void Texture::SharePagesEverywhere(bool on) { g_pagesEverywhere = on; }

bool Texture::SharesPages(SDL_Renderer* renderer) {
  if (g_pagesEverywhere) return true;
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

uint64_t Texture::Rasterisations() { return g_rasterisations; }
uint64_t Texture::CopiesMade() { return g_copiesMade; }
size_t Texture::CopyBytes() { return g_copyBytes; }
size_t Texture::CopyBudget() { return kCopyBudget; }

void Texture::Drop(size_t index) {
  Copy& c = copies_[index];
  if (c.page)
    ReleasePlace(c.page, c.place);
  else if (c.gpu)
    SDL_DestroyTexture(c.gpu);
  g_copyBytes -= c.bytes;
  copies_.erase(copies_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Texture::ReleaseFor(SDL_Renderer* renderer) {
  SoftBlit::Detach(renderer);  // its pixels go with it
  for (Texture* t : Live()) {
    for (size_t i = t->copies_.size(); i-- > 0;)
      if (t->copies_[i].owner == renderer) t->Drop(i);
    std::erase_if(t->tintRuns_, [renderer](const TintRun& k) { return k.owner == renderer; });
    std::erase_if(t->wanted_, [renderer](const Wanted& w) { return w.owner == renderer; });
  }
}

Texture::~Texture() {
  Live().erase(this);
  while (!copies_.empty()) Drop(copies_.size() - 1);
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromBytes(const std::string& bytes, const std::string& name) {
  // SDL makes no reader over no bytes, and an empty file is no picture anyway.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    Log::Error("picture cannot be decoded: " + name + " (" + (bytes.empty() ? "empty" : "too large") + ")");
    return nullptr;
  }
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = name;
  bool svg = EndsWith(name, ".svg") || bytes.find("<svg") != std::string::npos;
  if (svg) {
    // Drawing rasterises it; loading only needs its size. A document that does not say
    // its size plainly is rasterised once to learn it.
    Vec2 size;
    if (!SvgDeclaredSize(bytes, size)) {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
      SDL_Surface* s = ImageLibrary::LoadSVG(rw);
      SDL_RWclose(rw);
      if (!s) {
        Log::Error("picture cannot be decoded: " + name + " (" + SDL_GetError() + ")");
        return nullptr;
      }
      ++g_rasterisations;
      size = {static_cast<float>(s->w), static_cast<float>(s->h)};
      SDL_FreeSurface(s);
    }
    // Its dashed strokes as dashes: the rasteriser strokes a path's last dash from memory
    // it never fills in, differently each time.
    t->svg_ = SvgDashes::Expanded(bytes);
    t->size_ = size;
    return t;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = ToRgba(ImageLibrary::LoadRW(rw, 0));
  SDL_RWclose(rw);
  if (!s) {
    Log::Error("picture cannot be decoded: " + name + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  t->surface_ = s;
  t->size_ = {static_cast<float>(s->w), static_cast<float>(s->h)};
  return t;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& fullPath) {
  std::string bytes;
  if (!Assets::ReadFile(fullPath, bytes)) return nullptr;
  return FromBytes(bytes, fullPath);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const std::string& name) {
  surface = ToRgba(surface);
  if (!surface) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = name;
  t->surface_ = surface;
  t->size_ = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  return t;
}

std::shared_ptr<Texture> Texture::FromAlpha(int w, int h, const std::string& name) {
  SDL_Surface* plane = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8) : nullptr;
  if (!plane) return nullptr;
  for (int y = 0; y < h; ++y) std::memset(static_cast<Uint8*>(plane->pixels) + y * plane->pitch, 0, w);
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = name;
  t->surface_ = plane;
  t->alphaOnly_ = true;
  t->size_ = {static_cast<float>(w), static_cast<float>(h)};
  return t;
}

uint8_t* Texture::AlphaRow(int y) const {
  if (!alphaOnly_ || y < 0 || y >= surface_->h) return nullptr;
  return static_cast<uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
}

int Texture::AlphaAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const Uint8* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  return alphaOnly_ ? row[x] : row[x * 4 + 3];
}

std::shared_ptr<Texture> Texture::LoadCached(const std::string& address) {
  auto& cache = Cache();
  if (auto it = cache.find(address); it != cache.end())
    if (auto t = it->second.lock()) return t;
  std::string path = Assets::FullPath(address);
  std::shared_ptr<Texture> t = path.empty() ? nullptr : FromFile(path);
  if (!t) {
    Log::Warning("picture not found: " + address);
    return nullptr;
  }
  cache[address] = t;
  return t;
}

void Texture::ClearCache() { Cache().clear(); }

void Texture::MarkDirty() {
  if (surface_) MarkDirty(0, 0, surface_->w, surface_->h);
}

void Texture::MarkDirty(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  content_ = ++g_lastContent;
  for (Copy& c : copies_) {
    c.coverage = {};  // no longer known
    c.cells.clear();
    if (!c.dirty) {
      c.dirty = true;
      c.dirtyX0 = x, c.dirtyY0 = y, c.dirtyX1 = x + w, c.dirtyY1 = y + h;
    } else {
      c.dirtyX0 = std::min(c.dirtyX0, x), c.dirtyY0 = std::min(c.dirtyY0, y);
      c.dirtyX1 = std::max(c.dirtyX1, x + w), c.dirtyY1 = std::max(c.dirtyY1, y + h);
    }
  }
}

// Sends the changed rectangle of the CPU pixels to the copy, in the copy's own format.
void Texture::Refresh(Copy& c) {
  c.dirty = false;
  SDL_Rect r{std::clamp(c.dirtyX0, 0, surface_->w), std::clamp(c.dirtyY0, 0, surface_->h), 0, 0};
  r.w = std::clamp(c.dirtyX1, 0, surface_->w) - r.x;
  r.h = std::clamp(c.dirtyY1, 0, surface_->h) - r.y;
  if (r.w <= 0 || r.h <= 0) return;
  if (c.page) {
    // With the rim beside a changed edge: it repeats the edge's pixels.
    SDL_Rect part{r.x + 1, r.y + 1, r.w, r.h};
    if (r.x == 0) --part.x, ++part.w;
    if (r.y == 0) --part.y, ++part.h;
    if (r.x + r.w == surface_->w) ++part.w;
    if (r.y + r.h == surface_->h) ++part.h;
    SendRimmed(c.page, c.place, RgbaRows(surface_, alphaOnly_), part);
    return;
  }
  Uint32 format = 0;
  SDL_QueryTexture(c.gpu, &format, nullptr, nullptr, nullptr);
  const Uint8* src = static_cast<const Uint8*>(surface_->pixels) + r.y * surface_->pitch + r.x * 4;
  int pitch = surface_->pitch;
  std::vector<Uint32> expanded;
  if (alphaOnly_) {
    RgbaRows rows(surface_, true);
    expanded.resize(static_cast<size_t>(r.w) * r.h);
    for (int y = 0; y < r.h; ++y)
      std::memcpy(expanded.data() + static_cast<size_t>(y) * r.w, rows.Row(r.y + y) + r.x,
                  static_cast<size_t>(r.w) * 4);
    src = reinterpret_cast<const Uint8*>(expanded.data()), pitch = r.w * 4;
  }
  if (format == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(c.gpu, &r, src, pitch);
    return;
  }
  std::vector<Uint8> converted(static_cast<size_t>(r.w) * r.h * 4);
  if (SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32, src, pitch, format, converted.data(), r.w * 4) == 0)
    SDL_UpdateTexture(c.gpu, &r, converted.data(), r.w * 4);
}

Texture::Area Texture::AreaOf(const Copy& c) {
  const PagePacker::Place& p = c.place;
  return c.page ? Area{p.x + 1, p.y + 1, p.w - 2, p.h - 2} : Area{p.x, p.y, p.w, p.h};
}

namespace {
// How far apart two scales are: the larger of the two axes' fractions of `to`.
float Apart(Vec2 s, Vec2 to) { return std::max(std::fabs(s.x - to.x) / to.x, std::fabs(s.y - to.y) / to.y); }
}  // namespace

Vec2 Texture::RasterScale(Vec2 scale) const {
  Vec2 s{std::clamp(scale.x, 0.05f, 4.0f), std::clamp(scale.y, 0.05f, 4.0f)};
  if (s.x == s.y) return s;
  // The picture's own shape, at the larger scale, when it is within a pixel of the drawn
  // size anyway (a copy a texel off is drawn texel for pixel): the same copy as before.
  const float m = std::max(s.x, s.y);
  const long w = std::lround(size_.x * s.x), h = std::lround(size_.y * s.y);
  const long uw = std::lround(size_.x * m), uh = std::lround(size_.y * m);
  if (std::abs(uw - w) <= 1 && std::abs(uh - h) <= 1) return {m, m};
  if (stretches_ < 0) {
    std::string probe;
    stretches_ = StretchedSvg(svg_, 1, 1, probe) ? 1 : 0;
  }
  if (!stretches_) return {m, m};
  return s;
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer, Vec2 scale, Coverage* coverage, uint32_t* tint, Area* area) {
  if (coverage) *coverage = {};
  if (area) *area = {};
  if (!renderer || (!surface_ && svg_.empty())) return nullptr;
  if (Time::frameCount != g_idleSweepFrame) {
    g_idleSweepFrame = Time::frameCount;
    DropIdle();
  }
  ++g_useClock;
  if (!svg_.empty()) {
    // The closest copy within the tolerance, else a new raster at exactly this scale.
    const Vec2 s = RasterScale(scale);
    uint32_t want = 0xFFFFFFFF;
    bool steady = false;
    if (tint && (*tint & 0xFFFFFF) != 0xFFFFFF) {
      uint32_t t = *tint & 0xFFFFFF;
      // Counted per renderer: a screenshot's draws say nothing of how steady the window's
      // are. And per frame: a kept frame asks for a copy more often than a whole one.
      auto run =
          std::find_if(tintRuns_.begin(), tintRuns_.end(), [&](const TintRun& k) { return k.owner == renderer; });
      if (run == tintRuns_.end()) run = tintRuns_.insert(tintRuns_.end(), TintRun{renderer, t, 0, kNever});
      if (run->tint != t)
        run->frames = 1, run->tint = t, run->lastFrame = Time::frameCount;
      else if (run->lastFrame != Time::frameCount)
        ++run->frames, run->lastFrame = Time::frameCount;
      steady = run->frames >= kSteadyTint;
      want = t;
    }
    // A copy made in this frame serves only the size it was made for until the frame
    // ends: else the sizes asked first in a frame would decide what the others are drawn
    // from.
    const long long now = Time::frameCount;
    auto usable = [&](const Copy& c) {
      return c.owner == renderer && (c.madeFrame != now || Apart(s, c.madeFor) <= kShareTolerance);
    };
    auto closest = [&](uint32_t tinted) {
      Copy* best = nullptr;
      for (Copy& c : copies_)
        if (usable(c) && c.tint == tinted && Apart(s, c.scale) <= kShareTolerance &&
            (!best || Apart(s, c.scale) < Apart(s, best->scale)))
          best = &c;
      return best;
    };
    Copy* best = nullptr;
    if (want != 0xFFFFFFFF) {
      // Only for an opaque picture: blending a see-through pixel, the renderer rounds
      // differently with modulation and without.
      Copy* plain = closest(0xFFFFFFFF);
      best = closest(want);
      if (!best && steady && plain && plain->coverage.inside) best = Rasterise(renderer, s, s, want);
      if (best) *tint = 0xFFFFFFFF;
    }
    if (!best) best = closest(0xFFFFFFFF);
    const bool settled = Settled(renderer, s);
    if (!best && !settled) {
      // Moving: the smallest copy that is larger both ways, within reach; else one a step
      // ahead.
      bool any = false;
      for (Copy& c : copies_)
        if (c.owner == renderer && c.tint == 0xFFFFFFFF) {
          any = true;
          if (usable(c) && c.scale.x >= s.x && c.scale.y >= s.y && c.scale.x <= s.x * kMovingReuse &&
              c.scale.y <= s.y * kMovingReuse && (!best || c.scale.x * c.scale.y < best->scale.x * best->scale.y))
            best = &c;
        }
      if (!best && any) best = Rasterise(renderer, AheadScale(renderer, s), s);
    }
    if (!best) best = Rasterise(renderer, s, s);
    if (!best) return nullptr;
    Touch(*best);
    if (coverage) {
      *coverage = best->coverage;
      coverage->cells = best->cells.empty() ? nullptr : best->cells.data();
    }
    if (area) *area = AreaOf(*best);
    return best->gpu;
  }
  Copy* copy = nullptr;
  for (Copy& c : copies_)
    if (c.owner == renderer) copy = &c;
  if (copy && copy->dirty) Refresh(*copy);
  if (!copy) copy = Upload(renderer);
  if (!copy) return nullptr;
  Touch(*copy);
  if (coverage) {
    *coverage = copy->coverage;
    coverage->cells = copy->cells.empty() ? nullptr : copy->cells.data();
  }
  if (area) *area = AreaOf(*copy);
  return copy->gpu;
}

namespace {
Texture::Coverage CoverageOf(RgbaRows rows, std::vector<uint8_t>& cells) {
  Texture::Coverage o;
  const SDL_Surface* s = rows.s;
  auto alpha = [&rows, s](int x, int y) {  // RGBA32: alpha is the fourth byte
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + (rows.alphaOnly ? x : x * 4 + 3)];
  };
  const int k = Texture::kCell;
  o.cellsX = (s->w + k - 1) / k, o.cellsY = (s->h + k - 1) / k;
  cells.assign(static_cast<size_t>(o.cellsX) * o.cellsY, 0);
  // Whole pixels at a time, OR-ed for "any ink" and AND-ed for "all opaque": the alpha
  // byte is the top one of a pixel read as a word on a little-endian machine.
  const uint32_t kAlpha = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFF000000u : 0x000000FFu;
  auto word = [](const Uint8* at) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
  };
  bool inside = s->w >= 3 && s->h >= 3;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = reinterpret_cast<const Uint8*>(rows.Row(y));
    uint8_t* cellRow = cells.data() + static_cast<size_t>(y / k) * o.cellsX;
    for (int cx = 0; cx < o.cellsX; ++cx) {
      const int x1 = std::min(s->w, (cx + 1) * k);
      uint32_t any = 0;
      for (int x = cx * k; x < x1; ++x) any |= word(row + x * 4);
      if (any & kAlpha) cellRow[cx] = 1;
    }
    if (inside && y > 0 && y + 1 < s->h) {
      uint32_t all = kAlpha;
      for (int x = 1; x + 1 < s->w; ++x) all &= word(row + x * 4);
      inside = (all & kAlpha) == kAlpha;
    }
  }
  if (!inside) return o;
  o.inside = o.left = o.top = o.right = o.bottom = true;
  for (int y = 0; y < s->h; ++y) {
    o.left = o.left && alpha(0, y) == 255;
    o.right = o.right && alpha(s->w - 1, y) == 255;
  }
  for (int x = 0; x < s->w; ++x) {
    o.top = o.top && alpha(x, 0) == 255;
    o.bottom = o.bottom && alpha(x, s->h - 1) == 255;
  }
  return o;
}

// The coverage kept beside a kept raster: a mark, its flags, its cell counts, its cells.
std::string NotesOf(const Texture::Coverage& c, const std::vector<uint8_t>& cells) {
  std::string n(1, 'C');
  n.push_back(static_cast<char>(c.inside | c.left << 1 | c.top << 2 | c.right << 3 | c.bottom << 4));
  const int32_t counts[2] = {c.cellsX, c.cellsY};
  n.append(reinterpret_cast<const char*>(counts), sizeof counts);
  n.append(cells.begin(), cells.end());
  return n;
}

/// The coverage kept for `s`, when the notes hold one of its size.
bool CoverageFromNotes(const std::string& n, const SDL_Surface* s, Texture::Coverage& c, std::vector<uint8_t>& cells) {
  const int k = Texture::kCell;
  const int32_t want[2] = {(s->w + k - 1) / k, (s->h + k - 1) / k};
  int32_t counts[2];
  constexpr size_t kHead = 2 + sizeof counts;
  if (n.size() < kHead || n[0] != 'C' || (static_cast<uint8_t>(n[1]) & ~0x1Fu) != 0) return false;
  std::memcpy(counts, n.data() + 2, sizeof counts);
  if (counts[0] != want[0] || counts[1] != want[1] ||
      n.size() - kHead != static_cast<size_t>(want[0]) * static_cast<size_t>(want[1]))
    return false;
  const uint8_t flags = static_cast<uint8_t>(n[1]);
  c = Texture::Coverage{};
  c.inside = flags & 1, c.left = flags & 2, c.top = flags & 4, c.right = flags & 8, c.bottom = flags & 16;
  c.cellsX = counts[0], c.cellsY = counts[1];
  cells.assign(n.begin() + kHead, n.end());
  return true;
}

// Whether the renderer keeps textures of `format` as they are (no converted copy beside them).
bool Takes(SDL_Renderer* renderer, Uint32 format) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == format) return true;
  return false;
}

// Hands the pages wholly inside [at, at + bytes) back to the system: their contents are
// no longer needed (they read as zero, or as before, when touched again). Nothing to do
// where there is no such call.
void GiveBack(void* at, size_t bytes) {
#if defined(__linux__)
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(at) + page - 1) / page * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(at) + bytes) / page * page;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
  (void)at, (void)bytes;
#endif
}

// A copy this large is made without holding its raster and all of its pixels at once.
constexpr size_t kBandedBytes = size_t{256} << 10;

// An empty streaming texture for the software renderer, its pixels given back to the
// system until they are written: SDL zeroes a new texture's pixels, which would hold
// them all while the raster to go into them is made.
SDL_Texture* EmptySoftTexture(SDL_Renderer* renderer, int w, int h) {
  const Uint32 format = SoftBlit::TextureFormatFor(renderer);
  if (!format || !Takes(renderer, format)) return nullptr;
  SDL_Texture* gpu = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* pixels = nullptr;
  int pitch = 0;
  if (gpu && SDL_LockTexture(gpu, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(gpu);
    return nullptr;
  }
  if (!gpu) return nullptr;
  GiveBack(pixels, static_cast<size_t>(pitch) * h);
  SDL_UnlockTexture(gpu);
  return gpu;
}

// Converts `src` into a streaming texture of its size, band by band; with `release`, the
// source's pages already converted go back to the system as it goes (the source is
// freed after), so a big picture's raster and copy are not both whole at any moment.
bool FillStreaming(SDL_Texture* gpu, SDL_Surface* src, bool release) {
  Uint32 format = 0;
  int w = 0, h = 0;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_QueryTexture(gpu, &format, nullptr, &w, &h) != 0 || w != src->w || h != src->h) return false;
  if (SDL_LockTexture(gpu, nullptr, &pixels, &pitch) != 0) return false;
  const int band = release ? 32 : h;
  bool filled = true;
  for (int y = 0; filled && y < h; y += band) {
    const int rows = std::min(band, h - y);
    Uint8* from = static_cast<Uint8*>(src->pixels) + static_cast<size_t>(y) * src->pitch;
    filled = SDL_ConvertPixels(w, rows, SDL_PIXELFORMAT_RGBA32, from, src->pitch, format,
                               static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch, pitch) == 0;
    if (release) GiveBack(from, static_cast<size_t>(rows) * src->pitch);
  }
  SDL_UnlockTexture(gpu);
  return filled;
}

void SetDrawModes(SDL_Texture* gpu) {
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
}

SDL_Texture* MakeGpu(SDL_Renderer* renderer, SDL_Surface* src) {
  SDL_Texture* gpu = nullptr;
  // On the software renderer a streaming texture, so that our own blitters can read its
  // pixels where they are (it costs nothing more there), with its channels where the
  // target has them, so that copies move whole pixels.
  const Uint32 format = SoftBlit::TextureFormatFor(renderer);
  if (src->format->format == SDL_PIXELFORMAT_RGBA32 && format && Takes(renderer, format)) {
    gpu = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, src->w, src->h);
    // Converted straight into the texture's own pixels: a converted copy beside them would
    // hold a third picture's worth of memory while the map's background is made.
    if (gpu && !FillStreaming(gpu, src, false)) {
      SDL_DestroyTexture(gpu);
      gpu = nullptr;
    }
  }
  if (!gpu) gpu = SDL_CreateTextureFromSurface(renderer, src);
  if (gpu) SetDrawModes(gpu);
  return gpu;
}
}  // namespace

Texture::Copy* Texture::Rasterise(SDL_Renderer* renderer, Vec2 s, Vec2 asked, uint32_t tint) {
  int w = std::max(1, static_cast<int>(std::lround(size_.x * s.x)));
  int h = std::max(1, static_cast<int>(std::lround(size_.y * s.y)));
  // Drawn at another shape than its own, the picture is rasterised stretched to it.
  std::string stretched;
  const bool stretch = s.x != s.y && StretchedSvg(svg_, w, h, stretched);
  const std::string& doc = stretch ? stretched : svg_;
  // The first screen's pictures come from the disk when the last start kept them.
  bool kept = RasterCache::Active();
  std::string notes;
  RasterCache::Raster raster = kept ? RasterCache::Find(doc, w, h, &notes) : nullptr;
  const bool fresh = !raster;
  // A big copy to rasterise for the software renderer: its texture first, empty, so that
  // its pixels are written as the raster's are given back (the map's background: 5 MB
  // each). A kept raster is the file's pages, there already.
  const bool paged = w <= kPagedMax && h <= kPagedMax && SharesPages(renderer);
  SDL_Texture* early =
      fresh && !paged && static_cast<size_t>(w) * h * 4 >= kBandedBytes ? EmptySoftTexture(renderer, w, h) : nullptr;
  if (!raster) {
    SDL_RWops* rw = SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()));
    raster.reset(ToRgba(ImageLibrary::LoadSizedSVG(rw, w, h)));
    SDL_RWclose(rw);
    ++g_rasterisations;
  }
  if (!raster) {
    if (!reportedRasterFailure_) Log::Error("picture cannot be decoded: " + name_ + " (" + SDL_GetError() + ")");
    reportedRasterFailure_ = true;
    if (early) SDL_DestroyTexture(early);
    return nullptr;
  }
  // Where the picture has ink, from its alpha alone (a tint leaves it): a kept raster
  // brings it along (0.4 ms for the first frame's backdrop), a fresh one is kept with it.
  std::vector<uint8_t> cells;
  Coverage coverage;
  if (fresh || !CoverageFromNotes(notes, raster.get(), coverage, cells))
    coverage = CoverageOf(RgbaRows(raster.get(), false), cells);
  if (fresh && kept) RasterCache::Keep(doc, w, h, raster.get(), NotesOf(coverage, cells));
  if (tint != 0xFFFFFFFF) {
    // The renderers' colour modulation: each channel times the colour's, over 255.
    const uint32_t mod[3] = {tint >> 16 & 0xFF, tint >> 8 & 0xFF, tint & 0xFF};
    for (int y = 0; y < raster->h; ++y) {
      Uint8* row = static_cast<Uint8*>(raster->pixels) + y * raster->pitch;
      for (int x = 0; x < raster->w; ++x)
        for (int ch = 0; ch < 3; ++ch) row[x * 4 + ch] = static_cast<Uint8>(row[x * 4 + ch] * mod[ch] / 255);
    }
  }
  TexturePage* page = nullptr;
  PagePacker::Place place;
  if (raster->w <= kPagedMax && raster->h <= kPagedMax && SharesPages(renderer))
    page = PlaceOnPage(renderer, RgbaRows(raster.get(), false), place);
  SDL_Texture* gpu = page ? page->gpu : nullptr;
  int earlyW = 0, earlyH = 0;
  if (early && (raster->format->format != SDL_PIXELFORMAT_RGBA32 ||
                SDL_QueryTexture(early, nullptr, nullptr, &earlyW, &earlyH) != 0 || earlyW != raster->w ||
                earlyH != raster->h)) {
    SDL_DestroyTexture(early);  // the rasteriser rounded the size otherwise
    early = nullptr;
  }
  if (early) {
    // The raster is given back as it is converted: a failure leaves nothing to retry with.
    if (!FillStreaming(early, raster.get(), true)) {
      SDL_DestroyTexture(early);
      return nullptr;
    }
    gpu = early;
    SetDrawModes(gpu);
  }
  if (!gpu) gpu = MakeGpu(renderer, raster.get());
  size_t bytes = static_cast<size_t>(raster->w) * raster->h * 4;
  const int rw = raster->w, rh = raster->h;
  raster.reset();
  if (!gpu) return nullptr;
  ++g_copiesMade;
  // This picture's least recently drawn copy on this renderer makes room, then the whole
  // cache's. Per renderer: the screenshots' renderer must not push out the window's.
  // The least recently drawn by frame, and of those drawn last in one frame the largest:
  // which was asked for first within a frame must not decide (a kept frame asks in
  // another order than a whole one).
  size_t mine = 0, oldest = copies_.size();
  auto older = [](const Copy& a, const Copy& b) {
    if (a.lastFrame != b.lastFrame) return a.lastFrame < b.lastFrame;
    if (a.bytes != b.bytes) return a.bytes > b.bytes;
    return a.scale.x != b.scale.x ? a.scale.x > b.scale.x : a.scale.y > b.scale.y;
  };
  for (size_t i = 0; i < copies_.size(); ++i)
    if (copies_[i].owner == renderer) {
      ++mine;
      if (oldest == copies_.size() || older(copies_[i], copies_[oldest])) oldest = i;
    }
  if (mine >= kCopiesPerPicture) Drop(oldest);
  Copy c;
  c.owner = renderer, c.gpu = gpu, c.scale = s, c.tint = tint, c.bytes = bytes;
  c.madeFrame = Time::frameCount, c.madeFor = asked;
  Touch(c);
  c.id = ++g_copyIds;
  c.page = page, c.place = page ? place : PagePacker::Place{0, 0, rw, rh};
  c.coverage = coverage;
  c.cells = std::move(cells);
  copies_.push_back(c);
  g_copyBytes += bytes;
  KeepWithinBudget(this, c.id);
  return Find(c.id);
}

Vec2 Texture::AheadScale(SDL_Renderer* renderer, Vec2 s) const {
  // A pop-in overshoots past its rest size: a copy twice that would be larger than the
  // screen, megabytes made for a few frames (the tips panel: 3 MB at 540 x 960). Ahead, a
  // copy grows no larger than the screen; a picture asked larger than that gets its size.
  float ahead = std::min(kMovingAhead, 4.0f / std::max(s.x, s.y));
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) == 0 && outW > 0 && outH > 0) {
    const float fit = std::min(outW / (size_.x * s.x), outH / (size_.y * s.y));
    ahead = std::min(ahead, std::max(1.0f, fit));
  }
  return s.x == s.y ? Vec2{s.x * ahead, s.x * ahead} : Vec2{s.x * ahead, s.y * ahead};
}

bool Texture::Settled(SDL_Renderer* renderer, Vec2 s) {
  const long long now = Time::frameCount;
  auto drawnLastFrame = [now](const Wanted& w) {
    return w.lastFrame == now - 1 || (w.lastFrame == now && w.before == now - 1);
  };
  Wanted* known = nullptr;
  for (Wanted& w : wanted_)
    if (w.owner == renderer && Apart(s, w.scale) <= kShareTolerance &&
        (!known || Apart(s, w.scale) < Apart(s, known->scale)))
      known = &w;
  if (known) {
    if (known->lastFrame != now) known->before = known->lastFrame, known->lastFrame = now;
    return !known->moving || now - known->firstFrame >= kSettledFrames;
  }
  // A new size is a step of an animation when the picture was drawn in the last frame
  // (at other sizes); a picture's sizes first drawn together are settled at once.
  bool moving = false;
  for (const Wanted& w : wanted_) moving = moving || (w.owner == renderer && drawnLastFrame(w));
  // A few sizes are remembered per renderer: its least lately asked goes.
  constexpr size_t kRemembered = 8;
  auto oldest = wanted_.end();
  size_t mine = 0;
  for (auto it = wanted_.begin(); it != wanted_.end(); ++it)
    if (it->owner == renderer) {
      ++mine;
      if (oldest == wanted_.end() || it->lastFrame < oldest->lastFrame ||
          (it->lastFrame == oldest->lastFrame && Apart(it->scale, oldest->scale) > 0 &&
           (it->scale.x > oldest->scale.x || (it->scale.x == oldest->scale.x && it->scale.y > oldest->scale.y))))
        oldest = it;
    }
  if (mine >= kRemembered) wanted_.erase(oldest);
  wanted_.push_back({renderer, s, now, now, kNever, moving});
  return !moving;
}

Texture::Copy* Texture::Find(uint64_t id) {
  for (Copy& c : copies_)
    if (c.id == id) return &c;
  return nullptr;
}

Texture::Copy* Texture::Upload(SDL_Renderer* renderer) {
  // The glyph atlas too goes on a page where pictures share them: text then draws from the
  // texture the pictures around it come from.
  TexturePage* page = nullptr;
  PagePacker::Place place;
  if (surface_->w <= kPagedMax && surface_->h <= kPagedMax && SharesPages(renderer))
    page = PlaceOnPage(renderer, RgbaRows(surface_, alphaOnly_), place);
  SDL_Texture* gpu = page ? page->gpu : nullptr;
  if (!page && alphaOnly_) {
    // Its full pixels only for as long as they are sent.
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!full) return nullptr;
    RgbaRows rows(surface_, true);
    for (int y = 0; y < surface_->h; ++y)
      std::memcpy(static_cast<Uint8*>(full->pixels) + static_cast<ptrdiff_t>(y) * full->pitch, rows.Row(y),
                  static_cast<size_t>(surface_->w) * 4);
    gpu = MakeGpu(renderer, full);
    SDL_FreeSurface(full);
  } else if (!page) {
    gpu = MakeGpu(renderer, surface_);
  }
  if (!gpu) return nullptr;
  ++g_copiesMade;
  Copy c;
  c.owner = renderer, c.gpu = gpu, c.bytes = static_cast<size_t>(surface_->w) * surface_->h * 4;
  Touch(c);
  c.id = ++g_copyIds;
  c.page = page, c.place = page ? place : PagePacker::Place{0, 0, surface_->w, surface_->h};
  c.coverage = CoverageOf(RgbaRows(surface_, alphaOnly_), c.cells);
  copies_.push_back(c);
  g_copyBytes += c.bytes;
  KeepWithinBudget(this, c.id);
  return Find(c.id);
}

void Texture::BeginShown() { ++g_shownList; }

void Texture::MarkShown() { shownList_ = g_shownList; }

void Texture::EndShown() {
  // Swept now that the list is whole, even if a draw this frame swept before it: a screen
  // hidden this frame must not hold its pictures while the next one's are made.
  g_idleSweepFrame = Time::frameCount;
  DropIdle();
}

void Texture::Touch(Copy& c) {
  c.lastUse = g_useClock;
  c.lastFrame = Time::frameCount;
}

void Texture::DropIdle() {
  struct Idle {
    Texture* owner;
    const SDL_Renderer* renderer;
    uint64_t id;
    long long lastFrame;
    size_t bytes;
    bool backdrop;  // covers the output: goes whatever the budget
  };
  std::vector<Idle> idle;
  // A copy that covers the whole output is under everything drawn: when frames go by with
  // other pictures drawn and not it, its screen is gone or covered by another's backdrop.
  // The map's background is 5 MB: held for the idle time, it sat under the next screen's
  // first pictures.
  struct Output {
    const SDL_Renderer* renderer;
    int w, h;
  };
  std::vector<Output> outputs;
  auto coversOutput = [&outputs](const Copy& c) {
    auto o = std::find_if(outputs.begin(), outputs.end(), [&](const Output& k) { return k.renderer == c.owner; });
    if (o == outputs.end()) {
      Output fresh{c.owner, 0, 0};
      if (SDL_GetRendererOutputSize(c.owner, &fresh.w, &fresh.h) != 0) fresh.w = fresh.h = 0;
      o = outputs.insert(outputs.end(), fresh);
    }
    const Area a = AreaOf(c);
    return o->w > 0 && o->h > 0 && a.w >= o->w && a.h >= o->h;
  };
  for (Texture* t : Live()) {
    // No shown node uses it: whatever frames went by, nothing will draw it until its
    // screen shows again.
    const bool unused = t->shownList_ != 0 && t->shownList_ != g_shownList;
    for (const Copy& c : t->copies_) {
      const long long undrawn = Time::frameCount - c.lastFrame;
      if (!unused && undrawn < kCoverIdleFrames) continue;
      const bool backdrop = coversOutput(c);
      if (backdrop || unused || undrawn >= kIdleFrames)
        idle.push_back({t, c.owner, c.id, c.lastFrame, c.bytes, backdrop});
    }
  }
  // Each renderer's own: which copies one renderer keeps must not hang on what another
  // drew, nor on the order it drew them in within a frame (two renderers drawing the
  // same frames keep the same copies).
  std::stable_sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) {
    if (a.renderer != b.renderer) return std::less<>()(a.renderer, b.renderer);
    if (a.lastFrame != b.lastFrame) return a.lastFrame > b.lastFrame;
    return a.bytes < b.bytes;
  });
  size_t kept = 0;  // idle bytes of the current renderer kept so far, the most recent first
  for (size_t i = 0; i < idle.size(); ++i) {
    if (i == 0 || idle[i].renderer != idle[i - 1].renderer) kept = 0;
    Copy* c = idle[i].owner->Find(idle[i].id);
    if (!idle[i].backdrop) {
      if (kept + c->bytes <= kIdleBudget) {
        kept += c->bytes;
        continue;
      }
      kept = kIdleBudget;  // past the budget, every older one goes
    }
    idle[i].owner->Drop(static_cast<size_t>(c - idle[i].owner->copies_.data()));
  }
}

void Texture::KeepWithinBudget(const Texture* keepOwner, uint64_t keep) {
  while (g_copyBytes > kCopyBudget) {
    Texture* victim = nullptr;
    size_t index = 0;
    for (Texture* t : Live())
      for (size_t i = 0; i < t->copies_.size(); ++i) {
        const Copy& c = t->copies_[i];
        if (t == keepOwner && c.id == keep) continue;
        // Any copy may go: an SVG is rasterised again, a pixel picture uploaded again.
        if (!victim || c.lastUse < victim->copies_[index].lastUse) victim = t, index = i;
      }
    if (!victim) return;
    victim->Drop(index);
  }
}

std::shared_ptr<Texture> AssetLoader<Texture>::Load(const std::string& fullPath) { return Texture::FromFile(fullPath); }

}  // namespace vz
