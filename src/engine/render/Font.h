#pragma once
// The game's font at any pixel size, with its glyphs kept in one shared atlas texture.
// The game's own font (Fonts/GameFont.ttf under the asset root) holds only the characters
// the game's own texts use, so it is small and quick to open; a character it lacks (text
// from outside: SDK toasts, player names, pushes) is drawn from the full system font,
// opened only when first needed. The atlas starts small and doubles when it fills up,
// placing its glyphs again on the wider shelves; past its largest size it starts over. Either way it bumps
// its generation, so text meshes know to rebuild.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace vz {

struct GlyphInfo {
  bool ok = false;
  float advance = 0;
  /// The glyph's cell in the atlas, in pixels: a full line-height box, baseline at ascent.
  int x = 0, y = 0, w = 0, h = 0;
};

class Font {
 public:
  /// The font at `pixelSize`, or null when the font file cannot be opened.
  static Font* Get(int pixelSize);
  /// The shared glyph atlas.
  static std::shared_ptr<Texture> Atlas();
  /// Changes whenever the atlas is cleared or grows (its glyphs' cells may move).
  static uint32_t AtlasGeneration();
  /// Drops the atlas; the next one starts at `size` pixels square (tests; 0: the usual).
  static void StartAtlasAt(int size);
  static void ResetAll();
  /// Glyphs the font renderer has drawn so far (kept ones come from GlyphCache).
  static uint64_t GlyphsRendered();

  /// The game's own font, under the asset root.
  static constexpr const char* kGameFontAddress = "Fonts/GameFont.ttf";
  /// The full font characters missing from the game's font are drawn with.
  static const std::string& FallbackPath();
  /// Points the fallback somewhere else (tests); an empty path restores the default.
  static void SetFallbackPath(const std::string& path);

  /// True when the game's own font has a glyph for `codepoint` (no fallback needed).
  bool HasOwnGlyph(uint32_t codepoint) const;

  const GlyphInfo& Glyph(uint32_t codepoint);
  int LineSkip() const;
  int Height() const;
  int Kerning(uint32_t previous, uint32_t codepoint) const;
  int PixelSize() const { return pixelSize_; }

 private:
  explicit Font(int pixelSize) : pixelSize_(pixelSize) {}
  struct Impl;
  int pixelSize_;
  /// The font that draws `codepoint`: the game's own, else the fallback when it has it.
  void* FaceFor(uint32_t codepoint);
  std::shared_ptr<const std::string> bytes_;  // the game's font file ttf_ reads from
  void* ttf_ = nullptr;                       // the game's own font (or the fallback when that is missing)
  void* fallback_ = nullptr;                  // opened on the first character the game's font lacks
  bool fallbackTried_ = false;
  bool ownFont_ = false;  // ttf_ is the game's own font
  friend struct FontStore;
};

}  // namespace vz
