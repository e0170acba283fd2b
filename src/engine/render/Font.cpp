#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/foundation/Log.h"

namespace vz {

namespace {
constexpr int kAtlasSize = 2048;
constexpr int kPad = 1;
}  // namespace

struct FontStore {
  std::map<int, std::unique_ptr<Font>> fonts;
  std::unordered_map<uint64_t, GlyphInfo> glyphs;  // (size << 32) | codepoint
  std::shared_ptr<Texture> atlas;
  int shelfX = 0, shelfY = 0, shelfH = 0;
  uint32_t generation = 1;
  bool ttfStarted = false;
  bool reportedMissing = false;

  ~FontStore() { Close(); }
  void Close() {
    for (auto& [size, f] : fonts)
      if (f->ttf_) TTF_CloseFont(static_cast<TTF_Font*>(f->ttf_));
    fonts.clear();
    glyphs.clear();
    atlas.reset();
    shelfX = shelfY = shelfH = 0;
  }
  void NewAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kAtlasSize, kAtlasSize, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
    atlas = Texture::FromSurface(s, "[glyph atlas]");
    glyphs.clear();
    shelfX = shelfY = shelfH = 0;
    ++generation;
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
  std::string path = Assets::FullPath("Fonts/wqy-microhei.ttc");
  f->ttf_ = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
  if (!f->ttf_ && !st.reportedMissing) {
    st.reportedMissing = true;
    Log::Error("font cannot be opened: " + path + " (" + TTF_GetError() + ")");
  }
  if (f->ttf_) TTF_SetFontHinting(static_cast<TTF_Font*>(f->ttf_), TTF_HINTING_LIGHT);
  Font* raw = f.get();
  st.fonts[pixelSize] = std::move(f);
  return raw->ttf_ ? raw : nullptr;
}

std::shared_ptr<Texture> Font::Atlas() {
  FontStore& st = Store();
  if (!st.atlas) st.NewAtlas();
  return st.atlas;
}

uint32_t Font::AtlasGeneration() { return Store().generation; }

void Font::ResetAll() {
  FontStore& st = Store();
  st.Close();
  ++st.generation;
}

int Font::LineSkip() const { return TTF_FontLineSkip(static_cast<TTF_Font*>(ttf_)); }
int Font::Height() const { return TTF_FontHeight(static_cast<TTF_Font*>(ttf_)); }

int Font::Kerning(uint32_t previous, uint32_t cp) const {
  return TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(ttf_), previous, cp);
}

const GlyphInfo& Font::Glyph(uint32_t cp) {
  FontStore& st = Store();
  uint64_t key = (static_cast<uint64_t>(pixelSize_) << 32) | cp;
  if (auto it = st.glyphs.find(key); it != st.glyphs.end()) return it->second;
  Atlas();
  GlyphInfo g;
  TTF_Font* font = static_cast<TTF_Font*>(ttf_);
  int minx, maxx, miny, maxy, adv;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
    g.advance = static_cast<float>(adv);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
      if (st.shelfX + s->w + kPad > kAtlasSize) {
        st.shelfX = 0;
        st.shelfY += st.shelfH + kPad;
        st.shelfH = 0;
      }
      if (st.shelfY + s->h + kPad > kAtlasSize) {
        // Full: start a fresh atlas. Meshes built on the old one see the new generation.
        st.NewAtlas();
      }
      SDL_Rect dst{st.shelfX, st.shelfY, s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, st.atlas->Surface(), &dst);
      st.atlas->MarkDirty();
      g = {true, static_cast<float>(adv), dst.x, dst.y, s->w, s->h};
      st.shelfX += s->w + kPad;
      st.shelfH = std::max(st.shelfH, s->h);
      SDL_FreeSurface(s);
    }
  }
  return st.glyphs[key] = g;
}

}  // namespace vz
