// The game's own small font: it holds every character the shipped texts use, draws them
// exactly as the full system font does, and a character it lacks still draws, from the
// full font; a font file that cannot be opened is reported and text goes on where it can.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/foundation/AppSettings.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "support/ErrorLineGuard.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {
namespace fs = std::filesystem;

// In the full font but in none of the game's own texts.
constexpr uint32_t kOutsideCharacter = 0x9F98;  // 龘

/// Every character of the files under `folder` (relative to the source tree), with a file
/// it was found in.
std::map<uint32_t, std::string> CharactersUnder(const std::string& folder) {
  std::map<uint32_t, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VZ_TEST_SOURCE_DIR) / folder)) {
    if (!entry.is_regular_file()) continue;
    std::string text;
    if (!Assets::ReadFile(entry.path().string(), text)) continue;
    std::string name = fs::relative(entry.path(), VZ_TEST_SOURCE_DIR).string();
    for (size_t i = 0; i < text.size();) {
      uint32_t cp = Utf8Decode(text, i);
      if (cp >= 0x20) found.emplace(cp, name);
    }
  }
  return found;
}

/// How many pixels of the glyph's atlas cell carry ink.
int InkIn(const GlyphInfo& g) {
  const auto atlas = Font::Atlas();
  int ink = 0;
  for (int y = g.y; y < g.y + g.h; ++y)
    for (int x = g.x; x < g.x + g.w; ++x) ink += atlas->AlphaAt(x, y) > 0;
  return ink;
}

/// True when the glyph's atlas cell holds exactly what the full font draws for `cp`.
bool DrawnAsTheFullFontDraws(const GlyphInfo& g, uint32_t cp, int size) {
  TTF_Font* full = TTF_OpenFontIndex(Font::FallbackPath().c_str(), size, 0);
  if (!full) return false;
  TTF_SetFontHinting(full, TTF_HINTING_LIGHT);
  SDL_Surface* want = TTF_RenderGlyph32_Blended(full, cp, SDL_Color{255, 255, 255, 255});
  const auto atlas = Font::Atlas();
  bool same = want && want->w == g.w && want->h == g.h;
  for (int y = 0; same && y < g.h; ++y) {
    const auto* b = static_cast<const uint8_t*>(want->pixels) + y * want->pitch;
    for (int x = 0; same && x < g.w; ++x) same = atlas->AlphaAt(g.x + x, g.y + y) == b[x * 4 + 3];
  }
  SDL_FreeSurface(want);
  TTF_CloseFont(full);
  return same;
}

class FontTest : public ::testing::Test {
 protected:
  FontTest() : h_(test::Harness::Options{.installGame = false}) {}
  ~FontTest() override {
    Font::SetFallbackPath("");
    Font::StartAtlasAt(0);
  }
  test::Harness h_;
};

TEST_F(FontTest, EveryCharacterOfTheShippedTextsIsInTheGamesOwnFont) {
  Font* font = Font::Get(40);
  ASSERT_NE(font, nullptr);
  for (const char* folder : {"assets/Views", "assets/Cfg", "assets/ILScripts", "tools/hotfix/src"}) {
    for (const auto& [cp, file] : CharactersUnder(folder)) {
      std::string ch;
      Utf8Append(ch, cp);
      EXPECT_TRUE(font->HasOwnGlyph(cp)) << "'" << ch << "' (U+" << std::hex << cp << ") in " << file
                                         << " is missing from the game's font: run `make font`";
    }
  }
}

TEST_F(FontTest, TheGamesFontDrawsItsCharactersExactlyAsTheFullFontDoes) {
  // The shipped templates' characters at a small, a middle and a title size.
  std::map<uint32_t, std::string> chars = CharactersUnder("assets/Views");
  ASSERT_GT(chars.size(), 300u);
  ASSERT_NE(Font::Get(12), nullptr);  // starts the text system
  std::string own = Assets::FullPath(Font::kGameFontAddress);
  for (int size : {12, 28, 60}) {
    TTF_Font* small = TTF_OpenFont(own.c_str(), size);
    TTF_Font* full = TTF_OpenFontIndex(Font::FallbackPath().c_str(), size, 0);
    ASSERT_TRUE(small && full) << TTF_GetError();
    TTF_SetFontHinting(small, TTF_HINTING_LIGHT);
    TTF_SetFontHinting(full, TTF_HINTING_LIGHT);
    EXPECT_EQ(TTF_FontLineSkip(small), TTF_FontLineSkip(full)) << size;
    EXPECT_EQ(TTF_FontAscent(small), TTF_FontAscent(full)) << size;
    int differing = 0;
    std::string first;
    for (const auto& [cp, file] : chars) {
      if (cp == ' ' || !TTF_GlyphIsProvided32(small, cp)) continue;
      SDL_Surface* a = TTF_RenderGlyph32_Blended(small, cp, SDL_Color{255, 255, 255, 255});
      SDL_Surface* b = TTF_RenderGlyph32_Blended(full, cp, SDL_Color{255, 255, 255, 255});
      bool same = a && b && a->w == b->w && a->h == b->h;
      for (int y = 0; same && y < a->h; ++y)
        same = std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                           static_cast<size_t>(a->w) * 4) == 0;
      if (!same && differing++ == 0) Utf8Append(first, cp);
      SDL_FreeSurface(a);
      SDL_FreeSurface(b);
    }
    EXPECT_EQ(differing, 0) << "at " << size << " px, first '" << first << "'";
    TTF_CloseFont(small);
    TTF_CloseFont(full);
  }
}

TEST_F(FontTest, ACharacterOutsideTheGamesFontIsDrawnFromTheFullFont) {
  Font* font = Font::Get(40);
  ASSERT_NE(font, nullptr);
  ASSERT_FALSE(font->HasOwnGlyph(kOutsideCharacter)) << "pick a character the game's texts do not use";
  const GlyphInfo& outside = font->Glyph(kOutsideCharacter);
  ASSERT_TRUE(outside.ok);
  EXPECT_GT(InkIn(outside), 200);
  EXPECT_TRUE(DrawnAsTheFullFontDraws(outside, kOutsideCharacter, 40)) << "not the missing-glyph box";
  // The game's own characters beside it are unaffected.
  const GlyphInfo& own = font->Glyph(U'开');
  ASSERT_TRUE(own.ok);
  EXPECT_GT(InkIn(own), 200);
}

// The atlas keeps a byte of alpha a pixel; a renderer's copy has the full pixels, white
// with that alpha: sent whole, for glyphs arriving later, and again once the atlas grew.
TEST_F(FontTest, TheAtlasCopyIsWhiteWithTheGlyphsAlpha) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  SoftBlit::Attach(renderer, target);  // its copies are streaming textures we can read
  EXPECT_EQ(Font::Atlas()->Surface(), nullptr) << "no full pixels on the CPU";
  Font* body = Font::Get(40);
  Font* title = Font::Get(120);
  ASSERT_TRUE(body && title);
  auto expectCopyMatches = [&](const GlyphInfo& g, const char* when) {
    SCOPED_TRACE(when);
    std::shared_ptr<Texture> atlas = Font::Atlas();
    Texture::Area area;
    SDL_Texture* copy = atlas->Get(renderer, 1, nullptr, nullptr, &area);
    SoftBlit::Pixels texels;
    ASSERT_TRUE(copy && SoftBlit::Source(copy, texels));
    const SoftBlit::Layout& l = texels.layout;
    int inked = 0, wrong = 0;
    for (int y = g.y; y < g.y + g.h; ++y)
      for (int x = g.x; x < g.x + g.w; ++x) {
        uint32_t v;
        std::memcpy(&v, texels.data + (area.y + y) * texels.pitch + (area.x + x) * 4, 4);
        const int a = atlas->AlphaAt(x, y);
        inked += a > 0;
        wrong += (v >> l.r & 0xFF) != 255 || (v >> l.g & 0xFF) != 255 || (v >> l.b & 0xFF) != 255 ||
                 static_cast<int>(v >> l.a & 0xFF) != a;
      }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(wrong, 0) << "texels not white with the glyph's alpha";
  };
  expectCopyMatches(body->Glyph(U'开'), "sent whole");
  expectCopyMatches(body->Glyph(U'关'), "a glyph after the copy was made");
  std::map<uint32_t, std::string> chars = CharactersUnder("assets/Views");
  auto it = chars.lower_bound(0x4E00);
  for (int n = 0; n < 40 && it != chars.end(); ++n, ++it) ASSERT_TRUE(title->Glyph(it->first).ok);
  ASSERT_GT(Font::Atlas()->Size().x, 512);
  expectCopyMatches(body->Glyph(U'开'), "after the atlas grew");
  expectCopyMatches(title->Glyph(std::prev(it)->first), "a large glyph");
  Texture::ReleaseFor(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST_F(FontTest, TheAtlasStartsSmallAndGrowsKeepingItsGlyphs) {
  Font* body = Font::Get(40);
  Font* title = Font::Get(120);
  ASSERT_TRUE(body && title);
  const GlyphInfo first = body->Glyph(U'开');
  EXPECT_EQ(Font::Atlas()->Size().x, 512);
  std::vector<uint8_t> before;
  for (int y = first.y; y < first.y + first.h; ++y)
    for (int x = first.x; x < first.x + first.w; ++x) before.push_back(Font::Atlas()->AlphaAt(x, y));
  uint32_t generation = Font::AtlasGeneration();

  // Large glyphs until the atlas has doubled twice: about 140 cells of 120 x 140.
  std::map<uint32_t, std::string> chars = CharactersUnder("assets/Views");
  auto it = chars.lower_bound(0x4E00);
  for (int n = 0; n < 150 && it != chars.end(); ++n, ++it) ASSERT_TRUE(title->Glyph(it->first).ok);
  EXPECT_EQ(Font::Atlas()->Size().x, 2048);
  EXPECT_NE(Font::AtlasGeneration(), generation) << "meshes must rebuild for the new size";

  const GlyphInfo& again = body->Glyph(U'开');
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  std::vector<uint8_t> after;
  for (int y = first.y; y < first.y + first.h; ++y)
    for (int x = first.x; x < first.x + first.w; ++x) after.push_back(Font::Atlas()->AlphaAt(x, y));
  EXPECT_EQ(before, after) << "a glyph drawn before the growth is still in its cell";
  EXPECT_TRUE(DrawnAsTheFullFontDraws(title->Glyph(std::prev(it)->first), std::prev(it)->first, 120));
}

/// A glyph's cell and its coverage there.
struct PlacedGlyph {
  int x, y, w, h;
  std::vector<uint8_t> alpha;
  bool operator==(const PlacedGlyph&) const = default;
};

PlacedGlyph PlacedNow(const GlyphInfo& g) {
  PlacedGlyph p{g.x, g.y, g.w, g.h, {}};
  const auto atlas = Font::Atlas();
  for (int y = g.y; y < g.y + g.h; ++y)
    for (int x = g.x; x < g.x + g.w; ++x) p.alpha.push_back(atlas->AlphaAt(x, y));
  return p;
}

// An atlas that grew holds its glyphs as one made at its final size from the start: the same
// cells, the same coverage, and as much room left for the next glyphs.
TEST_F(FontTest, AGrownAtlasHoldsAsMuchAsOneMadeAtItsSize) {
  struct Case {
    const char* what;
    std::vector<int> sizes;  // pixel sizes the glyphs take in turn
  };
  const Case cases[] = {
      {"small body text", {18}},
      {"body text", {30}},
      {"labels and titles mixed", {22, 56, 30}},
      {"titles", {72}},
  };
  std::map<uint32_t, std::string> chars = CharactersUnder("assets/Views");
  std::vector<uint32_t> cjk;
  for (auto it = chars.lower_bound(0x4E00); it != chars.end() && it->first < 0xA000; ++it) cjk.push_back(it->first);
  ASSERT_GT(cjk.size(), 400u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Ask {
      int size;
      uint32_t cp;
    };
    // Grown 128 -> 256 -> 512: the glyphs until it is 512, and its cells then.
    Font::StartAtlasAt(128);
    std::vector<Ask> asks;
    std::vector<int> seenSizes;
    for (size_t i = 0; i < cjk.size() && Font::Atlas()->Size().x < 512; ++i) {
      Ask a{c.sizes[i % c.sizes.size()], cjk[i]};
      ASSERT_TRUE(Font::Get(a.size)->Glyph(a.cp).ok);
      asks.push_back(a);
      const int side = static_cast<int>(Font::Atlas()->Size().x);
      if (seenSizes.empty() || seenSizes.back() != side) seenSizes.push_back(side);
    }
    ASSERT_EQ(seenSizes, (std::vector<int>{128, 256, 512}));
    std::vector<PlacedGlyph> grown;
    for (const Ask& a : asks) grown.push_back(PlacedNow(Font::Get(a.size)->Glyph(a.cp)));
    auto roomLeft = [&] {
      int more = 0;
      for (size_t i = asks.size(); i < cjk.size(); ++i, ++more) {
        Font::Get(c.sizes[i % c.sizes.size()])->Glyph(cjk[i]);
        if (Font::Atlas()->Size().x > 512) break;
      }
      return more;
    };
    const int grownRoom = roomLeft();

    Font::StartAtlasAt(512);
    std::vector<PlacedGlyph> made;
    for (const Ask& a : asks) made.push_back(PlacedNow(Font::Get(a.size)->Glyph(a.cp)));
    EXPECT_EQ(Font::Atlas()->Size().x, 512);
    EXPECT_TRUE(grown == made) << "the grown atlas's cells differ from those of one made at 512";
    EXPECT_EQ(grownRoom, roomLeft()) << "glyphs that still fit before the atlas grows again";
  }
}

// What a text draws does not change when the atlas grows under it and moves its glyphs, on
// a texture of its own and on a shared page.
TEST_F(FontTest, TextDrawsTheSameBeforeAndAfterTheAtlasGrows) {
  std::map<uint32_t, std::string> chars = CharactersUnder("assets/Views");
  for (bool pages : {false, true}) {
    SCOPED_TRACE(pages ? "on a shared page" : "a texture of its own");
    Font::StartAtlasAt(128);
    Texture::SharePagesEverywhere(pages);
    Node* canvas = test::MakeCanvas();
    Renderer::SetClearColor(0.1f, 0.2f, 0.3f);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Node* n = Node::Create("label", canvas);
    n->SetSizeDelta({900, 200});
    Text* t = n->AddComponent<Text>();
    t->SetFontSize(44);
    t->alignment = TextAnchor::MiddleCenter;
    t->SetText("开始游戏 Play 继续");
    auto draw = [&] {
      h_.Frames(1);
      Renderer::DrawFrame(renderer, h_.App().ScreenSize());
      const auto* px = static_cast<const uint32_t*>(surface->pixels);
      return std::vector<uint32_t>(px, px + surface->w * surface->h);
    };
    const std::vector<uint32_t> before = draw();
    ASSERT_EQ(Font::Atlas()->Size().x, 128);
    const GlyphInfo last = Font::Get(22)->Glyph(U'续');  // the label's size on this screen
    // Other glyphs, drawn nowhere, until the atlas is 512.
    for (auto it = chars.lower_bound(0x4E00); it != chars.end() && Font::Atlas()->Size().x < 512; ++it)
      ASSERT_TRUE(Font::Get(34)->Glyph(it->first).ok);
    const GlyphInfo& moved = Font::Get(22)->Glyph(U'续');
    EXPECT_TRUE(moved.x != last.x || moved.y != last.y) << "the label's glyphs were placed again";
    const std::vector<uint32_t> after = draw();
    ASSERT_EQ(before.size(), after.size());
    size_t differ = 0, inked = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      differ += before[i] != after[i];
      inked += before[i] != before[0];
    }
    EXPECT_GT(inked, 500u) << "the label drew";
    EXPECT_EQ(differ, 0u);
    Node::Destroy(canvas);
    Texture::ReleaseFor(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Texture::SharePagesEverywhere(false);
  }
}

TEST_F(FontTest, AFontKeepsDrawingAfterTheAssetFolderMovesAndItsFileGoes) {
  // Every size reads the font file once into memory; a size opened earlier keeps what it
  // read when later sizes come from another folder, and no longer needs the file.
  Font* before = Font::Get(40);
  ASSERT_NE(before, nullptr);
  test::TempDir other;
  fs::create_directories(other.Path() + "/Fonts");
  fs::copy_file(Assets::FullPath(Font::kGameFontAddress), other.Path() + "/Fonts/GameFont.ttf");
  AppSettings::assetRoot = other.Path() + "/";
  Font* after = Font::Get(30);
  ASSERT_NE(after, nullptr);
  ASSERT_TRUE(after->HasOwnGlyph(U'戏'));
  fs::remove_all(other.Path() + "/Fonts");
  for (Font* font : {before, after})
    for (char32_t cp : {U'游', U'戏', U'关'}) EXPECT_GT(InkIn(font->Glyph(cp)), 100) << font->PixelSize();
}

TEST_F(FontTest, AMissingFullFontIsReportedAndTheGamesOwnCharactersStillDraw) {
  test::ExpectErrorLinesStartingWith("font cannot be opened: /nowhere/full.ttc");
  LogCapture log;
  Font::SetFallbackPath("/nowhere/full.ttc");
  Font* font = Font::Get(40);
  ASSERT_NE(font, nullptr);
  const GlyphInfo& own = font->Glyph(U'开');
  EXPECT_TRUE(own.ok);
  EXPECT_GT(InkIn(own), 200);
  EXPECT_FALSE(log.Contains("/nowhere/full.ttc")) << "the full font is opened only when a character needs it";
  font->Glyph(kOutsideCharacter);
  font->Glyph(kOutsideCharacter + 1);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "font cannot be opened: /nowhere/full.ttc (Couldn't open /nowhere/full.ttc); "
                      "characters outside the game's font are not drawn"),
            1);
}

TEST_F(FontTest, WithoutTheGamesFontEveryTextIsDrawnWithTheFullOne) {
  test::ExpectErrorLinesStartingWith("font cannot be opened:");
  test::TempDir empty;
  AppSettings::assetRoot = empty.Path() + "/";
  Font::ResetAll();
  LogCapture log;
  Font* font = Font::Get(40);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(log.Contains(empty.Path() + "/Fonts/GameFont.ttf"));
  EXPECT_FALSE(font->HasOwnGlyph(U'开'));
  EXPECT_GT(InkIn(font->Glyph(U'开')), 200);
  EXPECT_GT(InkIn(font->Glyph(kOutsideCharacter)), 200);

  // Neither font: no text can be drawn, and that is said.
  Font::SetFallbackPath("/nowhere/full.ttc");
  AppSettings::assetRoot = empty.Path() + "/";
  EXPECT_EQ(Font::Get(40), nullptr);
  EXPECT_TRUE(log.Contains("no text can be drawn"));
}

}  // namespace
}  // namespace vz
