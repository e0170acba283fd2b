// Drawing: a canvas with a picture and a Chinese label with a colour tag, drawn off-screen
// and checked at the pixels where things must be.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Widgets.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

using test::At;
using test::Pixel;

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : h_(test::Harness::Options{.installGame = false}) {
    canvas_ = Node::Create("Canvas");
    canvas_->AddComponent<CanvasScaler>();
    canvas_->AddComponent<Canvas>();
    Renderer::SetClearColor(0, 0, 0);
  }
  Node* Box(const char* name, Vec2 pos, Vec2 size) {
    Node* n = Node::Create(name, canvas_);
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta(size);
    return n;
  }
  SDL_Surface* Shoot() {
    h_.Frames(1);
    std::string path = dir_.Path() + "/shot.png";
    std::string error;
    EXPECT_TRUE(Renderer::SaveScreenshot(path, h_.App().ScreenSize(), &error)) << error;
    // VZ_SHOT_DIR keeps the picture for a look by eye.
    if (const char* keep = std::getenv("VZ_SHOT_DIR"))
      std::filesystem::copy_file(path, std::string(keep) + "/render.png",
                                 std::filesystem::copy_options::overwrite_existing);
    SDL_Surface* s = IMG_Load(path.c_str());
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
  }
  test::Harness h_;
  test::TempDir dir_;
  Node* canvas_;
};

TEST_F(RenderTest, PictureAndColouredChineseLabelLandWhereTheyMust) {
  std::string svg = dir_.Path() + "/red.svg";
  std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                        "<rect width='100' height='100' fill='#ff0000'/></svg>";
  // A 400 x 400 red square at the canvas centre: screen pixels 170..370 of 540.
  Image* img = Box("pic", {0, 0}, {400, 400})->AddComponent<Image>();
  Sprite sp;
  sp.texture = Texture::FromFile(svg);
  ASSERT_NE(sp.texture, nullptr);
  img->SetSprite(sp);
  // A label near the top: "<color=#00ff00>绿色</color>文字".
  Node* label = Box("label", {0, 700}, {1000, 200});
  Text* t = label->AddComponent<Text>();
  t->SetText("<color=#00ff00>绿色</color>文字");
  t->SetFontSize(160);
  t->alignment = TextAnchor::MiddleCenter;
  t->SetColor(Color::White());

  SDL_Surface* s = Shoot();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540);
  Pixel centre = At(s, 270, 480);
  EXPECT_GT(centre.r, 240);
  EXPECT_LT(centre.g, 20);
  Pixel outside = At(s, 100, 480);
  EXPECT_LT(outside.r, 20);

  // The label's row (canvas y 700 above centre: screen row 480 - 350 = 130): green on the
  // left half, white on the right, nothing else.
  int green = 0, white = 0, other = 0;
  for (int y = 90; y < 170; ++y)
    for (int x = 0; x < 540; ++x) {
      Pixel p = At(s, x, y);
      if (p.g > 200 && p.r < 60 && p.b < 60) {
        ++green;
        EXPECT_LT(x, 280) << "green belongs to the first two characters";
      } else if (p.r > 200 && p.g > 200 && p.b > 200) {
        ++white;
        EXPECT_GT(x, 260) << "white belongs to the last two characters";
      } else if (p.r + p.g + p.b > 120 && !(p.g > p.r)) {
        ++other;
      }
    }
  EXPECT_GT(green, 300);
  EXPECT_GT(white, 300);
  SDL_FreeSurface(s);
}

TEST_F(RenderTest, LabelMeshHasOneQuadPerCharacterIncludingTagsAndLineFeeds) {
  Text* t = Box("label", {0, 0}, {800, 400})->AddComponent<Text>();
  t->SetText("<b>ab</b>\n中文");
  h_.Frames(1);
  const VertexHelper& mesh = t->Mesh();
  EXPECT_EQ(mesh.currentVertCount(), 4 * t->Utf16Length());
  EXPECT_EQ(t->Utf16Length(), 3 + 2 + 4 + 1 + 2);
  EXPECT_EQ(t->PlainText(), "ab\n中文");
}

// A quad goes after whatever the mesh holds: its corners in order, its two triangles
// (0 1 2, 2 3 0) indexing them where they landed.
TEST(VertexHelperTest, AQuadIndexesItsOwnCornersAfterWhatIsThere) {
  struct Case {
    int vertsBefore;
  };
  for (const Case& t : {Case{0}, Case{1}, Case{4}, Case{7}}) {
    VertexHelper vh;
    for (int i = 0; i < t.vertsBefore; ++i) vh.AddVert(UIVertex{{-1, -1, 0}, Color::White(), {0, 0}});
    vh.AddTriangle(0, 0, 0);
    UIVertex q[4];
    for (int c = 0; c < 4; ++c) q[c] = UIVertex{{float(c), float(10 + c), 0}, Color{0.5f, 0, 0, 1}, {float(c), 0}};
    vh.AddQuad(q);
    ASSERT_EQ(vh.currentVertCount(), t.vertsBefore + 4);
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(vh.Vertices()[t.vertsBefore + c].position, q[c].position) << t.vertsBefore << " corner " << c;
      EXPECT_EQ(vh.Vertices()[t.vertsBefore + c].uv, q[c].uv) << t.vertsBefore << " corner " << c;
    }
    const int s = t.vertsBefore;
    EXPECT_EQ(vh.Indices(), (std::vector<int>{0, 0, 0, s, s + 1, s + 2, s + 2, s + 3, s})) << t.vertsBefore;
  }
}

// A text is laid out once and reused until its text, size, width or font changes.
TEST_F(RenderTest, TextLayoutIsMadeOnceUntilSomethingItDependsOnChanges) {
  Node* box = Box("label", {0, 0}, {300, 100});
  Text* t = box->AddComponent<Text>();
  t->SetText("一二三四五六七八九十");
  auto made = [] { return Text::LayoutsMade(); };
  uint64_t start = made();
  t->preferredWidth();   // unwrapped
  t->preferredHeight();  // wrapped at the width
  EXPECT_EQ(made() - start, 2u);
  h_.Frames(3);  // drawn three times
  t->preferredWidth();
  t->preferredHeight();
  EXPECT_EQ(made() - start, 2u) << "drawing and asking again reuse the layouts";

  struct Change {
    const char* what;
    std::function<void()> apply;
    uint64_t layouts;  // made again by both queries
  } changes[] = {
      {"text", [&] { t->SetText("一二三"); }, 2},
      {"font size", [&] { t->SetFontSize(60); }, 2},
      {"width",
       [&] {
         box->SetSizeDelta({200, 100});
       },
       1},
      {"font set", [] { Font::ResetAll(); }, 2},
      {"nothing", [] {}, 0},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    uint64_t before = made();
    c.apply();
    t->preferredWidth();
    t->preferredHeight();
    EXPECT_EQ(made() - before, c.layouts);
  }
}

TEST_F(RenderTest, ALabelDrawnBeforeOneThatGrowsTheGlyphAtlasKeepsItsLook) {
  Text* first = Box("first", {0, 700}, {500, 160})->AddComponent<Text>();
  first->SetFontSize(100);
  first->SetText("开始游戏");
  SDL_Surface* before = Shoot();
  ASSERT_EQ(Font::Atlas()->Size().x, 512);
  int ink = 0;
  for (int y = 95; y < 175; ++y)
    for (int x = 150; x < 390; ++x) ink += At(before, x, y).r > 128;
  ASSERT_GT(ink, 500) << "the label is where the test looks";
  // Drawn after it in the same frame: big glyphs enough to make the atlas grow.
  Text* later = Box("later", {0, -300}, {1000, 1000})->AddComponent<Text>();
  later->SetFontSize(300);
  later->SetText("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯");
  SDL_Surface* after = Shoot();
  EXPECT_GT(Font::Atlas()->Size().x, 512);
  // The first label's pixels (screen 540 x 960: canvas y 700 is about 135 from the top).
  int differing = 0;
  for (int y = 95; y < 175; ++y)
    for (int x = 150; x < 390; ++x) {
      Pixel a = At(before, x, y), b = At(after, x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(differing, 0);
  SDL_FreeSurface(before);
  SDL_FreeSurface(after);
}

TEST_F(RenderTest, PreferredSizeGrowsWithTextAndWrapsAtTheWidth) {
  Text* t = Box("label", {0, 0}, {300, 100})->AddComponent<Text>();
  t->SetFontSize(40);
  t->SetText("一二三");
  float w3 = t->preferredWidth();
  float h1 = t->preferredHeight();
  t->SetText("一二三四五六七八九十一二三四五六");
  EXPECT_GT(t->preferredWidth(), w3 * 4);
  EXPECT_GT(t->preferredHeight(), h1 * 1.5f) << "wraps at 300 units";
  EXPECT_GT(w3, 100);
}

TEST_F(RenderTest, ClosingPunctuationNeverStartsALine) {
  Text* t = Box("label", {0, 0}, {100, 100})->AddComponent<Text>();
  t->SetFontSize(40);
  t->SetText("一");
  float w1 = t->preferredWidth();
  // Room for three characters: the full stop would open the second line alone.
  t->GetNode()->SetSizeDelta({3 * w1 + 2, 200});
  struct Case {
    const char* text;
    int movedDown;  // characters on the second line
  };
  for (Case c :
       {Case{"一二三。", 2}, Case{"一二三，四", 3}, Case{"一二三]", 2}, Case{"一二三四", 1}, Case{"一。", 0}}) {
    SCOPED_TRACE(c.text);
    t->SetText(c.text);
    h_.Frames(1);
    const auto& v = t->Mesh().Vertices();
    int n = t->Utf16Length();
    ASSERT_EQ(static_cast<int>(v.size()), 4 * n);
    float firstTop = v[0].position.y;
    int below = 0;
    for (int q = 0; q < n; ++q)
      if (v[4 * q].position.y < firstTop - 10) ++below;
    EXPECT_EQ(below, c.movedDown);
  }
}

// Where a wrapped text breaks, read back from its mesh: each character's quad hangs from
// its line's top, at most 0.8 of a line below it (glyphs sit on the baseline).
TEST_F(RenderTest, WrappedTextBreaksAtSpacesAroundCjkInsideOneLongWordAndAtLineFeeds) {
  Node* box = Box("label", {0, 0}, {100, 400});
  Text* t = box->AddComponent<Text>();
  t->SetFontSize(40);
  auto width = [&](const char* s) {
    t->SetText(s);
    return t->preferredWidth();
  };
  t->SetText("a");
  float lineH = t->preferredHeight();
  auto lines = [&](const std::string& text) {
    t->SetText(text);
    h_.Frames(1);
    std::vector<std::string> chars;  // one UTF-16 unit each: these texts are all in the BMP
    for (size_t i = 0; i < text.size();) {
      size_t n = (text[i] & 0x80) == 0 ? 1 : (text[i] & 0xE0) == 0xC0 ? 2 : 3;
      chars.push_back(text.substr(i, n));
      i += n;
    }
    const auto& v = t->Mesh().Vertices();
    EXPECT_EQ(v.size(), 4 * chars.size());
    Vec2 min, size;
    box->LocalRect(min, size);
    std::vector<std::string> out;
    for (size_t q = 0; q < chars.size() && 4 * q + 1 < v.size(); ++q) {
      size_t line = static_cast<size_t>(std::floor((min.y + size.y - v[4 * q + 1].position.y) / lineH + 0.1f));
      if (out.size() <= line) out.resize(line + 1);
      if (chars[q] != "\n") out[line] += chars[q];
    }
    return out;
  };
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string text;
    const char* room;  // the box is as wide as this text, plus a little
    Lines expected;
  } cases[] = {
      {"a Latin word that does not fit moves down whole", "ab cdef", "ab cd", {"ab ", "cdef"}},
      {"Latin words fill a line", "ab cd ef", "ab cd e", {"ab cd ", "ef"}},
      {"CJK breaks between any characters", "一二三四五", "一二三", {"一二三", "四五"}},
      {"a Latin word after CJK moves down whole", "一二abc", "一二ab", {"一二", "abc"}},
      {"CJK after a Latin word breaks at once", "abc一二", "abc一", {"abc一", "二"}},
      {"one long word breaks inside", "abcdabcd", "abcd", {"abcd", "abcd"}},
      {"a long word after a space moves down, then breaks inside", "x abcdabcd", "abcd", {"x ", "abcd", "abcd"}},
      {"a line feed breaks a short line", "ab\ncd", "ab cd ef", {"ab", "cd"}},
      {"a line feed starts the count again", "一二\n三四五六", "一二三", {"一二", "三四五", "六"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->SetSizeDelta({width(c.room) + 2, 400});
    EXPECT_EQ(lines(c.text), c.expected);
  }
  // Line feeds break even where nothing wraps.
  t->wrap = false;
  box->SetSizeDelta({width("a") + 2, 400});
  EXPECT_EQ(lines("abc d\ne"), (Lines{"abc d", "e"}));
}

TEST_F(RenderTest, TopMostTouchTargetIsTheLastDrawn) {
  Node* back = Box("back", {0, 0}, {600, 600});
  back->AddComponent<Image>();
  Node* front = Box("front", {0, 0}, {200, 200});
  front->AddComponent<Image>();
  h_.Frames(1);
  Vec2 centre = h_.App().ScreenSize() * 0.5f;
  EXPECT_EQ(EventSystem::RaycastTop(centre), front);
  front->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(EventSystem::RaycastTop(centre), back);
  EXPECT_EQ(EventSystem::RaycastTop({5, 5}), nullptr);
}

// Each shown top-level canvas is walked once, in sorting order; a canvas inside another
// draws with it, and one inside a hidden node or a disabled canvas does not draw.
TEST_F(RenderTest, ShownCanvasesAreWalkedOnceInSortingOrder) {
  auto canvas = [](const char* name, int order, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent);
    n->AddComponent<Canvas>()->sortingOrder = order;
    Node::Create(std::string(name) + "-pic", n)->AddComponent<Image>();
    return n;
  };
  Node::Create("main-pic", canvas_)->AddComponent<Image>();
  canvas("nested", -5, canvas_);
  canvas("top", 3);
  canvas("under", -1);
  canvas("hidden", -9)->SetActive(false);
  Node* off = canvas("off", -8);
  off->GetComponent<Canvas>()->SetEnabled(false);
  canvas("inside-off", -7, off);

  std::vector<std::string> walked;
  Renderer::Walk([&](const Renderer::Visit& v) { walked.push_back(v.graphic->GetNode()->Name()); });
  EXPECT_EQ(walked, (std::vector<std::string>{"under-pic", "main-pic", "nested-pic", "top-pic"}));
  std::vector<std::string> canvases;
  for (Canvas* c : Renderer::Canvases()) canvases.push_back(c->GetNode()->Name());
  EXPECT_EQ(canvases, (std::vector<std::string>{"under", "Canvas", "top"}));
}

// A picture under parents that move, turn, scale and anchor it lands where its node's
// world matrix puts it: the drawing walk works the matrices out on its way down, and a
// factor left out or multiplied in the wrong order moves the picture.
TEST_F(RenderTest, APictureUnderTurnedScaledAndAnchoredParentsLandsWhereItsWorldMatrixSays) {
  std::string svg = dir_.Path() + "/red.svg";
  std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                        "<rect width='100' height='100' fill='#ff0000'/></svg>";
  struct Level {
    Vec2 pos;
    float degrees;
    Vec2 scale;
    Vec2 anchorMin, anchorMax;
  };
  struct Case {
    const char* name;
    std::vector<Level> parents;
  };
  const Case cases[] = {
      {"moved", {{{200, -300}, 0, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}}}},
      {"turned then moved",
       {{{150, -100}, 30, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {{120, 0}, 0, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}}}},
      {"scaled, turned, anchored",
       {{{100, 50}, 90, {1.5f, 0.8f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {{-80, 120}, -75, {0.6f, 1.4f}, {0, 0}, {0.2f, 0.1f}},
        {{40, 30}, 20, {1.2f, 1.2f}, {1, 1}, {1, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* holder = Node::Create("holder", canvas_);
    holder->SetSizeDelta({600, 500});
    Node* parent = holder;
    for (const Level& l : c.parents) {
      Node* n = Node::Create("level", parent);
      n->Rect().anchorMin = l.anchorMin;
      n->Rect().anchorMax = l.anchorMax;
      n->SetSizeDelta({300, 200});
      n->SetAnchoredPosition(l.pos);
      n->SetLocalEulerAngles({0, 0, l.degrees});
      n->SetLocalScale({l.scale.x, l.scale.y, 1});
      parent = n;
    }
    Node* pic = Node::Create("pic", parent);
    pic->SetSizeDelta({240, 160});
    pic->SetAnchoredPosition({30, -20});
    Sprite sp;
    sp.texture = Texture::FromFile(svg);
    pic->AddComponent<Image>()->SetSprite(sp);

    SDL_Surface* s = Shoot();
    ASSERT_NE(s, nullptr);
    Canvas* canvas = canvas_->GetComponent<Canvas>();
    const Mat4 world = pic->LocalToWorld();
    auto red = [&](Vec2 local) {
      Vec2 at = canvas->WorldToScreen(world.MultiplyPoint({local.x, local.y, 0}).xy());
      int x = static_cast<int>(at.x), y = s->h - 1 - static_cast<int>(at.y);
      if (x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
      Pixel p = At(s, x, y);
      return p.r > 200 && p.g < 40 && p.b < 40;
    };
    // Inside near each corner and at the centre: red. Beyond each side: not.
    for (Vec2 in : {Vec2{0, 0}, Vec2{-100, -60}, Vec2{100, -60}, Vec2{100, 60}, Vec2{-100, 60}})
      EXPECT_TRUE(red(in)) << in.x << "," << in.y;
    for (Vec2 out : {Vec2{-150, 0}, Vec2{150, 0}, Vec2{0, -110}, Vec2{0, 110}})
      EXPECT_FALSE(red(out)) << out.x << "," << out.y;
    SDL_FreeSurface(s);
    Node::Destroy(holder);
    h_.Frames(1);
  }
}

TEST_F(RenderTest, TemplateWithPictureLabelAndButtonDrawsAndClicks) {
  RegisterEngineWidgets();
  std::string svg = dir_.Path() + "/blue.svg";
  std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'>"
                        "<rect width='50' height='50' fill='#0000ff'/></svg>";
  // The picture is addressed relative to the asset root; point it at the fixture.
  std::filesystem::create_directories(std::string(VZ_TEST_ASSET_DIR) + "/Images/test");
  std::filesystem::copy_file(svg, std::string(VZ_TEST_ASSET_DIR) + "/Images/test/blue.svg",
                             std::filesystem::copy_options::overwrite_existing);
  std::string error;
  auto prefab = Prefab::FromJson(R"({"name": "Panel", "rect": {"size": [1080, 1920]}, "children": [
      {"name": "Btn", "rect": {"pos": [0, -400], "size": [600, 300]},
       "components": [{"type": "Image", "sprite": "Images/test/blue.svg"}, {"type": "Button"}],
       "children": [{"name": "Label", "rect": {"fill": true},
         "components": [{"type": "Text", "text": "按<color=#ffff00>这里</color>", "fontSize": 120, "alignment": 4,
                         "color": "#ffffff", "raycastTarget": false}]}]}]})",
                                 "Test.prefab.json", &error);
  ASSERT_NE(prefab, nullptr) << error;
  Node* panel = prefab->Instantiate(canvas_);
  int clicks = 0;
  panel->Find("Btn")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  SDL_Surface* s = Shoot();
  ASSERT_NE(s, nullptr);
  // The button: canvas (540, 1360) is screen (270, 680); its corner area is plain blue.
  Pixel corner = At(s, 270 - 140, 680 - 65);
  EXPECT_LT(corner.r, 30);
  EXPECT_GT(corner.b, 200);
  int yellow = 0, white = 0;
  for (int y = 640; y < 720; ++y)
    for (int x = 130; x < 410; ++x) {
      Pixel p = At(s, x, y);
      if (p.r > 200 && p.g > 200 && p.b < 80) ++yellow;
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
    }
  EXPECT_GT(yellow, 200) << "the tagged part of the label";
  EXPECT_GT(white, 100);
  SDL_FreeSurface(s);
  ASSERT_TRUE(h_.Drive().Tap("Btn"));
  EXPECT_EQ(clicks, 1);
}

// A picture larger than a phone screen, as the map is, and the same picture turned: both
// cover the whole screen up to its last pixel row and column, at every phone size. Large
// textured triangles once crashed the software renderer here or drew stray texels.
TEST(RenderPhoneSizeTest, PicturesLargerThanTheScreenCoverItAtPhoneSizes) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1080, 1920}, Size{1080, 2340}, Size{720, 1280}, Size{1000, 1000}, Size{1170, 2532}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    test::Harness h(test::Harness::Options{.installGame = false, .width = size.w, .height = size.h});
    test::TempDir dir;
    Node* canvas = test::MakeCanvas();
    Renderer::SetClearColor(0, 0, 0);
    std::string halves = dir.Path() + "/halves.svg";
    std::ofstream(halves) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                             "<rect width='50' height='100' fill='#ff0000'/>"
                             "<rect x='50' width='50' height='100' fill='#0000ff'/></svg>";
    auto picture = [&](const std::string& svg, float degrees) {
      Node* n = Node::Create("pic", canvas);
      n->SetSizeDelta({3200, 3200});
      n->SetLocalEulerAngles({0, 0, degrees});
      Sprite sp;
      sp.texture = Texture::FromFile(svg);
      n->AddComponent<Image>()->SetSprite(sp);
      return n;
    };
    Node* flat = picture(halves, 0);
    h.Frames(1);
    std::string path = dir.Path() + "/shot.png";
    SDL_Surface* s = test::Shoot(h, path);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, size.w);
    const int right = size.w - 1, bottom = size.h - 1;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{0, bottom}}) EXPECT_GT(At(s, x, y).r, 240) << x << "," << y;
    for (auto [x, y] : {std::pair{right, 0}, std::pair{right, bottom}}) EXPECT_GT(At(s, x, y).b, 240) << x << "," << y;
    EXPECT_GT(At(s, size.w / 2 - 20, size.h / 2).r, 240) << "the halves meet at the centre";
    EXPECT_GT(At(s, size.w / 2 + 20, size.h / 2).b, 240);
    SDL_FreeSurface(s);

    // Turned a little, the corners keep their halves and every pixel still comes from
    // the picture: red, blue or their blend along the dividing line.
    flat->SetActive(false);
    picture(halves, 10);
    h.Frames(1);
    s = test::Shoot(h, path);
    ASSERT_NE(s, nullptr);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{0, bottom}}) EXPECT_GT(At(s, x, y).r, 240) << x << "," << y;
    for (auto [x, y] : {std::pair{right, 0}, std::pair{right, bottom}}) EXPECT_GT(At(s, x, y).b, 240) << x << "," << y;
    // Which half a pixel shows follows from the turn (canvas y up, counter-clockwise).
    // The software renderer may leave a pixel of the background along a shared edge;
    // it must never show the wrong half or a colour the picture does not have.
    const float c = std::cos(10 * 3.14159265f / 180), sn = std::sin(10 * 3.14159265f / 180);
    int wrong = 0, gaps = 0, samples = 0;
    for (int y = 0; y < size.h; y += 7)
      for (int x = 0; x < size.w; x += 7) {
        float localX = (x + 0.5f - size.w * 0.5f) * c + (size.h * 0.5f - y - 0.5f) * sn;
        if (std::fabs(localX) < 24) continue;  // the blended line between the halves
        ++samples;
        Pixel p = At(s, x, y);
        if (p.r + p.g + p.b < 30)
          ++gaps;
        else if (p.g > 40 || (localX < 0 ? p.r < 200 || p.b > 40 : p.b < 200 || p.r > 40))
          ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "pixels that are not the picture's";
    EXPECT_LT(gaps, samples / 200);
    SDL_FreeSurface(s);
  }
}

}  // namespace
}  // namespace vz
