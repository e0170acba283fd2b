// Pictures and their GPU copies: an SVG is read for its size when it loads and rasterised
// only when drawn, once per size it is drawn at; screenshots share one renderer; a new
// glyph goes into the glyph page's copy in place.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/foundation/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftBlit.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "support/ErrorLineGuard.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

using test::At;
using test::Pixel;

TEST(SvgDeclaredSizeTest, ReadsWidthAndHeightElseTheViewBox) {
  struct Case {
    const char* what;
    const char* svg;
    bool ok;
    float w, h;
  };
  const Case cases[] = {
      {"plain numbers", "<svg xmlns='x' width='120' height='80'>", true, 120, 80},
      {"pixels", "<svg width=\"120px\" height=\"80px\">", true, 120, 80},
      {"points and inches", "<svg width='72pt' height='1in'>", true, 96, 96},
      {"a fraction rounds up", "<svg width='10.2' height='9.9'>", true, 11, 10},
      {"the viewBox alone", "<svg viewBox='0 0 300 200'>", true, 300, 200},
      {"the viewBox with commas", "<svg viewBox='0,0,30,20'>", true, 30, 20},
      {"width over the viewBox", "<svg width='60' height='40' viewBox='0 0 300 200'>", true, 60, 40},
      {"a prologue first", "<?xml version='1.0'?>\n<!-- <svgx> --><svg\n  width='5' height='6'>", true, 5, 6},
      {"stroke-width is not the width", "<svg stroke-width='3' viewBox='0 0 8 9'>", true, 8, 9},
      {"percentages", "<svg width='100%' height='100%'>", false, 0, 0},
      {"no size at all", "<svg xmlns='x'><rect width='5' height='5'/></svg>", false, 0, 0},
      {"zero", "<svg width='0' height='10'>", false, 0, 0},
      {"no svg element", "<html width='5' height='5'>", false, 0, 0},
      {"an open quote", "<svg width='5 height='5>", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec2 size;
    ASSERT_EQ(SvgDeclaredSize(c.svg, size), c.ok);
    if (c.ok) {
      EXPECT_EQ(size.x, c.w);
      EXPECT_EQ(size.y, c.h);
    }
  }
}

// The size read from the file is the size SDL_image rasterises every shipped picture at.
TEST(SvgDeclaredSizeTest, MatchesTheRasterOfEveryShippedPicture) {
  int checked = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(VZ_TEST_ASSET_DIR) + "/Images")) {
    if (e.path().extension() != ".svg") continue;
    SCOPED_TRACE(e.path().string());
    std::ifstream in(e.path(), std::ios::binary);
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Vec2 size;
    ASSERT_TRUE(SvgDeclaredSize(svg, size));
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(size.x, s->w);
    EXPECT_EQ(size.y, s->h);
    SDL_FreeSurface(s);
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

// Drawn at another shape than its own, a picture is rasterised from a copy of its file
// that declares the drawn size and fills it.
TEST(StretchedSvgTest, DeclaresTheDrawnSizeAndFillsItWhateverItsOwnShape) {
  struct Case {
    const char* what;
    const char* svg;
    bool ok;
    const char* root;  // the root tag it gets
  };
  const char* stretched = " width=\"64\" height=\"16\" viewBox=\"0 0 30 9\" preserveAspectRatio=\"none\"";
  const Case cases[] = {
      {"size and viewBox", "<svg xmlns='x' width='30' height='9' viewBox='0 0 30 9'><g/></svg>", true,
       "<svg xmlns='x'"},
      {"a viewBox alone", "<svg viewBox='0 0 30 9' xmlns='x'><g/></svg>", true, "<svg xmlns='x'"},
      {"pixels and no viewBox", "<svg width='30px' height='9'><g/></svg>", true, "<svg"},
      {"its own aspect given up", "<svg width='30' height='9' viewBox='0 0 30 9' preserveAspectRatio='xMinYMin'>", true,
       "<svg"},
      {"self-closing", "<svg viewBox='0 0 30 9'/>", true, "<svg"},
      {"a prologue first", "<?xml version='1.0'?><svg viewBox='0 0 30 9'><g/></svg>", true,
       "<?xml version='1.0'?><svg"},
      {"millimetres and no viewBox", "<svg width='30mm' height='9mm'><g/></svg>", false, ""},
      {"a viewBox of another shape than its size", "<svg width='30' height='30' viewBox='0 0 30 9'>", false, ""},
      {"no size at all", "<svg><rect width='5' height='5'/></svg>", false, ""},
      {"no svg element", "<html width='5' height='5'>", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    ASSERT_EQ(StretchedSvg(c.svg, 64, 16, out), c.ok);
    if (!c.ok) continue;
    const std::string in = c.svg;
    const size_t inEnd = in.find('>', in.find("<svg")), outEnd = out.find('>', out.find("<svg"));
    const bool closes = in[inEnd - 1] == '/';
    EXPECT_EQ(out.substr(0, outEnd + 1), std::string(c.root) + stretched + (closes ? "/>" : ">")) << out;
    EXPECT_EQ(out.substr(outEnd), in.substr(inEnd)) << "the drawing as it was";
  }
  // Rasterised, it is the drawn size, its content stretched to the edges.
  std::string out;
  ASSERT_TRUE(
      StretchedSvg("<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'>"
                   "<rect width='15' height='30' fill='#ff0000'/></svg>",
                   64, 16, out));
  SDL_RWops* rw = SDL_RWFromConstMem(out.data(), static_cast<int>(out.size()));
  SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, 64, 16);
  SDL_RWclose(rw);
  ASSERT_NE(raster, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raster);
  EXPECT_EQ(rgba->w, 64);
  EXPECT_EQ(rgba->h, 16);
  EXPECT_EQ(At(rgba, 30, 15).a, 255) << "the left half red, top to bottom";
  EXPECT_EQ(At(rgba, 30, 0).a, 255);
  EXPECT_EQ(At(rgba, 33, 8).a, 0) << "the right half clear";
  SDL_FreeSurface(rgba);
}

// A picture address naming a folder or an empty file is a missing picture, not a crash:
// SDL makes no reader over no bytes (found by the template fuzz target, whose input here is
// cut down to the line that crashed).
TEST(PictureCoverageTest, TellsWhichCellsHoldInkAndWhetherThePictureIsOpaqueWithinItsRim) {
  // What the drawing skips under a cover and around a mostly clear picture rests on this.
  struct Pixel1 {
    int x, y;
    uint8_t a;
  };
  struct Case {
    const char* what;
    int w, h;
    uint8_t fill;
    std::vector<Pixel1> set;
    bool inside, left, top, right, bottom;
    std::vector<uint8_t> cells;  // 32-pixel cells, row by row
  };
  const Case cases[] = {
      {"opaque", 70, 40, 255, {}, true, true, true, true, true, {1, 1, 1, 1, 1, 1}},
      {"one clear pixel within", 70, 40, 255, {{35, 20, 0}}, false, false, false, false, false, {1, 1, 1, 1, 1, 1}},
      {"one pixel nearly opaque", 70, 40, 255, {{68, 38, 254}}, false, false, false, false, false, {1, 1, 1, 1, 1, 1}},
      {"a clear pixel on the left rim", 70, 40, 255, {{0, 5, 0}}, true, false, true, true, true, {1, 1, 1, 1, 1, 1}},
      {"a clear pixel on the right rim", 70, 40, 255, {{69, 20, 0}}, true, true, true, false, true, {1, 1, 1, 1, 1, 1}},
      {"clear on the bottom rim", 70, 40, 255, {{69, 39, 10}}, true, true, true, false, false, {1, 1, 1, 1, 1, 1}},
      {"clear but one pixel", 70, 40, 0, {{65, 35, 1}}, false, false, false, false, false, {0, 0, 0, 0, 0, 1}},
      {"clear but the last of a row", 70, 40, 0, {{63, 0, 9}}, false, false, false, false, false, {0, 1, 0, 0, 0, 0}},
      {"too small to have a within", 2, 2, 255, {}, false, false, false, false, false, {1}},
      {"all clear", 33, 33, 0, {}, false, false, false, false, false, {0, 0, 0, 0}},
  };
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 200, 100, 50, c.fill));
    for (const Pixel1& p : c.set) static_cast<uint8_t*>(pic->pixels)[p.y * pic->pitch + p.x * 4 + 3] = p.a;
    std::shared_ptr<Texture> t = Texture::FromSurface(pic, "[coverage]");
    Texture::Coverage cov;
    ASSERT_NE(t->Get(renderer, 1, &cov), nullptr);
    EXPECT_EQ(cov.inside, c.inside);
    EXPECT_EQ(cov.left, c.left);
    EXPECT_EQ(cov.top, c.top);
    EXPECT_EQ(cov.right, c.right);
    EXPECT_EQ(cov.bottom, c.bottom);
    ASSERT_EQ(static_cast<size_t>(cov.cellsX * cov.cellsY), c.cells.size());
    ASSERT_NE(cov.cells, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(cov.cells, cov.cells + c.cells.size()), c.cells);
    Texture::ReleaseFor(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(PictureFileTest, AFolderOrAnEmptyFileIsNoPicture) {
  test::ExpectErrorLines();
  test::TempDir assets;
  std::filesystem::create_directories(assets.Path() + "/Images/sub");
  std::ofstream(assets.Path() + "/Images/empty.png").flush();
  std::ofstream(assets.Path() + "/Images/empty.svg").flush();
  test::Harness h(test::Harness::Options{.assetsDir = assets.Path()});
  for (const char* address : {"Images/", "Images/sub", "Images/empty.png", "Images/empty.svg"}) {
    SCOPED_TRACE(address);
    LogCapture log;
    EXPECT_EQ(Texture::LoadCached(address), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("picture not found: ") + address));
  }
  std::string error;
  auto p = Prefab::FromJson(R"({"name": "R", "components": [{"type": "Image", "sprite": "Images/"}]})",
                            "Views/T.prefab.json", &error);
  ASSERT_NE(p, nullptr) << error;
  EXPECT_EQ(p->Root()->GetComponent<Image>()->sprite().texture, nullptr);
}

class TextureCacheTest : public ::testing::Test {
 protected:
  TextureCacheTest() : h_(test::Harness::Options{.installGame = false}) {
    canvas_ = test::MakeCanvas();
    Renderer::SetClearColor(0, 0, 0);
    svg_ = dir_.Path() + "/square.svg";
    std::ofstream(svg_) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                           "<rect width='100' height='100' fill='#ff0000'/></svg>";
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~TextureCacheTest() override {
    Texture::ReleaseFor(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Image* Picture(std::shared_ptr<Texture> t, Vec2 at, Vec2 size, Node* parent = nullptr) {
    return test::AddPicture(parent ? parent : canvas_, std::move(t), at, size);
  }
  /// A picture file of w x h pixels, blue all over.
  std::shared_ptr<Texture> BluePicture(const std::string& name, int w, int h) {
    const std::string file = dir_.Path() + "/" + name;
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h
                        << "'><rect width='" << w << "' height='" << h << "' fill='#0000ff'/></svg>";
    return Texture::FromFile(file);
  }
  void Draw(int frames) {
    for (int i = 0; i < frames; ++i) {
      h_.Frames(1);
      Renderer::DrawFrame(renderer_, h_.App().ScreenSize());
    }
  }
  test::Harness h_;
  test::TempDir dir_;
  Node* canvas_;
  std::string svg_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

TEST_F(TextureCacheTest, AnSvgIsNotRasterisedWhenItLoadsOnlyWhenDrawn) {
  uint64_t before = Texture::Rasterisations();
  auto t = Texture::FromFile(svg_);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Size(), (Vec2{100, 100}));
  EXPECT_EQ(t->Surface(), nullptr) << "no pixels before it is drawn";
  EXPECT_EQ(Texture::Rasterisations(), before);
  Picture(t, {0, 0}, {400, 400});
  Draw(1);
  EXPECT_EQ(Texture::Rasterisations(), before + 1);
  EXPECT_GT(At(surface_, 270, 480).r, 240) << "and it shows";
}

TEST_F(TextureCacheTest, APictureDrawnAtTwoSizesIsRasterisedTwiceOverManyFrames) {
  auto t = Texture::FromFile(svg_);
  Picture(t, {-300, 0}, {400, 400});
  Picture(t, {300, 0}, {200, 200});
  uint64_t before = Texture::Rasterisations();
  Draw(30);
  EXPECT_EQ(Texture::Rasterisations(), before + 2);
  EXPECT_EQ(t->CopyCount(), 2u);
  // The copies fit their sizes: the small one is a fifth of the large one's pixels... at
  // 540 wide the canvas scale is 0.5, so 200 and 100 pixels across.
  int w0 = 0, w1 = 0;
  SDL_QueryTexture(t->Get(renderer_, 2.0f), nullptr, nullptr, &w0, nullptr);
  SDL_QueryTexture(t->Get(renderer_, 1.0f), nullptr, nullptr, &w1, nullptr);
  EXPECT_EQ(w0, 200);
  EXPECT_EQ(w1, 100);
}

// A grow animation asks for a new size every frame: its steps share a few copies drawn a
// little smaller, and the size it comes to rest at gets its own copy.
TEST_F(TextureCacheTest, APictureGrowingFrameByFrameSharesAFewCopiesAndGetsItsOwnOnceAtRest) {
  auto t = Texture::FromFile(svg_);
  Image* img = Picture(t, {0, 0}, {100, 100});
  uint64_t before = Texture::Rasterisations();
  const int steps = 36;  // 100 -> 600 canvas units, 5.1 % a frame: every step a size of its own
  for (int i = 0; i <= steps; ++i) {
    img->GetNode()->SetSizeDelta(Vec2{100, 100} * std::pow(6.0f, static_cast<float>(i) / steps));
    Draw(1);
  }
  const uint64_t moving = Texture::Rasterisations() - before;
  EXPECT_LE(moving, 6u) << "not one per step";
  int w = 0;
  Draw(Texture::kSettledFrames + 1);
  EXPECT_EQ(Texture::Rasterisations() - before, moving + 1) << "at rest: one copy of its own size";
  SDL_QueryTexture(t->Get(renderer_, 3.0f), nullptr, nullptr, &w, nullptr);
  EXPECT_EQ(w, 300) << "600 canvas units at 540 wide";
  Draw(30);
  EXPECT_EQ(Texture::Rasterisations() - before, moving + 1);
  EXPECT_GT(At(surface_, 270, 480).r, 240) << "and it shows";
}

// A pop-in grows past the screen's width and back: copies made ahead of the growth stop at
// the screen's size (540 x 960 here), unless the picture itself is asked larger.
TEST_F(TextureCacheTest, CopiesMadeAheadOfAGrowingPictureAreNoLargerThanTheScreen) {
  struct Case {
    const char* what;
    float from, to;  // canvas units across; 2 per pixel at 540 wide
  };
  const Case cases[] = {
      {"grows to the screen's width", 200, 1080},
      {"grows past it", 200, 1600},
      {"starts past it", 1200, 1900},
  };
  const std::string bigSvg = dir_.Path() + "/big.svg";
  std::ofstream(bigSvg) << "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>"
                           "<rect width='1000' height='1000' fill='#00ff00'/></svg>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = Texture::FromFile(bigSvg);
    Image* img = Picture(t, {0, 0}, {c.from, c.from});
    Draw(1);
    const int steps = 24;
    int widest = 0, widestAsked = 0;
    for (int i = 1; i <= steps; ++i) {
      const float side = c.from * std::pow(c.to / c.from, static_cast<float>(i) / steps);
      img->GetNode()->SetSizeDelta({side, side});
      Draw(1);
      int w = 0;
      SDL_QueryTexture(t->Get(renderer_, side / 2000.0f), nullptr, nullptr, &w, nullptr);
      widest = std::max(widest, w);
      widestAsked = std::max(widestAsked, static_cast<int>(std::lround(side / 2)));
    }
    EXPECT_LE(widest, std::max(540, widestAsked));
    EXPECT_GE(widest, widestAsked * (1 - Texture::kShareTolerance)) << "drawn from a copy of about its size";
    img->GetNode()->SetActive(false);
  }
}

// A plain picture is rasterised at the width and height it is drawn at, so that it is
// copied a texel for each pixel: stretched when drawn at another shape than its file's,
// at its own shape when that is within a pixel anyway. 540 wide: half a pixel a unit.
TEST_F(TextureCacheTest, APictureIsRasterisedAtTheWidthAndHeightItIsDrawnAt) {
  const std::string file = dir_.Path() + "/bar.svg";
  std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='90' viewBox='0 0 300 90'>"
                         "<rect width='300' height='90' rx='45' fill='#ffffff'/></svg>";
  struct Case {
    const char* what;
    Vec2 size;         // canvas units
    Vec2 parentScale;  // of the node it is in
    bool keepAspect;
    int w, h;  // its copy
  };
  const Case cases[] = {
      {"its own shape", {600, 180}, {1, 1}, false, 300, 90},
      {"wider and lower (the pin names)", {320, 76}, {1, 1}, false, 160, 38},
      {"the drag hint's bar", {640, 64}, {1, 1}, false, 320, 32},
      {"taller", {300, 200}, {1, 1}, false, 150, 100},
      {"a little taller", {600, 182}, {1, 1}, false, 300, 91},
      {"within a pixel of its own shape", {601, 180}, {1, 1}, false, 300, 90},
      {"squashed by its parent", {600, 180}, {1, 0.5f}, false, 300, 45},
      {"its aspect kept inside a wider rectangle", {640, 64}, {1, 1}, true, 107, 32},
  };
  SoftBlit::Attach(renderer_, surface_);  // drawn by our own loops, as a window is
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = Texture::FromFile(file);
    Node* parent = Node::Create("parent", canvas_);
    parent->SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
    Image* img = Picture(t, {0, 0}, c.size, parent);
    img->preserveAspect = c.keepAspect;
    img->SetVerticesDirty();
    Draw(2);
    ASSERT_EQ(t->CopyCount(), 1u);
    EXPECT_EQ(Renderer::LastFrame().scaled, 0u) << "copied a texel for each pixel";
    const float k = 0.5f;
    const Vec2 drawn = c.keepAspect ? Vec2{c.size.y * 300 / 90, c.size.y} : c.size;
    int w = 0, h = 0;
    SDL_QueryTexture(t->Get(renderer_, Vec2{k * c.parentScale.x * drawn.x / 300, k * c.parentScale.y * drawn.y / 90}),
                     nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(t->CopyCount(), 1u) << "that copy";
    EXPECT_GT(At(surface_, 270, 480).r, 240) << "and it shows";
    Node::Destroy(parent);
    h_.Frames(1);
  }
}

// Which copy a renderer draws a picture from hangs on the sizes it draws it at in each
// frame only: not on the order it asks for them within a frame (a kept frame asks in
// another order than a whole one), nor on what other renderers draw. Three pictures of
// one file: one steady, two growing in, asked in opposite orders by two renderers while a
// third draws the file at many other sizes.
TEST_F(TextureCacheTest, TheCopyARendererDrawsFromHangsOnlyOnTheSizesItDraws) {
  auto t = Texture::FromFile(svg_);
  SDL_Surface* surfaces[3];
  SDL_Renderer* renderers[3];
  for (int i = 0; i < 3; ++i) {
    surfaces[i] = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    renderers[i] = SDL_CreateSoftwareRenderer(surfaces[i]);
  }
  auto copyOf = [&](SDL_Renderer* r, Vec2 s) {
    int w = 0, h = 0;
    SDL_QueryTexture(t->Get(r, s), nullptr, nullptr, &w, &h);
    return std::pair{w, h};
  };
  std::string firstDifference;
  for (int frame = 0; frame < 40 && firstDifference.empty(); ++frame) {
    h_.Frames(1);
    const float grow = std::min(1.0f, 0.2f + 0.05f * static_cast<float>(frame));
    // The growing two come in after the steady one has been drawn for a while.
    std::vector<Vec2> sizes{{1.5f, 1.5f}};
    if (frame >= 10) sizes.insert(sizes.end(), {Vec2{0.9f * grow, 0.6f * grow}, Vec2{0.5f * grow, 0.5f * grow}});
    std::vector<std::pair<int, int>> forward, backward;
    for (Vec2 s : sizes) forward.push_back(copyOf(renderers[0], s));
    for (size_t i = sizes.size(); i-- > 0;) backward.insert(backward.begin(), copyOf(renderers[1], sizes[i]));
    for (int k = 0; k < 12; ++k) copyOf(renderers[2], Vec2{0.3f + 0.11f * static_cast<float>((frame + k) % 12), 1});
    for (size_t i = 0; i < sizes.size(); ++i)
      if (forward[i] != backward[i])
        firstDifference = "frame " + std::to_string(frame) + ", size " + std::to_string(i) + ": " +
                          std::to_string(forward[i].first) + "x" + std::to_string(forward[i].second) + " and " +
                          std::to_string(backward[i].first) + "x" + std::to_string(backward[i].second);
  }
  EXPECT_EQ(firstDifference, "");
  for (int i = 0; i < 3; ++i) {
    Texture::ReleaseFor(renderers[i]);
    SDL_DestroyRenderer(renderers[i]);
    SDL_FreeSurface(surfaces[i]);
  }
}

TEST_F(TextureCacheTest, SizesAFewPercentApartShareOneCopy) {
  auto t = Texture::FromFile(svg_);
  uint64_t before = Texture::Rasterisations();
  SDL_Texture* a = t->Get(renderer_, 1.0f);
  EXPECT_EQ(t->Get(renderer_, 1.0f + Texture::kShareTolerance * 0.8f), a);
  EXPECT_EQ(t->Get(renderer_, 1.0f - Texture::kShareTolerance * 0.8f), a);
  EXPECT_EQ(Texture::Rasterisations(), before + 1);
  EXPECT_NE(t->Get(renderer_, 1.0f + Texture::kShareTolerance * 1.5f), a) << "further apart: a copy of its own";
  EXPECT_EQ(Texture::Rasterisations(), before + 2);
}

TEST_F(TextureCacheTest, CopiesPerPictureAreBoundedTheLeastRecentlyDrawnGoing) {
  auto t = Texture::FromFile(svg_);
  const float scales[] = {0.5f, 0.8f, 1.2f, 1.6f, 2.0f, 2.5f};
  // A frame apart, and not in frames running (that would be a picture growing).
  for (float s : scales) {
    t->Get(renderer_, s);
    h_.Frames(2);
  }
  EXPECT_EQ(t->CopyCount(), Texture::kCopiesPerPicture);
  uint64_t before = Texture::Rasterisations();
  t->Get(renderer_, 2.5f);  // the latest stays
  EXPECT_EQ(Texture::Rasterisations(), before);
  h_.Frames(2);
  t->Get(renderer_, 0.5f);  // the first went
  EXPECT_EQ(Texture::Rasterisations(), before + 1);
  EXPECT_LE(Texture::CopyBytes(), Texture::CopyBudget());
}

// A picture still shown but drawn nowhere (off the screen, covered) gives its big copies
// back after the idle time; small idle ones stay for when it shows again.
TEST_F(TextureCacheTest, CopiesLeftUndrawnGoOnceIdleOnesPassTheirBudget) {
  // Not as tall as the screen, so not a backdrop (those go sooner: the test below).
  std::string bigSvg = dir_.Path() + "/big.svg";
  std::ofstream(bigSvg) << "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='600'>"
                           "<rect width='1000' height='600' fill='#00ff00'/></svg>";
  auto big = Texture::FromFile(bigSvg);
  auto small = Texture::FromFile(svg_);
  Image* bigPic = Picture(big, {0, 0}, {2000, 1200});  // 1000 x 600 pixels: 2.4 MB
  Image* smallPic = Picture(small, {0, 0}, {200, 200});
  Draw(2);
  ASSERT_EQ(big->CopyCount(), 1u);
  ASSERT_EQ(small->CopyCount(), 1u);
  ASSERT_GT(Texture::CopyBytes(), Texture::kIdleBudget);

  const Vec2 away{5000, 0};  // shown, so still listed, but off the screen
  bigPic->GetNode()->SetAnchoredPosition(away);
  Draw(static_cast<int>(Texture::kIdleFrames) - 2);
  EXPECT_EQ(big->CopyCount(), 1u) << "not idle yet";
  uint64_t before = Texture::Rasterisations();
  Draw(3);
  EXPECT_EQ(big->CopyCount(), 0u) << "idle and over the budget";
  EXPECT_EQ(small->CopyCount(), 1u) << "drawn every frame";
  EXPECT_EQ(Texture::Rasterisations(), before);

  smallPic->GetNode()->SetAnchoredPosition(away);
  Draw(static_cast<int>(Texture::kIdleFrames) + 1);
  EXPECT_EQ(small->CopyCount(), 1u) << "idle, but within the budget";

  bigPic->GetNode()->SetAnchoredPosition({0, 0});
  Draw(1);
  EXPECT_EQ(big->CopyCount(), 1u) << "drawn again, rasterised again";
  EXPECT_EQ(Texture::Rasterisations(), before + 1);
  EXPECT_GT(At(surface_, 270, 480).g, 240);
}

// A copy covering the whole screen (a backdrop, the map) that frames go by without is
// hidden or covered: it goes after a few frames, not the idle time, so that the next
// screen's first pictures do not come on top of it.
TEST_F(TextureCacheTest, ABackdropLeftUndrawnGoesAfterAFewFrames) {
  struct Case {
    const char* what;
    int w, h;  // pixels of its copy; the screen is 540 x 960
    bool goesSoon;
  };
  const Case cases[] = {
      {"the map: wider than the screen", 1330, 960, true},
      {"the screen's size", 540, 960, true},
      {"as many pixels, not as tall", 1000, 520, false},
      {"a pixel short of the screen's height", 540, 959, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto backdrop = BluePicture("backdrop.svg", c.w, c.h);
    auto small = Texture::FromFile(svg_);
    Image* pic = Picture(backdrop, {0, 0}, {2.0f * c.w, 2.0f * c.h});
    Image* top = Picture(small, {0, 0}, {200, 200});
    Draw(2);
    ASSERT_EQ(backdrop->CopyCount(), 1u);
    pic->GetNode()->SetAnchoredPosition({5000, 0});  // shown, drawn nowhere
    Draw(static_cast<int>(Texture::kCoverIdleFrames) - 1);
    EXPECT_EQ(backdrop->CopyCount(), 1u) << "not yet";
    Draw(2);
    EXPECT_EQ(backdrop->CopyCount(), c.goesSoon ? 0u : 1u);
    EXPECT_EQ(small->CopyCount(), 1u) << "drawn every frame";
    pic->GetNode()->SetAnchoredPosition({0, 0});
    Draw(Texture::kCoverIdleFrames + 1);
    EXPECT_EQ(backdrop->CopyCount(), 1u) << "drawn, it stays";
    pic->GetNode()->SetActive(false);
    top->GetNode()->SetActive(false);
  }
}

// A picture no shown node uses any more (its screen was hidden) is idle at once: one
// covering the screen goes before the next screen's pictures are made, a big one goes
// past the idle budget, a small one stays for the screen's return. A picture drawn by
// other means than shown nodes keeps the frame-counted rules.
TEST_F(TextureCacheTest, APictureNoShownNodeUsesIsIdleAtOnce) {
  struct Case {
    const char* what;
    int w, h;  // pixels of its copy; the screen is 540 x 960
    bool goes;
  };
  const Case cases[] = {
      {"the screen's size", 540, 960, true},
      {"past the idle budget", 1000, 600, true},
      {"small, within the budget", 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto picture = BluePicture("hidden.svg", c.w, c.h);
    Node* screen = Node::Create("screen", canvas_);
    Picture(picture, {0, 0}, {2.0f * c.w, 2.0f * c.h}, screen);
    Draw(2);
    ASSERT_EQ(picture->CopyCount(), 1u);
    screen->SetActive(false);
    Draw(1);
    EXPECT_EQ(picture->CopyCount(), c.goes ? 0u : 1u);
    const uint64_t before = Texture::Rasterisations();
    screen->SetActive(true);
    Draw(1);
    EXPECT_EQ(picture->CopyCount(), 1u);
    EXPECT_EQ(Texture::Rasterisations(), before + (c.goes ? 1 : 0)) << "made again only if it went";
    EXPECT_GT(At(surface_, 270, 480).b, 240) << "and it shows";
    Node::Destroy(screen);
    Draw(1);
  }
  // Asked for by hand, never by a shown node: it waits out the idle frames.
  std::ofstream(dir_.Path() + "/byhand.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='540' height='960'>"
                                                "<rect width='540' height='960' fill='#00ff00'/></svg>";
  auto byHand = Texture::FromFile(dir_.Path() + "/byhand.svg");
  ASSERT_NE(byHand->Get(renderer_, 1.0f), nullptr);
  auto shown = Texture::FromFile(svg_);
  Picture(shown, {0, 0}, {200, 200});
  Draw(static_cast<int>(Texture::kCoverIdleFrames) - 1);
  EXPECT_EQ(byHand->CopyCount(), 1u);
}

// A big copy on the software renderer is filled as its raster is given back, band by
// band: every pixel is the one the raster converted whole gives.
TEST_F(TextureCacheTest, ABigCopyHoldsExactlyItsRasterConverted) {
  const std::string file = dir_.Path() + "/pattern.svg";
  std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='200'>"
                         "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'>"
                         "<stop offset='0' stop-color='#ff8000'/><stop offset='1' stop-color='#0040ff' "
                         "stop-opacity='0.5'/></linearGradient></defs>"
                         "<rect width='300' height='200' fill='url(#g)'/>"
                         "<circle cx='150' cy='100' r='77.3' fill='#20c040' fill-opacity='0.7'/></svg>";
  std::ifstream in(file, std::ios::binary);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto picture = Texture::FromFile(file);
  // Under the banded size, at it, over it with a last band of a few rows, a band's height
  // off a page, many bands.
  const float scales[] = {0.8f, 1.0f, 1.47f, 2.03f, 3.61f};
  for (float scale : scales) {
    SCOPED_TRACE(scale);
    Texture::Area area;
    SDL_Texture* copy = picture->Get(renderer_, scale, nullptr, nullptr, &area);
    ASSERT_NE(copy, nullptr);
    SoftBlit::Pixels got;
    ASSERT_TRUE(SoftBlit::Source(copy, got));
    const int w = static_cast<int>(std::lround(300 * scale)), h = static_cast<int>(std::lround(200 * scale));
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    ASSERT_NE(raster, nullptr);
    ASSERT_EQ(got.w, raster->w);
    ASSERT_EQ(got.h, raster->h);
    Uint32 format = 0;
    SDL_QueryTexture(copy, &format, nullptr, nullptr, nullptr);
    std::vector<uint8_t> want(static_cast<size_t>(raster->w) * raster->h * 4);
    ASSERT_EQ(SDL_ConvertPixels(raster->w, raster->h, raster->format->format, raster->pixels, raster->pitch, format,
                                want.data(), raster->w * 4),
              0);
    int differing = 0, firstRow = -1;
    for (int y = 0; y < raster->h; ++y)
      if (std::memcmp(got.data + static_cast<size_t>(y) * got.pitch, want.data() + static_cast<size_t>(y) * w * 4,
                      static_cast<size_t>(w) * 4) != 0) {
        ++differing;
        if (firstRow < 0) firstRow = y;
      }
    EXPECT_EQ(differing, 0) << "rows differ, the first at " << firstRow << " of " << raster->h;
    SDL_FreeSurface(raster);
  }
}

TEST_F(TextureCacheTest, EachRendererHasItsOwnCopiesAndTakesThemAlongWhenItGoes) {
  auto t = Texture::FromFile(svg_);
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r2 = SDL_CreateSoftwareRenderer(other);
  SDL_Texture* a = t->Get(renderer_, 1.0f);
  SDL_Texture* b = t->Get(r2, 1.0f);
  EXPECT_NE(a, b);
  EXPECT_EQ(t->CopyCount(), 2u);
  size_t bytes = Texture::CopyBytes();
  Texture::ReleaseFor(r2);
  SDL_DestroyRenderer(r2);
  SDL_FreeSurface(other);
  EXPECT_EQ(t->CopyCount(), 1u);
  EXPECT_EQ(Texture::CopyBytes(), bytes - 100 * 100 * 4);
  EXPECT_EQ(t->Get(renderer_, 1.0f), a);
}

TEST_F(TextureCacheTest, ScreenshotsOfARunShareOneRendererAndItsRasters) {
  Picture(Texture::FromFile(svg_), {0, 0}, {400, 400});
  h_.Frames(1);
  uint64_t before = Texture::Rasterisations();
  for (int i = 0; i < 3; ++i) {
    SDL_Surface* s = test::Shoot(h_, dir_.Path() + "/shot.png");
    ASSERT_NE(s, nullptr);
    EXPECT_GT(At(s, 270, 480).r, 240);
    test::FreeShot(s);
  }
  EXPECT_EQ(Texture::Rasterisations(), before + 1);
}

// A glyph that arrives after the page has its GPU copy goes into that copy: the page is
// not uploaded again, and the new glyph shows.
TEST_F(TextureCacheTest, ANewGlyphGoesIntoTheGlyphPageInPlace) {
  Node* n = Node::Create("label", canvas_);
  n->SetSizeDelta({1000, 300});
  Text* text = n->AddComponent<Text>();
  text->SetFontSize(200);
  text->alignment = TextAnchor::MiddleCenter;
  // Lit pixels above the label's middle, where "一" has none and "国" its top stroke.
  auto litAbove = [&] {
    int lit = 0;
    for (int y = 380; y < 470; ++y)
      for (int x = 170; x < 370; ++x) lit += At(surface_, x, y).r > 200;
    return lit;
  };
  text->SetText("一");
  Draw(1);
  EXPECT_EQ(litAbove(), 0);
  uint64_t copies = Texture::CopiesMade();
  text->SetText("国");
  Draw(1);
  EXPECT_EQ(Texture::CopiesMade(), copies) << "the page is not uploaded again";
  EXPECT_GT(litAbove(), 200) << "the new glyph is drawn from the updated page";
}

// A picture an opaque one drawn later covers entirely is not drawn, so it is never even
// rasterised; one that shows anywhere is.
TEST_F(TextureCacheTest, WhatALaterOpaquePictureCoversEntirelyIsNotDrawn) {
  auto write = [&](const char* name, const char* body) {
    std::string path = dir_.Path() + "/" + name;
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>" << body << "</svg>";
    return Texture::FromFile(path);
  };
  auto solid = write("solid.svg", "<rect width='100' height='100' fill='#0000ff'/>");
  // Blue with a clear band across the middle.
  auto holed = write("holed.svg",
                     "<rect width='100' height='45' fill='#0000ff'/>"
                     "<rect y='55' width='100' height='45' fill='#0000ff'/>");
  struct Case {
    const char* what;
    std::shared_ptr<Texture> cover;
    Vec2 at, size;  // the cover; the picture under it is 200 x 200 at the centre
    float alpha;
    bool drawn;
  };
  const Case cases[] = {
      {"covered entirely", solid, {0, 0}, {600, 600}, 1, false},
      {"covered by the whole screen", solid, {0, 0}, {3000, 4000}, 1, false},
      {"exactly its rectangle", solid, {0, 0}, {200, 200}, 1, false},
      {"sticking out on one side", solid, {300, 0}, {600, 600}, 1, true},
      {"the cover half transparent", solid, {0, 0}, {600, 600}, 0.5f, true},
      {"the cover with a see-through patch", holed, {0, 0}, {600, 600}, 1, true},
      {"a cover a little smaller", solid, {0, 0}, {196, 196}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto under = Texture::FromFile(svg_);
    Image* below = Picture(under, {0, 0}, {200, 200});
    Image* above = Picture(c.cover, c.at, c.size);
    above->SetColor(Color::White().WithAlpha(c.alpha));
    Draw(2);
    EXPECT_EQ(under->CopyCount(), c.drawn ? 1u : 0u);
    if (!c.drawn) {
      test::Pixel centre = At(surface_, 270, 480);
      EXPECT_GT(centre.b, 240) << "the cover shows";
    }
    Node::Destroy(below->GetNode());
    Node::Destroy(above->GetNode());
    h_.Frames(1);
  }
}

// Under a cover that leaves a band free, a plain colour and the background show in that
// band only, exactly as if all were drawn; a plain rectangle fills, it is not triangles.
TEST_F(TextureCacheTest, UnderACoverOnlyTheBandLeftFreeIsFilled) {
  std::string path = dir_.Path() + "/blue.svg";
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                         "<rect width='100' height='100' fill='#0000ff'/></svg>";
  auto blue = Texture::FromFile(path);
  struct Case {
    const char* what;
    bool redUnder;           // a plain red rectangle over the whole screen, under the cover
    float coverTop;          // canvas units from the screen's top the blue cover leaves free
    bool cleared;            // any background left to clear
    int bandRed, bandBlack;  // what the free band shows
  };
  const Case cases[] = {
      {"the whole screen covered", true, 0, false, 0, 0},
      {"a band over red", true, 100, false, 1, 0},
      {"a band over the background", false, 100, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* red = nullptr;
    if (c.redUnder) {
      red = Node::Create("red", canvas_);
      red->SetSizeDelta({1080, 1920});
      red->AddComponent<Image>()->SetColor(Color(1, 0, 0));
    }
    // 2000 units high, its top edge coverTop below the screen's top (960 above centre).
    Image* cover = Picture(blue, {0, -40 - c.coverTop}, {1400, 2000});
    Draw(1);
    const Renderer::FrameStats& f = Renderer::LastFrame();
    EXPECT_EQ(f.cleared, c.cleared);
    EXPECT_EQ(f.drawn, c.redUnder && c.coverTop > 0 ? 2u : 1u);
    EXPECT_EQ(f.triangles, 0u);
    EXPECT_GT(At(surface_, 270, 60).b, 240) << "the cover";
    if (c.coverTop > 0) {
      test::Pixel band = At(surface_, 270, 48);  // the band's last row
      EXPECT_EQ(band.r > 240 && band.b < 10, c.bandRed == 1) << band.r << "," << band.b;
      EXPECT_EQ(band.r + band.g + band.b == 0, c.bandBlack == 1) << band.r << "," << band.b;
    }
    if (red) Node::Destroy(red);
    Node::Destroy(cover->GetNode());
    h_.Frames(1);
  }
}

// A turned and skewed picture that is mostly clear is drawn cell by cell where it has
// pixels: what it holds lands where the whole picture would put it, and the clear cells
// cost nothing. (Turned without skew, the software renderer copies it whole.)
TEST_F(TextureCacheTest, ATurnedMostlyClearPictureIsDrawnOnlyWhereItHasPixels) {
  std::string path = dir_.Path() + "/corners.svg";
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256'>"
                         "<rect x='16' y='16' width='32' height='32' fill='#ff0000'/>"
                         "<rect x='208' y='208' width='32' height='32' fill='#0000ff'/></svg>";
  // Turned inside a parent squashed to half its height: a skewed quad.
  Node* squash = Node::Create("squash", canvas_);
  squash->SetLocalScale({1, 0.5f, 1});
  Image* img = Picture(Texture::FromFile(path), {0, 0}, {512, 512}, squash);  // one texel a pixel
  const float degrees = 30, c = std::cos(degrees * 3.14159265f / 180), sn = std::sin(degrees * 3.14159265f / 180);
  img->GetNode()->SetLocalEulerAngles({0, 0, degrees});
  Draw(1);
  // Each square is one run of cells on each of its rows of cells, four triangles a run.
  // The copy is squashed with the picture (256 x 128 texels): a square's rows 8 to 24.
  const int cellRows = (16 + 8 + Texture::kCell - 1) / Texture::kCell - 8 / Texture::kCell;
  EXPECT_EQ(Renderer::LastFrame().triangles, static_cast<size_t>(2 * cellRows * 4));
  // A square's centre, picture pixels from the picture's centre (y down), on the screen.
  auto screen = [&](float px, float py) {
    float x = px * 2, y = -py * 2;  // canvas units, y up
    return std::pair{static_cast<int>(270 + (x * c - y * sn) * 0.5f),
                     static_cast<int>(480 - (x * sn + y * c) * 0.5f * 0.5f)};
  };
  auto [rx, ry] = screen(-96, -96);
  auto [bx, by] = screen(96, 96);
  EXPECT_GT(At(surface_, rx, ry).r, 240);
  EXPECT_LT(At(surface_, rx, ry).b, 20);
  EXPECT_GT(At(surface_, bx, by).b, 240);
  EXPECT_LT(At(surface_, bx, by).r, 20);
  EXPECT_EQ(At(surface_, 270, 480).r + At(surface_, 270, 480).b, 0) << "clear between them";
}

// On the software renderer a picture turned (mirrored, scaled unevenly) without skew is
// one turned copy, not triangles, and it puts every pixel where the triangles would: each
// pixel whose centre lies two pixels or more from an edge of the picture or of one of its
// four coloured quarters shows that quarter's colour, or the background outside. At phone
// size, one canvas unit a pixel.
TEST(TurnedPictureCopyTest, PutsThePixelsWhereTheTrianglesWould) {
  test::Harness h(test::Harness::Options{.installGame = false, .width = 1080, .height = 1920});
  test::TempDir dir;
  Node* canvas = test::MakeCanvas();
  Renderer::SetClearColor(0, 0, 0);
  std::string path = dir.Path() + "/quarters.svg";
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                         "<rect width='100' height='50' fill='#ff0000'/>"
                         "<rect x='100' width='100' height='50' fill='#00ff00'/>"
                         "<rect y='50' width='100' height='50' fill='#0000ff'/>"
                         "<rect x='100' y='50' width='100' height='50' fill='#ffff00'/></svg>";
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  SoftBlit::Attach(renderer, surface);  // as the screenshots' renderer is
  struct Case {
    const char* what;
    float degrees;
    Vec2 scale;
    Vec2 at;
  };
  const Case cases[] = {
      {"a little", 30, {1, 1}, {0, 0}},
      {"past a quarter", 135, {1, 1}, {-120, 300}},
      {"most of the way round", 250, {1.3f, 1.3f}, {90, -200}},
      {"mirrored", 30, {-1, 1}, {0, 0}},
      {"mirrored upside down", 200, {1, -1}, {40, 0}},
      {"scaled unevenly", 60, {1.5f, 0.75f}, {0, 100}},
      {"half out of the screen", 20, {1, 1}, {-540, 0}},
  };
  const Pixel colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* n = Node::Create("pic", canvas);
    n->SetAnchoredPosition(c.at);
    n->SetSizeDelta({400, 200});
    n->SetLocalEulerAngles({0, 0, c.degrees});
    n->SetLocalScale({c.scale.x, c.scale.y, 1});
    Sprite sp;
    sp.texture = Texture::FromFile(path);
    n->AddComponent<Image>()->SetSprite(sp);
    h.Frames(1);
    Renderer::DrawFrame(renderer, h.App().ScreenSize());
    EXPECT_EQ(Renderer::LastFrame().triangles, 0u);
    EXPECT_EQ(Renderer::LastFrame().copies, 1u);
    const float rad = c.degrees * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
    int checked = 0, wrong = 0;
    for (int py = 0; py < 1920; ++py)
      for (int px = 0; px < 1080; ++px) {
        // Back to the picture's own units (y up, from its centre).
        float x = px + 0.5f - 540 - c.at.x, y = 960 - (py + 0.5f) - c.at.y;
        float lx = (x * cs + y * sn) / c.scale.x, ly = (-x * sn + y * cs) / c.scale.y;
        // Distances in screen pixels to the picture's edges and its quarters' borders.
        float ex = (200 - std::fabs(lx)) * std::fabs(c.scale.x), ey = (100 - std::fabs(ly)) * std::fabs(c.scale.y);
        float mx = std::fabs(lx) * std::fabs(c.scale.x), my = std::fabs(ly) * std::fabs(c.scale.y);
        bool outside = ex <= -2 || ey <= -2;
        bool inside = ex >= 2 && ey >= 2 && mx >= 2 && my >= 2;
        if (!outside && !inside) continue;
        Pixel want = {0, 0, 0, 255};
        if (inside) want = colours[(ly < 0 ? 2 : 0) + (lx < 0 ? 0 : 1)];
        Pixel got = At(surface, px, py);
        ++checked;
        if (std::abs(got.r - want.r) > 8 || std::abs(got.g - want.g) > 8 || std::abs(got.b - want.b) > 8) {
          if (++wrong <= 3) ADD_FAILURE() << "at " << px << "," << py << ": " << got.r << "," << got.g << "," << got.b;
        }
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(checked, 1000000);
    Node::Destroy(n);
    h.Frames(1);
  }
  Texture::ReleaseFor(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// An opaque picture drawn in one colour for a while gets a copy with the colour in it on
// the software renderer, and the frame stays the same to the last bit. A see-through
// picture or a colour that keeps changing keeps the renderer's modulation.
TEST_F(TextureCacheTest, ASteadyTintOfAnOpaquePictureIsBakedIntoACopyWithTheSamePixels) {
  auto write = [&](const char* name, const char* body) {
    std::string path = dir_.Path() + "/" + name;
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>" << body << "</svg>";
    return Texture::FromFile(path);
  };
  Node* back = Node::Create("back", canvas_);
  back->SetSizeDelta({1080, 1920});
  back->AddComponent<Image>()->SetColor(Color::Rgb8(0x30, 0x90, 0x50));
  struct Case {
    const char* what;
    std::shared_ptr<Texture> picture;
    bool steady;
    bool baked;
  };
  const Case cases[] = {
      {"opaque, one colour",
       write("opaque.svg",
             "<rect width='100' height='50' fill='#ffcc88'/><rect y='50' width='100' height='50' "
             "fill='#88ccff'/>"),
       true, true},
      {"see-through, one colour",
       write("clear.svg",
             "<rect width='100' height='50' fill='#ffcc88'/><rect y='50' width='100' height='50' "
             "fill='#88ccff' fill-opacity='0.6'/>"),
       true, false},
      {"opaque, changing colour", write("opaque2.svg", "<rect width='100' height='100' fill='#ffcc88'/>"), false,
       false},
  };
  auto pixels = [&] {
    return std::vector<uint32_t>(static_cast<uint32_t*>(surface_->pixels),
                                 static_cast<uint32_t*>(surface_->pixels) + 540 * 960);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image* img = Picture(c.picture, {0, 0}, {600, 600});
    img->SetColor(Color::Rgb8(0xc9, 0xd3, 0xe6));
    Draw(1);
    std::vector<uint32_t> first = pixels();
    uint64_t before = Texture::Rasterisations();
    for (int i = 0; i < Texture::kSteadyTint + 5; ++i) {
      if (!c.steady) img->SetColor(Color::Rgb8(0x80 + i % 2, 0xd3, 0xe6));
      Draw(1);
    }
    EXPECT_EQ(Texture::Rasterisations(), before + (c.baked ? 1 : 0));
    if (c.steady) {
      std::vector<uint32_t> later = pixels();
      int differ = 0;
      for (size_t i = 0; i < first.size(); ++i) differ += first[i] != later[i];
      EXPECT_EQ(differ, 0);
    }
    Node::Destroy(img->GetNode());
    h_.Frames(1);
  }
}

// A shown graphic faded out entirely draws nothing and costs nothing; a faint one draws.
TEST_F(TextureCacheTest, AGraphicFadedOutEntirelyIsNotDrawn) {
  Picture(Texture::FromFile(svg_), {0, 0}, {400, 400});
  Node* flash = Node::Create("flash", canvas_);
  flash->SetSizeDelta({1080, 1920});
  Image* white = flash->AddComponent<Image>();
  for (float alpha : {0.0f, 0.02f}) {
    SCOPED_TRACE(alpha);
    white->SetColor(Color::White().WithAlpha(alpha));
    Draw(1);
    EXPECT_EQ(Renderer::LastFrame().graphics, alpha > 0 ? 2u : 1u);
    test::Pixel centre = At(surface_, 270, 480);
    EXPECT_EQ(centre.g > 0, alpha > 0) << "the red square, whitened only by a faint flash";
    EXPECT_GT(centre.r, 240);
  }
}

}  // namespace
}  // namespace vz
