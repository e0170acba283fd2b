// The first frame's glyphs kept on disk: found again by font, size and character, missed
// for anything else or a damaged file, only white coverage kept; and a second start's
// first frame draws its text from them, the same picture, on an atlas just large enough.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/foundation/AppSettings.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Texture.h"
#include "support/GameTestSupport.h"
#include "support/TestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
namespace fs = std::filesystem;

/// A glyph as the font renderer draws it: white, its coverage in alpha.
SDL_Surface* WhiteGlyph(int w, int h) {
  // The alpha steps by 31 a column and 17 a row, wrapped to a byte, so neighbours differ and a
  // shifted or transposed copy shows: the pixel at (6, 10) gets 186 + 170 = 356, kept as 100. The
  // caller frees the surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Rows are reached through the pitch, since a surface's rows may be longer than w * 4 bytes.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
          0x00FFFFFFu | static_cast<uint32_t>((x * 31 + y * 17) & 0xFF) << 24;
  return s;
}

// The top byte of each ARGB8888 pixel, row by row with no padding: w * h bytes, the form in which
// a found glyph's alpha is compared.
std::vector<uint8_t> AlphaOf(SDL_Surface* s) {
  std::vector<uint8_t> out;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      out.push_back(
          static_cast<uint8_t>(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] >> 24));
  return out;
}

// Gives each test an empty data folder of its own and a cache that remembers nothing from the test
// before.
class GlyphCacheTest : public ::testing::Test {
 protected:
  GlyphCacheTest() {
    AppSettings::dataDir = dir_.Path() + "/";
    GlyphCache::ResetForTests();
  }
  // The body runs before dir_ is destroyed, so the setting no longer names the folder by the time
  // it goes.
  ~GlyphCacheTest() override {
    GlyphCache::ResetForTests();
    AppSettings::dataDir.clear();
  }
  /// As a new start would: what was read is forgotten, the file is read again.
  void Restart() { GlyphCache::ResetForTests(); }
  test::TempDir dir_;
};

TEST_F(GlyphCacheTest, AKeptGlyphIsFoundByItsFontSizeAndCharacterOnly) {
  const uint64_t font = GlyphCache::KeyOf("font bytes");
  SDL_Surface* glyph = WhiteGlyph(7, 11);
  EXPECT_EQ(GlyphCache::Find(font, 40, 0x6253), nullptr);
  // Width 7, height 11 and advance 23 all differ, so fields swapped on the way through the file
  // would be noticed.
  GlyphCache::Keep(font, 40, 0x6253, 23, glyph);
  GlyphCache::Write();
  EXPECT_EQ(GlyphCache::Find(font, 40, 0x6253), nullptr) << "written, they are let go until the next start";
  Restart();
  const GlyphCache::Glyph* found = GlyphCache::Find(font, 40, 0x6253);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->w, 7);
  EXPECT_EQ(found->h, 11);
  EXPECT_EQ(found->advance, 23);
  EXPECT_EQ(found->alpha, AlphaOf(glyph));
  struct Miss {
    const char* why;
    uint64_t font;
    int size;
    uint32_t cp;
  };
  // Each miss changes just one part of the key and leaves the other two right, so a lookup that
  // ignored any part would find the glyph.
  for (const Miss& m : {Miss{"another font", GlyphCache::KeyOf("font bytez"), 40, 0x6253},
                        Miss{"another size", font, 41, 0x6253}, Miss{"another character", font, 40, 0x6254}}) {
    SCOPED_TRACE(m.why);
    EXPECT_EQ(GlyphCache::Find(m.font, m.size, m.cp), nullptr);
  }
  SDL_FreeSurface(glyph);
}

TEST_F(GlyphCacheTest, TheFileHoldsTheGlyphsOfTheLastFirstFrameOnly) {
  const uint64_t font = GlyphCache::KeyOf("font bytes");
  SDL_Surface* glyph = WhiteGlyph(3, 3);
  GlyphCache::Keep(font, 20, 'a', 5, glyph);
  GlyphCache::Keep(font, 20, 'b', 5, glyph);
  GlyphCache::Write();
  // The next first frame shows 'b' again and a new 'c'.
  Restart();
  // Looking 'b' up is what carries it into the next file; 'a' is not asked for, so it is dropped
  // when that file is written.
  ASSERT_NE(GlyphCache::Find(font, 20, 'b'), nullptr);
  GlyphCache::Keep(font, 20, 'c', 5, glyph);
  GlyphCache::Write();
  Restart();
  EXPECT_EQ(GlyphCache::Find(font, 20, 'a'), nullptr) << "not on the last first frame";
  EXPECT_NE(GlyphCache::Find(font, 20, 'b'), nullptr);
  EXPECT_NE(GlyphCache::Find(font, 20, 'c'), nullptr);
  // A first frame that found all it drew leaves the file as it is.
  auto written = fs::last_write_time(GlyphCache::File());
  Restart();
  // Only 'b' is asked for here, not 'c', and still the file must stay: a glyph left unused is no
  // reason to write when nothing new was kept.
  ASSERT_NE(GlyphCache::Find(font, 20, 'b'), nullptr);
  // Set an hour back, so that a rewrite would show even where file times are coarse.
  fs::last_write_time(GlyphCache::File(), written - std::chrono::hours(1));
  // Read back rather than computed, as the file system may round the time it stores.
  written = fs::last_write_time(GlyphCache::File());
  GlyphCache::Write();
  EXPECT_EQ(fs::last_write_time(GlyphCache::File()), written);
  SDL_FreeSurface(glyph);
}

TEST_F(GlyphCacheTest, OnlyWhiteCoverageWithinTheSizeLimitIsKept) {
  const uint64_t font = GlyphCache::KeyOf("font bytes");
  SDL_Surface* tinted = WhiteGlyph(4, 4);
  // Index 5 is the pixel at (1, 1) of the 4 x 4 glyph; a single pixel that is not white must
  // refuse the whole glyph.
  reinterpret_cast<uint32_t*>(tinted->pixels)[5] = 0xFFFF0000u;  // one red pixel
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  // All bits set is opaque white in any channel order, which leaves the pixel format as the only
  // reason to refuse it.
  SDL_FillRect(rgba, nullptr, 0xFFFFFFFFu);
  // One pixel past the limit in width, with the height well inside it.
  SDL_Surface* huge = WhiteGlyph(GlyphCache::kMaxSide + 1, 2);
  struct Case {
    const char* what;
    SDL_Surface* glyph;
  };
  for (const Case& c : {Case{"another colour", tinted}, Case{"another pixel format", rgba}, Case{"too wide", huge},
                        Case{"none", nullptr}}) {
    SCOPED_TRACE(c.what);
    GlyphCache::Keep(font, 30, 'x', 9, c.glyph);
    EXPECT_EQ(GlyphCache::Find(font, 30, 'x'), nullptr);
  }
  GlyphCache::Write();
  EXPECT_FALSE(fs::exists(GlyphCache::File())) << "nothing kept, nothing written";
  SDL_FreeSurface(tinted);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(huge);
}

TEST_F(GlyphCacheTest, ADamagedFileIsAMissNeverHalfAGlyph) {
  const uint64_t font = GlyphCache::KeyOf("font bytes");
  SDL_Surface* glyph = WhiteGlyph(5, 6);
  GlyphCache::Keep(font, 20, 'a', 5, glyph);
  GlyphCache::Keep(font, 20, 'b', 5, glyph);
  GlyphCache::Write();
  SDL_FreeSurface(glyph);
  std::string whole;
  {
    std::ifstream in(GlyphCache::File(), std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The glyph count is the four bytes at offset 8. The whole file holds two glyphs, so a count of
  // 3 claims one more than is there.
  auto withCount = [&](uint32_t count) {
    std::string s = whole;
    std::memcpy(s.data() + 8, &count, 4);
    return s;
  };
  // The first glyph's record starts after 12 bytes of header and has its 16-bit width 16 bytes in,
  // at offset 28.
  auto withSide = [&](uint16_t w) {
    std::string s = whole;
    std::memcpy(s.data() + 12 + 16, &w, 2);  // the first glyph's width
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // One fault anywhere loses the whole file: cutting three bytes off the end must make both 'a'
  // and 'b' miss, not just the glyph that was cut.
  for (const Case& c :
       {Case{"cut short", whole.substr(0, whole.size() - 3)}, Case{"one byte more", whole + "x"},
        Case{"written over", "VZGC garbage"}, Case{"empty", ""}, Case{"more glyphs claimed", withCount(3)},
        Case{"a huge count", withCount(0xFFFFFFFFu)}, Case{"a glyph wider than it can be", withSide(60000)},
        Case{"a glyph of no width", withSide(0)}, Case{"another version", [&] {
                                                         std::string s = whole;
                                                         s[4] = 9;
                                                         return s;
                                                       }()}}) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the cache reads them again.
    std::ofstream(GlyphCache::File(), std::ios::binary | std::ios::trunc) << c.bytes;
    Restart();
    EXPECT_EQ(GlyphCache::Find(font, 20, 'a'), nullptr);
    EXPECT_EQ(GlyphCache::Find(font, 20, 'b'), nullptr);
  }
  // Without a data folder nothing is kept or found.
  AppSettings::dataDir.clear();
  Restart();
  SDL_Surface* again = WhiteGlyph(5, 6);
  GlyphCache::Keep(font, 20, 'a', 5, again);
  GlyphCache::Write();
  Restart();
  EXPECT_EQ(GlyphCache::Find(font, 20, 'a'), nullptr);
  SDL_FreeSurface(again);
}

TEST(GlyphCacheStartTest, ASecondStartDrawsItsFirstTextFromTheKeptGlyphsIntoTheSamePicture) {
  test::TempDir data;
  struct FirstFrame {
    uint64_t rendered = 0;  // glyphs the font renderer drew for it
    int atlas = 0;          // the atlas's side after it
    std::vector<uint8_t> screen;
  };
  // The harness lives only inside this call, so the first start has shut down completely before
  // the second begins; only the data folder passes between them.
  auto firstFrame = [&] {
    test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path(), .windowed = true});
    Application& app = g.H().App();
    FirstFrame f;
    uint64_t before = Font::GlyphsRendered();
    // Frames of a fixed time: the loading bar grows with it.
    for (int i = 0; i < 60 && app.PresentedFrames() == 0; ++i) app.FrameWithDelta(1.0f / 60);
    EXPECT_TRUE(ViewManager::IsViewOpened(ViewType::LoadingView));
    // The counter is not assumed to start at zero, so the frame's share is the difference.
    f.rendered = Font::GlyphsRendered() - before;
    f.atlas = static_cast<int>(Font::Atlas()->Size().x);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(app.Renderer(), &w, &h);
    f.screen.resize(static_cast<size_t>(w) * h * 4);
    // Asking for a fixed format with rows of exactly w * 4 bytes makes the two pictures comparable
    // byte for byte.
    EXPECT_EQ(SDL_RenderReadPixels(app.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, f.screen.data(), w * 4), 0);
    return f;
  };
  FirstFrame cold = firstFrame();
  // Without this, a first frame that drew no text would let the zero expected of the second start
  // pass for nothing.
  EXPECT_GT(cold.rendered, 0u);
  EXPECT_TRUE(fs::exists(data.Path() + "/GlyphCache/glyphs"));
  FirstFrame warm = firstFrame();
  EXPECT_EQ(warm.rendered, 0u) << "every glyph of the first frame came from the disk";
  // A smaller first atlas would grow later with room wasted beside its shelves.
  EXPECT_EQ(warm.atlas, cold.atlas) << "kept glyphs do not make the first atlas smaller";
  EXPECT_TRUE(cold.screen == warm.screen) << "the kept glyphs drew another first picture";
}

}  // namespace
}  // namespace vz
