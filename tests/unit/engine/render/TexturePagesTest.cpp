// Small picture copies share page textures on GPU renderers, and draws are regrouped by
// texture where that changes no pixel. The software renderer can be asked to do the same,
// so the pixels are checked here against the same screen drawn a texture a picture.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

bool Overlap(const PagePacker::Place& a, const PagePacker::Place& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(PagePackerTest, PlacesNeverOverlapAndStayOnThePage) {
  struct Case {
    const char* what;
    int maxSide;    // small pictures up to this side
    int tallEvery;  // and every n-th one a tall, narrow one (0: none)
  };
  const Case cases[] = {
      {"small pictures", 60, 0},
      {"small pictures beside tall ones", 40, 7},
      {"mostly tall ones", 24, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PagePacker pack(256, 256);
    std::mt19937 rng(5);
    std::vector<PagePacker::Place> placed;
    int gaveBack = 0;
    for (int i = 0; i < 600; ++i) {
      if (!placed.empty() && rng() % 3 == 0) {  // give one back now and then
        size_t k = rng() % placed.size();
        pack.Remove(placed[k]);
        placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(k));
        ++gaveBack;
        continue;
      }
      PagePacker::Place p;
      int w = 1 + static_cast<int>(rng() % c.maxSide), h = 1 + static_cast<int>(rng() % c.maxSide);
      if (c.tallEvery && i % c.tallEvery == 0)
        w = 20 + static_cast<int>(rng() % 100), h = 150 + static_cast<int>(rng() % 100);
      if (!pack.Add(w, h, p)) continue;
      EXPECT_EQ(p.w, w);
      EXPECT_EQ(p.h, h);
      EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= 256 && p.y + p.h <= 256);
      for (const auto& q : placed) ASSERT_FALSE(Overlap(p, q)) << i;
      placed.push_back(p);
    }
    EXPECT_EQ(pack.Count(), static_cast<int>(placed.size()));
    EXPECT_GT(gaveBack, 100);
    // Emptied, the page takes a picture as large as itself again.
    for (const auto& q : placed) pack.Remove(q);
    PagePacker::Place whole;
    EXPECT_TRUE(pack.Add(256, 256, whole));
  }
}

// A screen's background leaves a column beside it on its shelf: the small pictures of the
// screen go there, and once they are gone the column takes a second background again.
TEST(PagePackerTest, RoomBesideATallPictureTakesSmallOnesAndComesBack) {
  PagePacker pack(1024, 1024);
  PagePacker::Place background, other;
  ASSERT_TRUE(pack.Add(542, 962, background));
  std::vector<PagePacker::Place> small;
  PagePacker::Place p;
  while (pack.Add(120, 40, p)) small.push_back(p);
  EXPECT_GE(small.size(), 4u * 24u) << "four to a row beside it, and a row below";
  for (const auto& q : small) EXPECT_FALSE(Overlap(q, background));
  EXPECT_FALSE(pack.Add(400, 962, other)) << "the column is taken";
  for (const auto& q : small) pack.Remove(q);
  EXPECT_EQ(pack.Count(), 1);
  EXPECT_TRUE(pack.Add(400, 962, other)) << "the column is free again";
  EXPECT_FALSE(Overlap(other, background));
}

TEST(PagePackerTest, FreedRoomServesAgainAndAFullPageSaysNo) {
  struct Case {
    const char* what;
    int fillW, fillH;  // the page is filled with these
    int freeEvery;     // then every n-th goes back (0: none)
    int askW, askH;
    bool fits;
  };
  const Case cases[] = {
      {"too large for the page", 8, 8, 0, 300, 10, false},
      {"a full page", 64, 64, 0, 64, 64, false},
      {"one freed place of the same size", 64, 64, 16, 64, 64, true},
      {"two neighbours freed make room for one twice as wide", 32, 64, 1, 64, 64, true},
      {"a shorter picture on a freed place", 64, 64, 16, 60, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PagePacker pack(256, 256);
    std::vector<PagePacker::Place> placed;
    PagePacker::Place p;
    while (pack.Add(c.fillW, c.fillH, p)) placed.push_back(p);
    for (size_t i = 0; c.freeEvery && i < placed.size(); i += static_cast<size_t>(c.freeEvery)) {
      pack.Remove(placed[i]);
      if (c.freeEvery == 1 && i == 1) break;  // just the first two
    }
    EXPECT_EQ(pack.Add(c.askW, c.askH, p), c.fits);
  }
}

TEST(PagePackerTest, AnEmptiedPageTakesTallerPicturesAgain) {
  PagePacker pack(128, 128);
  std::vector<PagePacker::Place> placed;
  PagePacker::Place p;
  while (pack.Add(16, 16, p)) placed.push_back(p);
  for (const auto& q : placed) pack.Remove(q);
  EXPECT_EQ(pack.Count(), 0);
  EXPECT_TRUE(pack.Add(128, 128, p)) << "its shelves went with their pictures";
}

class TexturePagesTest : public ::testing::Test {
 protected:
  TexturePagesTest() : h_(test::Harness::Options{.installGame = false}) {
    canvas_ = test::MakeCanvas();
    Renderer::SetClearColor(0.1f, 0.2f, 0.3f);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~TexturePagesTest() override {
    Texture::SharePagesEverywhere(false);
    Texture::ReleaseFor(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  std::shared_ptr<Texture> Svg(const std::string& name, const std::string& body, int w = 64, int h = 64) {
    std::string path = dir_.Path() + "/" + name + ".svg";
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "'>" << body
                        << "</svg>";
    return Texture::FromFile(path);
  }
  // Turned pictures go in a parent squashed to half its height, which skews them: drawn as
  // triangles on every renderer (a turned one without skew may be one turned copy).
  Image* Picture(std::shared_ptr<Texture> t, Vec2 at, Vec2 size, float degrees = 0) {
    Node* parent = canvas_;
    if (degrees != 0) {
      parent = Node::Create("squash", canvas_);
      parent->SetLocalScale({1, 0.5f, 1});
      at.y *= 2;
    }
    Image* img = test::AddPicture(parent, std::move(t), at, size);
    img->GetNode()->SetLocalEulerAngles({0, 0, degrees});
    return img;
  }
  Node* Label(const char* text, Vec2 at) {
    Node* n = Node::Create("label", canvas_);
    n->SetAnchoredPosition(at);
    n->SetSizeDelta({400, 120});
    Text* t = n->AddComponent<Text>();
    t->SetFontSize(80);
    t->alignment = TextAnchor::MiddleCenter;
    t->SetText(text);
    return n;
  }
  std::vector<uint32_t> Draw() {
    h_.Frames(1);
    Renderer::DrawFrame(renderer_, h_.App().ScreenSize());
    const auto* px = static_cast<const uint32_t*>(surface_->pixels);
    return std::vector<uint32_t>(px, px + surface_->w * surface_->h);
  }
  test::Harness h_;
  test::TempDir dir_;
  Node* canvas_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

// A screen like the game's: buttons with labels, pictures over and beside each other,
// turned and see-through ones, drawn once a texture a picture and once from shared pages.
TEST_F(TexturePagesTest, PagesAndRegroupedDrawsLeaveEveryPixelAsItWas) {
  auto ramp = Svg("ramp",
                  "<defs><linearGradient id='g'><stop offset='0' stop-color='#ff0000'/>"
                  "<stop offset='1' stop-color='#0000ff'/></linearGradient></defs>"
                  "<rect width='200' height='100' fill='url(#g)'/>",
                  200, 100);
  auto button = Svg("button", "<rect x='4' y='4' width='120' height='40' rx='16' fill='#f0a020'/>", 128, 48);
  auto dots = Svg("dots",
                  "<circle cx='16' cy='16' r='12' fill='#20c040'/><circle cx='48' cy='48' r='12' "
                  "fill='#c020c0' fill-opacity='0.5'/>");
  Picture(ramp, {0, 600}, {800, 400});
  Picture(button, {0, 200}, {512, 192});
  Label("下一关", {0, 200});
  Picture(button, {0, -100}, {512, 192});  // beside the first label: joins the first button
  Label("返回", {0, -100});
  Picture(dots, {-300, -500}, {256, 256}, 30);  // turned: triangles
  Picture(dots, {0, -500}, {256, 256});
  Picture(ramp, {200, -520}, {400, 200}, -15);  // over the dots: must stay over them
  Label("地图", {250, -700});
  Picture(dots, {250, -700}, {256, 256});  // over the label: must stay over it

  // Through SDL's copies, then through our own blitters on a surface attached to them.
  for (bool attached : {false, true}) {
    SCOPED_TRACE(attached ? "our blitters" : "SDL's copies");
    Texture::ReleaseFor(renderer_);
    Texture::SharePagesEverywhere(false);
    if (attached) SoftBlit::Attach(renderer_, surface_);
    const std::vector<uint32_t> own = Draw();
    const size_t ownTextures = Renderer::LastFrame().textures;
    EXPECT_EQ(Texture::PageCount(), 0u) << "the software renderer keeps a texture a picture";

    Texture::ReleaseFor(renderer_);
    if (attached) SoftBlit::Attach(renderer_, surface_);
    Texture::SharePagesEverywhere(true);
    const std::vector<uint32_t> paged = Draw();
    EXPECT_EQ(Texture::PageCount(), 1u) << "every picture and the glyphs on one page";
    EXPECT_LT(Renderer::LastFrame().textures, ownTextures);
    EXPECT_EQ(Renderer::LastFrame().textures, 1u) << "the glyphs are drawn from the pictures' page";

    ASSERT_EQ(own.size(), paged.size());
    size_t differ = 0;
    for (size_t i = 0; i < own.size(); ++i) differ += own[i] != paged[i];
    EXPECT_EQ(differ, 0u) << "pixels that changed";
  }
}

// New glyphs after the atlas went to the page are sent there in place: a label with new
// characters reads as it does from the atlas's own texture.
TEST_F(TexturePagesTest, GlyphsArrivingLaterReachTheirPlaceOnThePage) {
  auto button = Svg("button", "<rect x='4' y='4' width='120' height='40' rx='16' fill='#f0a020'/>", 128, 48);
  Picture(button, {0, 300}, {512, 192});
  Label("下一关", {0, 300});
  std::vector<uint32_t> frames[2];
  Node* later = nullptr;
  for (bool paged : {false, true}) {
    SCOPED_TRACE(paged ? "from the page" : "from the atlas's own texture");
    Texture::ReleaseFor(renderer_);
    Font::ResetAll();
    SoftBlit::Attach(renderer_, surface_);
    Texture::SharePagesEverywhere(paged);
    if (later) Node::Destroy(later);
    Draw();
    later = Label("返回地图", {0, -300});  // glyphs the atlas has not got yet
    frames[paged] = Draw();
    EXPECT_EQ(Texture::PageCount(), paged ? 1u : 0u);
  }
  size_t differ = 0;
  for (size_t i = 0; i < frames[0].size(); ++i) differ += frames[0][i] != frames[1][i];
  EXPECT_EQ(differ, 0u) << "pixels that changed";
}

// A pixel picture on a page keeps a rim of its edge pixels around it (smooth sampling at
// its edge reads what it would at a texture of its own), also where a change reaches an
// edge; and a fresh page keeps a white patch for plain colours beside its first picture.
TEST_F(TexturePagesTest, APixelPictureOnAPageKeepsItsRimAndThePageItsWhitePatch) {
  Texture::SharePagesEverywhere(true);
  SoftBlit::Attach(renderer_, surface_);
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  auto put = [pic](int x, int y, uint32_t rgba) {
    static_cast<uint32_t*>(pic->pixels)[y * pic->pitch / 4 + x] =
        SDL_MapRGBA(pic->format, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                    static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba));
  };
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) put(x, y, 0x10203040u + static_cast<uint32_t>(x << 16 | y << 8));
  std::shared_ptr<Texture> t = Texture::FromSurface(pic, "[test pixels]");
  Texture::Area area;
  SDL_Texture* page = t->Get(renderer_, 1, nullptr, nullptr, &area);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Texture::PageCount(), 1u);
  EXPECT_EQ(area.w, 16);
  EXPECT_EQ(area.h, 8);
  SoftBlit::Pixels texels;
  ASSERT_TRUE(SoftBlit::Source(page, texels));
  auto texel = [&](int x, int y) {  // RGBA of the page's texel at (x, y)
    uint32_t v;
    std::memcpy(&v, texels.data + y * texels.pitch + x * 4, 4);
    const SoftBlit::Layout& l = texels.layout;
    return (v >> l.r & 0xFF) << 24 | (v >> l.g & 0xFF) << 16 | (v >> l.b & 0xFF) << 8 | (v >> l.a & 0xFF);
  };
  auto expectAsPicture = [&](const char* when) {
    SCOPED_TRACE(when);
    for (int y = -1; y <= 8; ++y)
      for (int x = -1; x <= 16; ++x) {
        const int sx = std::clamp(x, 0, 15), sy = std::clamp(y, 0, 7);
        const uint32_t want = SDL_SwapBE32(static_cast<const uint32_t*>(pic->pixels)[sy * pic->pitch / 4 + sx]);
        ASSERT_EQ(texel(area.x + x, area.y + y), want) << "at " << x << ", " << y;
      }
  };
  expectAsPicture("sent whole");
  // A change at the left edge and one at the bottom-right corner.
  for (int y = 2; y < 5; ++y) put(0, y, 0xFF0000FFu), put(1, y, 0x00FF00FFu);
  t->MarkDirty(0, 2, 2, 3);
  put(15, 7, 0x0000FFFFu);
  t->MarkDirty(15, 7, 1, 1);
  t->Get(renderer_, 1, nullptr, nullptr, &area);
  expectAsPicture("changed at its edges");

  float u = 0, v = 0;
  ASSERT_TRUE(Texture::WhiteOn(page, u, v));
  EXPECT_EQ(Texture::WhitePage(renderer_), page);
  const int cx = static_cast<int>(u * Texture::kPageSize), cy = static_cast<int>(v * Texture::kPageSize);
  for (int y = cy - 2; y < cy + 2; ++y)
    for (int x = cx - 2; x < cx + 2; ++x) EXPECT_EQ(texel(x, y), 0xFFFFFFFFu) << "at " << x << ", " << y;
  // Nowhere near the picture.
  EXPECT_TRUE(cx + 2 <= area.x - 1 || cx - 2 >= area.x + area.w + 1 || cy + 2 <= area.y - 1 ||
              cy - 2 >= area.y + area.h + 1);
  float ignored;
  EXPECT_FALSE(Texture::WhiteOn(nullptr, ignored, ignored));
  t.reset();
  EXPECT_EQ(Texture::PageCount(), 0u) << "a page holding only its white patch goes";
  EXPECT_EQ(Texture::WhitePage(renderer_), nullptr);
}

TEST_F(TexturePagesTest, APictureLeavingItsPageGivesItsRoomBackAndTheLastTakesThePage) {
  Texture::SharePagesEverywhere(true);
  auto a = Svg("a", "<rect width='64' height='64' fill='#ff0000'/>");
  auto b = Svg("b", "<rect width='64' height='64' fill='#00ff00'/>");
  Image* pa = Picture(a, {-200, 0}, {128, 128});
  Image* pb = Picture(b, {200, 0}, {128, 128});
  Draw();
  EXPECT_EQ(Texture::PageCount(), 1u);
  Node::Destroy(pa->GetNode());
  pa = nullptr;
  a.reset();
  Draw();
  EXPECT_EQ(Texture::PageCount(), 1u) << "b is still on it";
  EXPECT_EQ(test::At(surface_, 370, 480).g, 255);
  Node::Destroy(pb->GetNode());
  b.reset();
  Draw();
  EXPECT_EQ(Texture::PageCount(), 0u);
}

}  // namespace
}  // namespace vz
