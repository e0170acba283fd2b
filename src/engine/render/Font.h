#pragma once
// The game's font (the CJK font in Fonts/ under the asset root) at any pixel size, with
// its glyphs kept in one shared atlas texture. When the atlas fills up it starts over
// and bumps its generation, so text meshes know to rebuild.

#include <cstdint>
#include <memory>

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
  /// Changes whenever the atlas is cleared.
  static uint32_t AtlasGeneration();
  static void ResetAll();

  const GlyphInfo& Glyph(uint32_t codepoint);
  int LineSkip() const;
  int Height() const;
  int Kerning(uint32_t previous, uint32_t codepoint) const;
  int PixelSize() const { return pixelSize_; }

 private:
  explicit Font(int pixelSize) : pixelSize_(pixelSize) {}
  struct Impl;
  int pixelSize_;
  void* ttf_ = nullptr;
  friend struct FontStore;
};

}  // namespace vz
