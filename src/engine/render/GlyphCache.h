#pragma once
// The first frame's glyphs, kept on disk (in the data folder) beside its pictures, so the
// next start draws its first text without FreeType: rendering the loading screen's forty
// glyphs at five sizes (each size's first glyph sets up the hinter) was a twentieth of the
// time to the first picture. A glyph is found by the font's bytes, its pixel size and its
// character; another font is simply a miss, and so is a damaged file. The file holds the
// glyphs of the last first frame only, so it stays small.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace vz {

class GlyphCache {
 public:
  /// Largest glyph side kept (a larger one is rendered every time).
  static constexpr int kMaxSide = 512;
  /// Most glyphs the file holds.
  static constexpr size_t kMaxGlyphs = 2048;

  /// A rendered glyph: white, its coverage in alpha, as the font renderer draws it.
  struct Glyph {
    int w = 0, h = 0;
    float advance = 0;
    std::vector<uint8_t> alpha;  // w * h, row by row
  };

  /// A key for a font's bytes: two fonts with other bytes have other keys.
  static uint64_t KeyOf(const std::string& fontBytes);

  /// While active, glyphs are looked up here first and kept here after. The application
  /// makes it active for its first frame alone, as the kept rasters.
  static void SetActive(bool active);
  static bool Active();

  /// The kept glyph, or null when none is kept (or the data folder is unknown). It stays
  /// valid until the next Keep, Write or ResetForTests.
  static const Glyph* Find(uint64_t font, int pixelSize, uint32_t codepoint);
  /// Keeps a glyph rendered while active: `rendered` is ARGB8888, white where it is drawn.
  /// Anything else (another colour, too large) is not kept.
  static void Keep(uint64_t font, int pixelSize, uint32_t codepoint, float advance, const SDL_Surface* rendered);
  /// Writes the glyphs found or kept since the file was read, when any was kept (failures
  /// only leave the file as it was), then lets go of them all: the next start reads them.
  static void Write();

  /// The file the glyphs are kept in; empty without a data folder.
  static std::string File();
  /// Forgets what was read and kept (the file stays).
  static void ResetForTests();
};

}  // namespace vz
