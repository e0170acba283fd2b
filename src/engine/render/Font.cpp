#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <climits>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/foundation/BenchReport.h"
#include "engine/foundation/Log.h"
#include "engine/render/GlyphCache.h"

namespace vz {

#ifndef VZ_SYSTEM_FONT
#define VZ_SYSTEM_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
#endif

namespace {
// The atlas starts small and doubles as glyphs arrive: the loading screen's few labels
// need a 512 square (1 MiB, and as much again for its texture), the whole game rarely
// more than 1024; only past 2048 does it start over. A grown atlas places its glyphs again
// on its wider shelves, so it holds as much as one made at its size from the start.
constexpr int kFirstAtlasSize = 512;
constexpr int kMaxAtlasSize = 2048;
constexpr int kPad = 1;
uint64_t g_glyphsRendered = 0;

TTF_Font* Hinted(TTF_Font* f) {
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  return f;
}

TTF_Font* Open(const std::string& path, int pixelSize) { return Hinted(TTF_OpenFontIndex(path.c_str(), pixelSize, 0)); }

/// A font over bytes in memory: FreeType reads a glyph's outline in many small pieces, each
/// a seek and a read through the C library when it reads from the file.
TTF_Font* Open(const std::shared_ptr<const std::string>& bytes, int pixelSize) {
  if (!bytes || bytes->empty() || bytes->size() > static_cast<size_t>(INT_MAX)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  return rw ? Hinted(TTF_OpenFontIndexRW(rw, 1, pixelSize, 0)) : nullptr;
}
}  // namespace

struct FontStore {
  std::map<int, std::unique_ptr<Font>> fonts;
  std::unordered_map<uint64_t, GlyphInfo> glyphs;  // (size << 32) | codepoint
  std::vector<uint64_t> placed;                    // keys of the glyphs on the atlas, in shelf order
  int firstSize = 0;                               // the next first atlas's size; 0: the usual
  std::shared_ptr<Texture> atlas;
  int shelfX = 0, shelfY = 0, shelfH = 0;
  uint32_t generation = 1;
  bool ttfStarted = false;
  bool reportedMissing = false;
  bool reportedFallbackMissing = false;
  std::string fallbackPath = VZ_SYSTEM_FONT;
  // The game's font file, read once for every size; each font holds on to what it was
  // opened from, so the bytes outlive it.
  std::string gameFontPath;
  std::shared_ptr<const std::string> gameFontBytes;
  uint64_t gameFontKey = 0;  // GlyphCache's key of gameFontBytes, 0 until asked

  ~FontStore() { Close(); }
  void Close() {
    for (auto& [size, f] : fonts) {
      if (f->ttf_) TTF_CloseFont(static_cast<TTF_Font*>(f->ttf_));
      if (f->fallback_) TTF_CloseFont(static_cast<TTF_Font*>(f->fallback_));
    }
    fonts.clear();
    gameFontPath.clear();
    gameFontBytes.reset();
    gameFontKey = 0;
    reportedMissing = reportedFallbackMissing = false;
    glyphs.clear();
    placed.clear();
    atlas.reset();
    shelfX = shelfY = shelfH = 0;
  }
  // Glyphs are drawn white, so the atlas keeps only their alpha; the renderer's copy has
  // the full pixels.
  static std::shared_ptr<Texture> BlankAtlas(int size) { return Texture::FromAlpha(size, size, "[glyph atlas]"); }
  int AtlasSize() const { return atlas ? static_cast<int>(atlas->Size().x) : 0; }
  void NewAtlas(int size) {
    atlas = BlankAtlas(size);
    glyphs.clear();
    placed.clear();
    shelfX = shelfY = shelfH = 0;
    ++generation;
  }
  /// Twice the size. The glyphs are placed again in their order on the wider shelves, their
  /// coverage copied from the old cells; should one not fit so, they stay where they were.
  /// Either way meshes rebuild for the new cells and UVs.
  bool GrowAtlas() {
    const int size = AtlasSize();
    std::shared_ptr<Texture> bigger = BlankAtlas(size * 2);
    if (!bigger) return false;
    int x = 0, y = 0, rowH = 0;
    std::vector<SDL_Rect> cells;
    cells.reserve(placed.size());
    for (uint64_t key : placed) {
      const GlyphInfo& g = glyphs.at(key);
      SDL_Rect cell;
      if (!PlaceOnShelves(size * 2, x, y, rowH, g.w, g.h, cell)) break;
      cells.push_back(cell);
    }
    if (cells.size() == placed.size()) {
      for (size_t i = 0; i < placed.size(); ++i) {
        GlyphInfo& g = glyphs.at(placed[i]);
        for (int row = 0; row < g.h; ++row)
          std::memcpy(bigger->AlphaRow(cells[i].y + row) + cells[i].x, atlas->AlphaRow(g.y + row) + g.x, g.w);
        g.x = cells[i].x, g.y = cells[i].y;
      }
      shelfX = x, shelfY = y, shelfH = rowH;
    } else {
      for (int row = 0; row < size; ++row) std::memcpy(bigger->AlphaRow(row), atlas->AlphaRow(row), size);
    }
    bigger->MarkDirty();
    atlas = bigger;
    ++generation;
    return true;
  }
  /// A free cell of w x h on the shelves of the current atlas, if it has one.
  bool Place(int w, int h, SDL_Rect& cell) { return PlaceOnShelves(AtlasSize(), shelfX, shelfY, shelfH, w, h, cell); }
  static bool PlaceOnShelves(int size, int& x, int& y, int& rowH, int w, int h, SDL_Rect& cell) {
    if (x + w + kPad > size) {
      x = 0;
      y += rowH + kPad;
      rowH = 0;
    }
    if (x + w + kPad > size || y + h + kPad > size) return false;
    cell = {x, y, w, h};
    x += w + kPad;
    rowH = std::max(rowH, h);
    return true;
  }
};

static FontStore& Store() {
  static FontStore store;
  return store;
}

Font* Font::Get(int pixelSize) {
  FontStore& st = Store();
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (auto it = st.fonts.find(pixelSize); it != st.fonts.end()) return it->second->ttf_ ? it->second.get() : nullptr;
  if (!st.ttfStarted) {
    if (TTF_Init() != 0) {
      Log::Error(std::string("text system cannot start: ") + TTF_GetError());
      return nullptr;
    }
    st.ttfStarted = true;
  }
  std::unique_ptr<Font> f(new Font(pixelSize));
  std::string path = Assets::FullPath(kGameFontAddress);
  if (st.gameFontPath != path || !st.gameFontBytes) {
    auto bytes = std::make_shared<std::string>();
    st.gameFontPath = path;
    st.gameFontBytes = !path.empty() && Assets::ReadFile(path, *bytes) ? std::move(bytes) : nullptr;
    st.gameFontKey = 0;
  }
  f->bytes_ = st.gameFontBytes;
  f->ttf_ = Open(f->bytes_, pixelSize);
  if (!f->ttf_) f->bytes_.reset();
  f->ownFont_ = f->ttf_ != nullptr;
  if (!f->ttf_) {
    // Without the game's font every text is drawn with the full one, more slowly but readable.
    if (!st.reportedMissing) {
      st.reportedMissing = true;
      std::string why = st.gameFontBytes ? TTF_GetError() : "cannot be read";
      Log::Error("font cannot be opened: " + path + " (" + why + "); drawing with " + st.fallbackPath);
    }
    f->fallbackTried_ = true;
    f->ttf_ = Open(st.fallbackPath, pixelSize);
    if (!f->ttf_ && !st.reportedFallbackMissing) {
      st.reportedFallbackMissing = true;
      Log::Error("font cannot be opened: " + st.fallbackPath + " (" + TTF_GetError() + "); no text can be drawn");
    }
  }
  // The floor benchmark opens the same file.
  if (f->ttf_) BenchReport::Note("font", f->ownFont_ ? path : st.fallbackPath);
  Font* raw = f.get();
  st.fonts[pixelSize] = std::move(f);
  return raw->ttf_ ? raw : nullptr;
}

std::shared_ptr<Texture> Font::Atlas() {
  FontStore& st = Store();
  if (!st.atlas) st.NewAtlas(st.firstSize > 0 ? st.firstSize : kFirstAtlasSize);
  return st.atlas;
}

void Font::StartAtlasAt(int size) {
  FontStore& st = Store();
  st.firstSize = size > 0 ? std::clamp(size, 16, kMaxAtlasSize) : 0;
  st.glyphs.clear();
  st.placed.clear();
  st.atlas.reset();
  st.shelfX = st.shelfY = st.shelfH = 0;
  ++st.generation;
}

uint32_t Font::AtlasGeneration() { return Store().generation; }

const std::string& Font::FallbackPath() { return Store().fallbackPath; }

void Font::SetFallbackPath(const std::string& path) {
  FontStore& st = Store();
  std::string wanted = path.empty() ? std::string(VZ_SYSTEM_FONT) : path;
  if (wanted == st.fallbackPath) return;
  st.fallbackPath = wanted;
  ResetAll();  // fonts opened on the old path must not linger
}

bool Font::HasOwnGlyph(uint32_t cp) const {
  return ownFont_ && TTF_GlyphIsProvided32(static_cast<TTF_Font*>(ttf_), cp) != 0;
}

void* Font::FaceFor(uint32_t cp) {
  if (!ownFont_ || HasOwnGlyph(cp)) return ttf_;
  if (!fallbackTried_) {
    fallbackTried_ = true;
    FontStore& st = Store();
    fallback_ = Open(st.fallbackPath, pixelSize_);
    if (!fallback_ && !st.reportedFallbackMissing) {
      st.reportedFallbackMissing = true;
      Log::Error("font cannot be opened: " + st.fallbackPath + " (" + TTF_GetError() +
                 "); characters outside the game's font are not drawn");
    }
  }
  if (fallback_ && TTF_GlyphIsProvided32(static_cast<TTF_Font*>(fallback_), cp)) return fallback_;
  return ttf_;  // in neither: the game's font draws its missing-glyph box
}

void Font::ResetAll() {
  FontStore& st = Store();
  st.Close();
  ++st.generation;
}

uint64_t Font::GlyphsRendered() { return g_glyphsRendered; }

int Font::LineSkip() const { return TTF_FontLineSkip(static_cast<TTF_Font*>(ttf_)); }
int Font::Height() const { return TTF_FontHeight(static_cast<TTF_Font*>(ttf_)); }

int Font::Kerning(uint32_t previous, uint32_t cp) const {
  // Kerning pairs only hold within one font.
  bool ownPrevious = !ownFont_ || HasOwnGlyph(previous), ownCurrent = !ownFont_ || HasOwnGlyph(cp);
  if (ownPrevious && ownCurrent) return TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(ttf_), previous, cp);
  if (!ownPrevious && !ownCurrent && fallback_)
    return TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(fallback_), previous, cp);
  return 0;
}

const GlyphInfo& Font::Glyph(uint32_t cp) {
  FontStore& st = Store();
  uint64_t key = (static_cast<uint64_t>(pixelSize_) << 32) | cp;
  if (auto it = st.glyphs.find(key); it != st.glyphs.end()) return it->second;
  Atlas();
  GlyphInfo g;
  TTF_Font* font = static_cast<TTF_Font*>(FaceFor(cp));
  // The first frame's glyphs of the game's own font come from the disk when the last start
  // kept them (the same pixels the font renderer drew then).
  const bool keep = GlyphCache::Active() && ownFont_ && bytes_ && font == ttf_;
  if (keep && st.gameFontKey == 0) st.gameFontKey = GlyphCache::KeyOf(*bytes_);
  const GlyphCache::Glyph* kept = keep ? GlyphCache::Find(st.gameFontKey, pixelSize_, cp) : nullptr;
  int adv = 0;
  bool measured = false;
  SDL_Surface* s = nullptr;
  if (kept) {
    s = SDL_CreateRGBSurfaceWithFormat(0, kept->w, kept->h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; s && y < kept->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < kept->w; ++x)
        row[x] = 0x00FFFFFFu | uint32_t{kept->alpha[static_cast<size_t>(y) * kept->w + x]} << 24;
    }
    adv = static_cast<int>(kept->advance);
    measured = s != nullptr;
  }
  if (!s) {
    int minx, maxx, miny, maxy;
    // Drawn before its metrics are asked: they come from the glyph the drawing loaded, where
    // asked first they load it once more.
    s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    ++g_glyphsRendered;
    measured = TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0;
    if (keep && measured && s) GlyphCache::Keep(st.gameFontKey, pixelSize_, cp, static_cast<float>(adv), s);
  }
  if (measured) {
    g.advance = static_cast<float>(adv);
    SDL_Rect dst{};
    bool placed = false;
    while (s && !placed) {
      placed = st.Place(s->w, s->h, dst);
      if (placed) break;
      if (st.AtlasSize() < kMaxAtlasSize) {
        if (!st.GrowAtlas()) break;  // no memory for a bigger one: this glyph is not drawn
      } else {
        // Full: start a fresh atlas. Meshes built on the old one see the new generation.
        st.NewAtlas(kMaxAtlasSize);
        placed = st.Place(s->w, s->h, dst);
        break;  // a glyph larger than the largest atlas is not drawn
      }
    }
    if (placed) {
      // The glyph's coverage: its alpha, whatever format it came in.
      SDL_Surface* argb = s->format->BytesPerPixel == 4 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        SDL_LockSurface(argb);
        const Uint32 mask = argb->format->Amask;
        const int shift = argb->format->Ashift;
        for (int y = 0; y < argb->h; ++y) {
          const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
          uint8_t* out = st.atlas->AlphaRow(dst.y + y) + dst.x;
          for (int x = 0; x < argb->w; ++x) out[x] = mask ? static_cast<uint8_t>((in[x] & mask) >> shift) : 255;
        }
        SDL_UnlockSurface(argb);
        if (argb != s) SDL_FreeSurface(argb);
      }
      st.atlas->MarkDirty(dst.x, dst.y, dst.w, dst.h);
      g = {true, static_cast<float>(adv), dst.x, dst.y, s->w, s->h};
      st.placed.push_back(key);
    }
  }
  if (s) SDL_FreeSurface(s);
  return st.glyphs[key] = g;
}

}  // namespace vz
