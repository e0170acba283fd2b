// Small picture copies share page textures on GPU renderers, and draws are regrouped by
// texture where that changes no pixel. The software renderer can be asked to do the same,
// so the pixels are checked here against the same screen drawn a texture a picture.

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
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
  PagePacker pack(256, 256);
  std::mt19937 rng(5);
  std::vector<PagePacker::Place> placed;
  for (int i = 0; i < 400; ++i) {
    if (!placed.empty() && rng() % 3 == 0) {  // give one back now and then
      size_t k = rng() % placed.size();
      pack.Remove(placed[k]);
      placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    PagePacker::Place p;
    int w = 1 + static_cast<int>(rng() % 60), h = 1 + static_cast<int>(rng() % 60);
    if (!pack.Add(w, h, p)) continue;
    EXPECT_EQ(p.w, w);
    EXPECT_EQ(p.h, h);
    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= 256 && p.y + p.h <= 256);
    for (const auto& q : placed) ASSERT_FALSE(Overlap(p, q)) << i;
    placed.push_back(p);
  }
  EXPECT_EQ(pack.Count(), static_cast<int>(placed.size()));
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
  void Label(const char* text, Vec2 at) {
    Node* n = Node::Create("label", canvas_);
    n->SetAnchoredPosition(at);
    n->SetSizeDelta({400, 120});
    Text* t = n->AddComponent<Text>();
    t->SetFontSize(80);
    t->alignment = TextAnchor::MiddleCenter;
    t->SetText(text);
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
    EXPECT_EQ(Texture::PageCount(), 1u) << "every picture on one page";
    EXPECT_LT(Renderer::LastFrame().textures, ownTextures);
    EXPECT_LE(Renderer::LastFrame().textures, 5u) << "page, glyphs, page, glyphs, page";

    ASSERT_EQ(own.size(), paged.size());
    size_t differ = 0;
    for (size_t i = 0; i < own.size(); ++i) differ += own[i] != paged[i];
    EXPECT_EQ(differ, 0u) << "pixels that changed";
  }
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
