// A kept frame redraws only what changed, and what it shows must be exactly what drawing
// everything shows: each case draws a sequence of frames both ways, on two software
// renderers, and compares every pixel after every frame.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/Image.h"
#include "engine/render/KeptFrame.h"
#include "engine/render/PixelSnap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "support/FramePair.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Checks the bookkeeping behind partial redraw from the bottom up: which rectangles a damage
// region ends up with, where each frame goes and how much of it is planned, then real scenes. The
// plan tests drive KeptFrame by hand, with Begin or SkipsPlan before each Present, and choose the
// GPU rules by passing false for software although the renderer is a software one. The scene tests
// build nodes under one canvas and hand named steps to Play, which carries one pair of renderers
// through them, so each step starts from what the earlier ones left. The clear colour is static
// state, which the fixture sets and then sets again at the end.
TEST(DamageRegionTest, KeepsFewDisjointRectanglesCoveringAllAdded) {
  // The rectangles in `add` go in one after another, and `want` is compared as a vector, so the
  // order of the result counts too: a merged rectangle is expected at the end.
  struct Case {
    const char* what;
    std::vector<PixelRect> add;
    std::vector<PixelRect> want;
  };
  // Far edges are exclusive: {0, 0, 10, 10} and {10, 0, 20, 10} share an edge but no pixel, so
  // they stay two. In the thin case {8, 0, 32, 4} overlaps both squares and only its x 10 to 30 is
  // kept: 100 + 100 + 80 pixels, where one rectangle around all would take 400. In the last case
  // nine go in and eight come out: {0, 0, 2, 2} and {4, 0, 6, 2} are nearest and become {0, 0, 6,
  // 2}.
  const Case cases[] = {
      {"apart stay apart", {{0, 0, 10, 10}, {20, 20, 30, 30}}, {{0, 0, 10, 10}, {20, 20, 30, 30}}},
      {"overlapping merge", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
      {"touching stay apart", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},
      {"inside one is nothing new", {{0, 0, 50, 50}, {10, 10, 20, 20}}, {{0, 0, 50, 50}}},
      {"a merge reaching a third takes it too", {{0, 0, 10, 10}, {30, 0, 40, 10}, {5, 0, 35, 10}}, {{0, 0, 40, 10}}},
      {"a thin one across two goes between them",
       {{0, 0, 10, 10}, {30, 0, 40, 10}, {8, 0, 32, 4}},
       {{0, 0, 10, 10}, {30, 0, 40, 10}, {10, 0, 30, 4}}},
      {"a strip along a side and a band across stay two",
       {{0, 80, 100, 120}, {95, 0, 100, 200}},
       {{0, 80, 100, 120}, {95, 0, 100, 80}, {95, 120, 100, 200}}},
      {"clipped to the screen", {{-10, -10, 5, 5}, {95, 190, 300, 300}}, {{0, 0, 5, 5}, {95, 190, 100, 200}}},
      {"off the screen or empty is nothing", {{-20, 0, -10, 10}, {5, 5, 5, 9}}, {}},
      {"past the most, the closest pair merges",
       {{0, 0, 2, 2},
        {90, 0, 92, 2},
        {0, 190, 2, 192},
        {90, 190, 92, 192},
        {0, 90, 2, 92},
        {90, 90, 92, 92},
        {45, 0, 47, 2},
        {45, 190, 47, 192},
        {4, 0, 6, 2}},
       {{90, 0, 92, 2},
        {0, 190, 2, 192},
        {90, 190, 92, 192},
        {0, 90, 2, 92},
        {90, 90, 92, 92},
        {45, 0, 47, 2},
        {45, 190, 47, 192},
        {0, 0, 6, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DamageRegion d;
    // The size given here is what rectangles are clipped to: {95, 190, 300, 300} comes out as {95,
    // 190, 100, 200}.
    d.Reset(100, 200);
    for (const PixelRect& r : c.add) d.Add(r);
    EXPECT_EQ(d.Rects(), c.want);
  }
}

TEST(DamageRegionTest, AddedWholeLiesInOneRectangle) {
  DamageRegion d;
  d.Reset(100, 200);
  d.Add({0, 80, 100, 120});
  // Add would cut this strip around the band and leave two pieces, as in the table above. AddWhole
  // must keep it in one piece, so it grows to the union with the band, here the whole 100 by 200.
  d.AddWhole({90, 0, 100, 200});
  EXPECT_EQ(d.Rects(), (std::vector<PixelRect>{{0, 0, 100, 200}}));
  // Reset also empties the region, or the rectangle covering everything would swallow the two
  // added next. These two do not meet, so AddWhole has no reason to join them.
  d.Reset(100, 200);
  d.Add({0, 0, 10, 10});
  d.AddWhole({50, 50, 60, 60});
  EXPECT_EQ(d.Rects(), (std::vector<PixelRect>{{0, 0, 10, 10}, {50, 50, 60, 60}}));
}

TEST(DamageRegionTest, ManyRandomRectanglesStayFewApartAndCovered) {
  // A fixed seed makes each run draw the same rectangles, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&](int n) {
    // Unsigned arithmetic wraps by definition, which the generator relies on. The shift drops the
    // low bits, which repeat after very few steps in a generator of this kind; the result lies in
    // 0 to n - 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int round = 0; round < 50; ++round) {
    DamageRegion d;
    d.Reset(300, 500);
    std::vector<PixelRect> added;
    for (int i = 0; i < 20; ++i) {
      int x = next(300), y = next(500);
      PixelRect r{x, y, x + 1 + next(60), y + 1 + next(60)};
      // A rectangle starting at x = 299 can reach 359, past the 300 wide region. Only the part
      // inside can be asked for later, while Add gets the rectangle unclipped and has to cut it
      // itself.
      added.push_back(r.Intersect({0, 0, 300, 500}));
      d.Add(r);
    }
    const auto& rs = d.Rects();
    // Twenty rectangles go in each round, so the limit is put under pressure and the merging past
    // it is tested along with the cutting.
    ASSERT_LE(rs.size(), DamageRegion::kMax);
    for (size_t a = 0; a < rs.size(); ++a)
      for (size_t b = a + 1; b < rs.size(); ++b) EXPECT_FALSE(rs[a].Meets(rs[b]));
    // Every pixel added is in the region.
    for (const PixelRect& r : added)
      for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
          bool in = false;
          // Contains takes a rectangle, so the pixel is asked about as one of 1 by 1. One
          // rectangle of the region has to hold it; which one does not matter.
          for (const PixelRect& o : rs) in = in || o.Contains({x, y, x + 1, y + 1});
          // An assertion rather than an expectation: a lost rectangle would otherwise report up to
          // 3600 pixels one by one.
          ASSERT_TRUE(in) << x << "," << y;
        }
  }
}

constexpr int kW = 540, kH = 960;

// On a GPU renderer a frame shown from the kept texture pays a target switch and a copy of
// the whole screen: only a frame in which nothing changed is kept, anything else goes
// straight onto the screen once the frame before went there too.
TEST(KeptFrameGpuTest, OnlyAnUnchangedFrameIsKept) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  const int a = 0, b = 0;  // two drawn items, told apart by their addresses
  // Only the second item's shape ever differs between frames. Its 20 by 20 bounds are 400 of
  // 518400 pixels, so when a change to it draws the whole frame, the size of the change cannot be
  // the cause.
  auto items = [&](uint64_t bShape) {
    std::vector<KeptFrame::Item> list(2);
    list[0].graphic = &a, list[0].shape = 1, list[0].bounds = {0, 0, kW, kH};
    list[1].graphic = &b, list[1].shape = bShape, list[1].bounds = {10, 10, 30, 30};  // well under 1 %
    return list;
  };
  struct Step {
    const char* what;
    uint64_t bShape;
    bool intoKept, whole;
  };
  // The rows depend on their order. The first change after a still frame goes into the texture,
  // the next ones go to the screen and leave the texture out of date. That is why the first
  // unchanged frame after them is still drawn whole, into the texture, and only the second can be
  // shown from it.
  const Step steps[] = {
      {"the first frame, into the texture", 1, true, true},
      {"nothing changed: shown from the texture", 1, true, false},
      {"a small change: all of it, into the texture", 2, true, true},
      {"another: straight onto the screen", 3, false, true},
      {"and another", 4, false, true},
      {"nothing changed: all of it into the texture", 4, true, true},
      {"nothing again: shown from the texture", 4, true, false},
  };
  // One object lives through all the steps, since each plan rests on what the frames before it
  // left behind.
  KeptFrame kept(KeptFrame::Keep::InTexture);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    std::vector<KeptFrame::Item> list = items(s.bShape);
    // Everything but the item list is the same on each call, so a different plan can only come
    // from the items and the frames before.
    KeptFrame::Plan plan = kept.Begin(r, false, kW, kH, 7, KeptFrame::WholeShare(false), list);
    EXPECT_EQ(kept.IntoKept(), s.intoKept);
    EXPECT_EQ(plan.whole, s.whole);
    // The rectangles are looked at only when the plan is not whole. Here that means an unchanged
    // frame, so the list has to exist and be empty.
    if (!plan.whole) {
      ASSERT_NE(plan.rects, nullptr);
      EXPECT_TRUE(plan.rects->empty());
    }
    kept.Present(r);
  }
  // SDL destroys a renderer's textures along with it, so the kept texture is let go first. The
  // surface goes last because the software renderer draws into it.
  kept.Release();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(screen);
}

// There any change draws the whole frame, so the frames right after one go without
// comparing their items; a screen that stopped changing is kept again after them.
TEST(KeptFrameGpuTest, FramesAfterAChangeGoWithoutAPlan) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  const int a = 0;
  // Captured by reference in `frame`, so raising it makes the next planned frame differ from the
  // one before.
  uint64_t shape = 1;
  auto frame = [&] {
    std::vector<KeptFrame::Item> list(1);
    list[0].graphic = &a, list[0].shape = shape, list[0].bounds = {10, 10, 30, 30};
    return list;
  };
  // The same sequence runs under both sets of rules with a fresh KeptFrame each time. Software
  // rules redraw only what changed, so comparing items pays off there and no frame may skip it.
  for (bool software : {false, true}) {
    SCOPED_TRACE(software ? "software" : "gpu");
    KeptFrame kept(KeptFrame::Keep::InTexture);
    auto begin = [&] {
      std::vector<KeptFrame::Item> list = frame();
      return kept.Begin(r, software, kW, kH, 7, KeptFrame::WholeShare(software), list);
    };
    // The frames without a plan after one that changed: straight onto the screen.
    auto unplanned = [&] {
      int n = 0;
      // The bound lets the count go one past the limit: if SkipsPlan never turned false, the loop
      // would end with kUnplannedFrames + 1 and the comparison would fail instead of the test
      // hanging.
      while (n <= KeptFrame::kUnplannedFrames && kept.SkipsPlan(r, software)) {
        EXPECT_FALSE(kept.IntoKept());
        kept.Present(r);
        ++n;
      }
      return n;
    };
    const int after = software ? 0 : KeptFrame::kUnplannedFrames;
    EXPECT_FALSE(kept.SkipsPlan(r, software)) << "nothing to go by yet";
    // The very first frame has to count as a change as well, so both passes expect the same number
    // of unplanned frames.
    for (const char* what : {"the first frame", "a change"}) {
      SCOPED_TRACE(what);
      ++shape;
      begin();
      kept.Present(r);
      EXPECT_EQ(unplanned(), after);
      // Planned again and unchanged: kept, drawn whole into the texture first on a GPU
      // (the frames before went to the screen), then shown from it.
      KeptFrame::Plan plan = begin();
      kept.Present(r);
      EXPECT_TRUE(kept.IntoKept());
      // With software rules the frames before were kept, so an unchanged one leaves nothing to
      // draw. With GPU rules the texture missed the unplanned frames and has to be filled again.
      EXPECT_EQ(plan.whole, !software);
      EXPECT_FALSE(kept.SkipsPlan(r, software)) << "nothing changed";
      plan = begin();
      kept.Present(r);
      EXPECT_TRUE(kept.IntoKept());
      EXPECT_FALSE(plan.whole);
    }
    kept.Release();
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(screen);
}

// Kept on the software renderer's screen itself, or in a texture as on a GPU.
class KeptFrameTest : public ::testing::TestWithParam<KeptFrame::Keep> {
 protected:
  // The harness is made in the initialiser list, so it exists before the body makes the canvas. It
  // is also declared first among the members and so destroyed last.
  KeptFrameTest() : h_(test::Harness::Options{.installGame = false}) {
    canvas_ = test::MakeCanvas();
    Renderer::SetClearColor(0.2f, 0.3f, 0.4f);
  }
  // The clear colour outlives the fixture, and one test changes it halfway; without this the next
  // test in the same process would start with that colour.
  ~KeptFrameTest() override { Renderer::SetClearColor(0x2B / 255.f, 0x2D / 255.f, 0x42 / 255.f); }

  std::shared_ptr<Texture> Svg(const std::string& name, const std::string& body, int w, int h) {
    std::string path = dir_.Path() + "/" + name + ".svg";
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // it is read below. A name used twice in one test would write over the first picture's file.
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "'>" << body
                        << "</svg>";
    return Texture::FromFile(path);
  }
  // A null parent means the canvas itself; Picture follows the same rule.
  Node* Box(const char* name, Node* parent, Vec2 pos, Vec2 size) {
    Node* n = Node::Create(name, parent ? parent : canvas_);
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta(size);
    return n;
  }
  Image* Picture(const char* name, Node* parent, Vec2 pos, Vec2 size, std::shared_ptr<Texture> t) {
    return test::AddPicture(parent ? parent : canvas_, std::move(t), pos, size, name);
  }

  // Runs `steps`, drawing after each both ways and comparing; `check` sees each kept frame.
  void Play(const std::vector<std::pair<const char*, std::function<void()>>>& steps,
            const std::function<void(const char*, const Renderer::FrameStats&)>& check = {}, bool ownLoops = false) {
    test::FramePair pair(kW, kH, GetParam(), ownLoops);
    for (const auto& [what, step] : steps) {
      SCOPED_TRACE(what);
      // The harness runs a frame between the change and the drawing, so both ways of drawing see
      // the scene in the same settled state.
      step();
      h_.Frames(1);
      Renderer::FrameStats stats = pair.Draw();
      // Stops at the first difference, since later frames build on the wrong pixels. The assertion
      // leaves Play only, not the test that called it.
      ASSERT_EQ(pair.Difference(), "");
      if (check) check(what, stats);
    }
  }

  test::Harness h_;
  test::TempDir dir_;
  Node* canvas_;
};

TEST_P(KeptFrameTest, EveryFrameIsTheWholeFramesPixels) {
  const bool inTexture = GetParam() == KeptFrame::Keep::InTexture;
  auto skyPicture = Svg("sky",
                        "<defs><linearGradient id='g' x2='0' y2='1'><stop offset='0' stop-color='#8ed1fc'/>"
                        "<stop offset='1' stop-color='#fff3c4'/></linearGradient></defs>"
                        "<rect width='1080' height='1920' fill='url(#g)'/>",
                        1080, 1920);
  // See-through on purpose: the two balls overlap, and drawing them in the wrong order or twice
  // over changes the blended pixels.
  auto ball = Svg("ball", "<circle cx='50' cy='50' r='46' fill='#ff6b6b' fill-opacity='0.8'/>", 100, 100);
  auto card = Svg("card", "<rect width='200' height='120' rx='30' fill='#ffffff'/>", 200, 120);
  auto box = Svg(
      "box", "<rect width='64' height='64' fill='#3a86ff'/><rect x='8' y='8' width='48' height='48' fill='#ffbe0b'/>",
      64, 64);
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  // A row of 16 four-byte pixels has no padding, so y * 16 + x finds the pixel. On a little-endian
  // machine the top byte is alpha, so opaque and half see-through pixels alternate.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      static_cast<uint32_t*>(pixels->pixels)[y * 16 + x] = (x + y) % 2 ? 0xFF20C040u : 0x80FF4020u;
  auto checker = Texture::FromSurface(pixels, "checker");

  Image* sky = Picture("sky", nullptr, {0, 0}, {1080, 1920}, skyPicture);
  Image* ball1 = Picture("ball1", nullptr, {-200, 300}, {180, 180}, ball);
  Image* ball2 = Picture("ball2", nullptr, {-120, 340}, {180, 180}, ball);
  ball2->SetColor(Color(0.4f, 1, 0.6f, 1));
  Node* group = Box("group", nullptr, {200, -300}, {400, 400});
  CanvasGroup* fade = group->AddComponent<CanvasGroup>();
  Picture("card", group, {0, 0}, {360, 220}, card);
  Image* tinted = Picture("tinted", group, {0, -100}, {120, 120}, box);
  tinted->SetColor(Color(1, 0.5f, 0.5f, 1));
  Image* turned = Picture("turned", nullptr, {-250, -500}, {200, 200}, box);
  Node* mask = Box("mask", nullptr, {250, 500}, {300, 200});
  mask->AddComponent<RectMask2D>();
  // At 240 high in a mask of 200 it is always cut, so both moving the picture and resizing the
  // mask change what shows.
  Image* masked = Picture("masked", mask, {100, 0}, {240, 240}, ball);
  RawImage* raw = Box("raw", nullptr, {-300, -100}, {160, 160})->AddComponent<RawImage>();
  raw->SetTexture(checker);
  Image* radial = Picture("radial", nullptr, {300, -700}, {200, 200}, ball);
  radial->type = Image::Type::Filled;
  radial->fillMethod = Image::FillMethod::Radial360;
  radial->SetFillAmount(0.6f);
  Image* shade = Box("shade", nullptr, {0, 0}, {300, 100})->AddComponent<Image>();
  shade->SetColor(Color(0, 0, 0, 0.3f));
  Text* label = Box("label", nullptr, {0, 800}, {1000, 160})->AddComponent<Text>();
  label->SetText("分数 120");
  label->SetFontSize(90);
  label->alignment = TextAnchor::MiddleCenter;
  label->SetColor(Color::White());
  Node* late = nullptr;

  Play(
      {
          {"the first frame", [] {}},
          {"nothing changed", [] {}},
          {"a picture moves a little",
           [&] {
             ball1->GetNode()->SetAnchoredPosition({-190, 310});
           }},
          {"a group fades", [&] { fade->alpha = 0.5f; }},
          {"a group fades out", [&] { fade->alpha = 0; }},
          {"and back", [&] { fade->alpha = 1; }},
          {"a colour changes", [&] { tinted->SetColor(Color(0.5f, 1, 0.5f, 1)); }},
          {"a picture appears",
           [&] {
             late = Picture("late", nullptr, {100, 100}, {150, 150}, ball)->GetNode();
           }},
          {"it goes", [&] { late->SetActive(false); }},
          {"two overlapping change order", [&] { ball1->GetNode()->SetAsLastSibling(); }},
          {"a text changes", [&] { label->SetText("分数 135 满分"); }},
          {"a picture's pixels change",
           [&] {
             // Written straight into the surface behind the texture, with no node changed.
             // MarkDirty names the one pixel touched; 5 + 5 is even, so it goes from half
             // see-through to opaque white.
             static_cast<uint32_t*>(pixels->pixels)[5 * 16 + 5] = 0xFFFFFFFFu;
             checker->MarkDirty(5, 5, 1, 1);
           }},
          {"a clip moves",
           [&] {
             mask->SetSizeDelta({260, 180});
           }},
          {"a clipped picture moves",
           [&] {
             masked->GetNode()->SetAnchoredPosition({140, 30});
           }},
          {"a picture turns",
           [&] {
             turned->GetNode()->SetLocalEulerAngles({0, 0, 30});
           }},
          {"it turns on",
           [&] {
             turned->GetNode()->SetLocalEulerAngles({0, 0, 47});
           }},
          {"a fill grows", [&] { radial->SetFillAmount(0.85f); }},
          {"a see-through shade moves",
           [&] {
             shade->GetNode()->SetAnchoredPosition({20, -40});
           }},
          {"everything moves",
           [&] {
             // The sky is exactly as tall as the screen, so 12 units uncover a strip of background
             // 6 pixels high.
             sky->GetNode()->SetAnchoredPosition({0, 12});
           }},
          {"everything moves again",
           [&] {
             sky->GetNode()->SetAnchoredPosition({0, 0});
           }},
          {"a little after a lot",
           [&] {
             ball2->GetNode()->SetAnchoredPosition({-110, 330});
           }},
          {"a little more",
           [&] {
             ball2->GetNode()->SetAnchoredPosition({-105, 335});
           }},
          {"nothing again", [] {}},
          {"the background colour changes", [] { Renderer::SetClearColor(0.5f, 0.1f, 0.1f); }},
          {"far apart at once",
           [&] {
             // The centres lie 550 by 1020 units apart, so one rectangle around them would take
             // over 0.27 of the 1080 by 1920 canvas. Staying under 0.2 needs separate rectangles.
             ball2->GetNode()->SetAnchoredPosition({-100, 320});
             radial->SetFillAmount(0.5f);
             turned->GetNode()->SetLocalEulerAngles({0, 0, 50});
           }},
      },
      [&](const char* what, const Renderer::FrameStats& s) {
        // Made a string because == on two char pointers would compare addresses.
        std::string w = what;
        if (w == "nothing changed" || w == "nothing again") {
          EXPECT_TRUE(s.kept);
          EXPECT_EQ(s.drawn, 0u);
          EXPECT_EQ(s.damaged, 0);
        }
        // Holds in the texture too: drawn by software rules it is redrawn in part, unlike in the
        // GPU tests above.
        if (w == "a picture moves a little" || w == "a text changes" || w == "two overlapping change order" ||
            w == "a little more" || w == "far apart at once") {
          EXPECT_TRUE(s.kept);
          EXPECT_LT(s.damaged, 0.2);
          EXPECT_LT(s.drawn, s.graphics);
        }
        if (w == "everything moves again") {
          EXPECT_EQ(s.kept, !inTexture);  // straight onto the screen
          EXPECT_EQ(s.damaged, 1);
        }
        if (w == "a little after a lot") {
          EXPECT_TRUE(s.kept);
          // Into the texture all of it again; the screen kept the last frame.
          if (inTexture) {
            // The sky moved in two frames running and the second went past the texture, which is
            // now out of date. The background colour change is a single whole frame, so the step
            // after that one can be partial again.
            EXPECT_EQ(s.damaged, 1);
          } else {
            EXPECT_LT(s.damaged, 0.2);
          }
        }
      });
}

// A wide map under a PixelSnap root dragged about under a bar that stays: on the screen the
// kept pixels move along and only what came into view, the bar and what changed besides
// are drawn; every frame is the whole frame's all the same.
TEST_P(KeptFrameTest, AMapDraggedMovesItsPixelsAndStaysTheWholeFrame) {
  const bool onScreen = GetParam() == KeptFrame::Keep::Auto;
  // Opaque but for its bottom rows, which the background shows through.
  auto ground = Svg("ground",
                    "<defs><linearGradient id='g' x2='1' y2='0.3'><stop offset='0' stop-color='#8ed1fc'/>"
                    "<stop offset='0.5' stop-color='#b5e48c'/><stop offset='1' stop-color='#fff3c4'/>"
                    "</linearGradient></defs><rect width='2400' height='1917' fill='url(#g)'/>"
                    "<rect y='1917' width='2400' height='3' fill='#5a5a5a' fill-opacity='0.5'/>"
                    "<path d='M0 900 C600 700 1200 1300 2400 1000' stroke='#6d6875' stroke-width='60' fill='none'/>",
                    2400, 1920);
  auto ball = Svg("ball", "<circle cx='50' cy='50' r='46' fill='#ff6b6b' fill-opacity='0.8'/>", 100, 100);
  auto box = Svg(
      "box", "<rect width='64' height='64' fill='#3a86ff'/><rect x='8' y='8' width='48' height='48' fill='#ffbe0b'/>",
      64, 64);
  auto bar = Svg("bar", "<rect width='1000' height='160' rx='60' fill='#ffffff' fill-opacity='0.85'/>", 1000, 160);

  // The map reaches 660 units past each side of the screen. The drags add up to 626.9 to the right
  // at most, so its side edges stay out of view until it is turned.
  Image* map = Picture("map", nullptr, {0, 0}, {2400, 1920}, ground);
  Node* root = map->GetNode();
  root->AddComponent<PixelSnap>();
  Picture("pin", root, {-300, 200}, {160, 160}, ball);
  Image* tinted = Picture("tinted", root, {250, -150}, {120, 120}, box);
  tinted->SetColor(Color(1, 0.5f, 0.5f, 1));
  Picture("turned", root, {600, 350}, {140, 140}, box)->GetNode()->SetLocalEulerAngles({0, 0, 33});
  Image* shade = Box("shade", root, {-700, -300}, {260, 90})->AddComponent<Image>();
  shade->SetColor(Color(0, 0, 0, 0.3f));
  Image* radial = Picture("radial", root, {900, -500}, {200, 200}, ball);
  radial->type = Image::Type::Filled;
  radial->fillMethod = Image::FillMethod::Radial360;
  radial->SetFillAmount(0.7f);
  Text* name = Box("name", root, {-300, 60}, {400, 90})->AddComponent<Text>();
  name->SetText("水果店");
  name->SetFontSize(60);
  name->alignment = TextAnchor::MiddleCenter;
  name->SetColor(Color(0.2f, 0.2f, 0.3f, 1));
  Picture("bar", nullptr, {0, 820}, {1000, 160}, bar);
  Text* gold = Box("gold", nullptr, {0, 820}, {600, 120})->AddComponent<Text>();
  gold->SetText("金币 120");
  gold->SetFontSize(70);
  gold->alignment = TextAnchor::MiddleCenter;
  gold->SetColor(Color(0.9f, 0.5f, 0.1f, 1));
  // A still post narrower than a move: the pixels on either side of it are moved apart, and
  // those moved to its right come from where the ones to its left went.
  Box("post", nullptr, {100, 0}, {6, 1200})->AddComponent<Image>()->SetColor(Color(0.3f, 0.1f, 0.4f, 1));

  // Canvas units are half pixels here: odd moves put the map between pixels.
  auto drag = [&](float dx, float dy) {
    // Each drag starts from the current position, so they add up: after -13 and -40.6 the map
    // stands at -53.6.
    Vec2 at = root->AnchoredPosition();
    root->SetAnchoredPosition({at.x + dx, at.y + dy});
  };
  // Names the steps that must move pixels; all others must not. "not a whole pixel" goes from
  // -36.7 to -36.55 pixels, both nearest to -37, and a drag of 1080 units is the full 540 pixels,
  // leaving nothing on screen to reuse.
  const std::vector<std::string> moves = {
      "left",        "on left", "right a little",      "a pin changes",      "the bar too",
      "up and left", "down",    "right past the post", "left past the post", "far right"};
  Play(
      {
          {"the first frame", [] {}},
          {"left", [&] { drag(-13, 0); }},
          {"on left", [&] { drag(-40.6f, 0); }},
          {"right a little", [&] { drag(3, 0); }},
          {"a pin changes", [&] { drag(-9, 0), tinted->SetColor(Color(0.5f, 1, 0.5f, 1)); }},
          {"the bar too", [&] { drag(7.2f, 0), gold->SetText("金币 135"); }},
          {"up and left", [&] { drag(-21, 17); }},
          {"down", [&] { drag(0, -6); }},
          {"right past the post", [&] { drag(100, 0); }},
          {"left past the post", [&] { drag(-100, 0); }},
          {"not a whole pixel", [&] { drag(0.3f, 0); }},
          {"far right", [&] { drag(700, 0); }},
          {"the map turns",
           [&] {
             root->SetLocalEulerAngles({0, 0, 2});
           }},
          // Cut at the screen's edge, a turned map is drawn again rather than moved.
          {"and dragged turned", [&] { drag(-30, 0); }},
          {"straight again",
           [&] {
             root->SetLocalEulerAngles({0, 0, 0});
           }},
          {"dragged by the whole screen", [&] { drag(-1080, 0); }},
          {"nothing", [] {}},
      },
      [&](const char* what, const Renderer::FrameStats& s) {
        const bool move = std::find(moves.begin(), moves.end(), what) != moves.end();
        EXPECT_EQ(s.moved, onScreen && move);
        // 700 units are 350 of 540 pixels, so about 0.65 of the screen is new and the limit below
        // cannot hold for it.
        if (onScreen && move && std::string(what) != "far right") {
          EXPECT_LT(s.damaged, 0.5);
        }
        // Asked only on the screen: in the texture the whole frames just before went past it, so
        // the first unchanged one is drawn in full.
        if (onScreen && std::string(what) == "nothing") {
          EXPECT_EQ(s.drawn, 0u);
        }
      },
      onScreen);
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptFrameTest, ::testing::Values(KeptFrame::Keep::Auto, KeptFrame::Keep::InTexture),
                         [](const auto& p) {
                           // The suffix becomes part of the test's name, where gtest takes only
                           // letters, digits and underscores and needs each one to be different.
                           return std::string(p.param == KeptFrame::Keep::Auto ? "OnTheScreen" : "InATexture");
                         });

}  // namespace
}  // namespace vz
