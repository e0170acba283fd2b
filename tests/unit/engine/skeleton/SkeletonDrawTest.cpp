// Drawing skeletons: parts land where their bones put them, and the game's own skeletons
// load whole. With VZ_SHOT_DIR set, the game's skeletons are also shot at a few moments of
// each animation for a look by eye.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

using test::At;
using test::FreeShot;
using test::MakeCanvas;
using test::Pixel;
using test::Shoot;

void WriteSquare(const std::string& path, const char* colour) {
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                         "<rect width='100' height='100' fill='"
                      << colour << "'/></svg>";
}

TEST(SkeletonDraw, PartsLandWhereTheBonesPutThem) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.Path() + "/Images");
  std::filesystem::create_directories(dir.Path() + "/Spine");
  WriteSquare(dir.Path() + "/Images/red.svg", "#ff0000");
  WriteSquare(dir.Path() + "/Images/blue.svg", "#0000ff");
  // An arm 300 units long turned a quarter turn up: its blue hand sits 300 above the
  // shoulder; the red upper arm is drawn mirrored and half size, pivot at its left edge.
  std::ofstream(dir.Path() + "/Spine/arm.skel.json") << R"({
    "skeleton": {"name": "arm", "images": "Images/"},
    "bones": [{"name": "root"}, {"name": "shoulder", "parent": "root", "x": -200, "rotation": 90},
              {"name": "hand", "parent": "shoulder", "x": 300}],
    "slots": [{"name": "upper", "bone": "shoulder", "attachment": "a"},
              {"name": "hand", "bone": "hand", "attachment": "h"}],
    "attachments": {"upper": {"a": {"picture": "red.svg", "size": [200, 100], "pivot": [0, 50], "scaleX": -1}},
                    "hand": {"h": {"picture": "blue.svg"}}},
    "animations": {"wave": {"bones": {"shoulder": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]}}}}})";
  test::Harness h(test::Harness::Options{.installGame = false, .assetsDir = dir.Path()});
  Renderer::SetClearColor(0, 0, 0);
  Node* canvas = MakeCanvas();
  Node* n = Node::Create("arm", canvas);
  n->SetAnchoredPosition({0, 0});
  auto* g = n->AddComponent<SkeletonGraphic>();
  g->SetSkeletonDataAddress("Spine/arm.skel.json");
  ASSERT_NE(g->SkeletonDataAsset(), nullptr);
  g->Initialize(false);
  h.Frames(1);

  // Screen: 540 x 960 for the 1080 x 1920 canvas, so one pixel is two units.
  // Shoulder at canvas (-200, 0) -> screen (170, 480). The hand (100 x 100) at (-200, 300)
  // -> screen (170, 330). The upper arm runs from the shoulder down (mirrored: the turned
  // x axis points up, mirrored it points down) over 200 units: screen rows 480..580.
  SDL_Surface* s = Shoot(h, dir.Path() + "/arm.png");
  ASSERT_NE(s, nullptr);
  Pixel hand = At(s, 170, 330);
  EXPECT_GT(hand.b, 200);
  EXPECT_LT(hand.r, 30);
  Pixel upper = At(s, 170, 540);
  EXPECT_GT(upper.r, 200);
  EXPECT_LT(upper.b, 30);
  EXPECT_LT(At(s, 170, 420).r + At(s, 170, 420).b, 30) << "nothing between the shoulder and the hand";
  EXPECT_LT(At(s, 270, 480).r + At(s, 270, 480).b, 30) << "nothing where the unturned arm would be";
  FreeShot(s);

  // Half-way through "wave" the shoulder is back at 45 degrees: the hand at (-200 + 212, 212).
  g->AnimationState()->SetAnimation(0, "wave", false);
  h.Wait(0.5);
  s = Shoot(h, dir.Path() + "/arm2.png");
  ASSERT_NE(s, nullptr);
  Pixel moved = At(s, 270 + 6, 480 - 106);
  EXPECT_GT(moved.b, 200) << "the hand follows the turning shoulder";
  EXPECT_LT(At(s, 170, 330).b, 30);
  FreeShot(s);
}

// A slot's picture is drawn at the largest scale any slot showing it needs (in quarter
// octaves), so slots sharing a picture share one copy of it.
TEST(SkeletonDraw, SlotsSharingAPictureTakeTheLargestScaleOfThem) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.Path() + "/Images");
  std::filesystem::create_directories(dir.Path() + "/Spine");
  WriteSquare(dir.Path() + "/Images/red.svg", "#ff0000");
  WriteSquare(dir.Path() + "/Images/blue.svg", "#0000ff");
  std::ofstream(dir.Path() + "/Spine/scales.skel.json") << R"({
    "skeleton": {"name": "scales", "images": "Images/"},
    "bones": [{"name": "root"}, {"name": "small", "parent": "root"},
              {"name": "big", "parent": "root", "scaleX": 3, "scaleY": 0.5},
              {"name": "tiny", "parent": "root", "scaleX": 0.5, "scaleY": 0.4}],
    "slots": [{"name": "a", "bone": "small", "attachment": "r"}, {"name": "b", "bone": "big", "attachment": "r"},
              {"name": "c", "bone": "tiny", "attachment": "u"}, {"name": "d", "bone": "small"},
              {"name": "e", "bone": "tiny", "attachment": "r"}],
    "attachments": {"a": {"r": {"picture": "red.svg"}}, "b": {"r": {"picture": "red.svg"}},
                    "c": {"u": {"picture": "blue.svg"}}, "e": {"r": {"picture": "red.svg"}}},
    "animations": {"grow": {"bones": {"tiny": {"scale": [{"time": 0, "x": 0.5, "y": 0.4}, {"time": 1, "x": 10, "y": 10}]}}}}})";
  test::Harness h(test::Harness::Options{.installGame = false, .assetsDir = dir.Path()});
  Node* n = Node::Create("scales", MakeCanvas());
  auto* g = n->AddComponent<SkeletonGraphic>();
  g->SetSkeletonDataAddress("Spine/scales.skel.json");
  g->Initialize(false);
  h.Frames(1);
  Node* slots = n->GetChild(0);
  ASSERT_EQ(slots->ChildCount(), 5);
  auto scaleOf = [&](int slot) { return slots->GetChild(slot)->LocalScale().x; };
  const float big = std::exp2(6.0f / 4);  // 3 in quarter octaves
  struct Want {
    int slot;
    float scale;
  };
  for (Want w : {Want{0, big}, Want{1, big}, Want{2, 0.5f}, Want{3, 1.0f}, Want{4, big}}) {
    EXPECT_FLOAT_EQ(scaleOf(w.slot), w.scale) << "slot " << w.slot;
    EXPECT_EQ(slots->GetChild(w.slot)->LocalScale().y, scaleOf(w.slot)) << "slot " << w.slot;
  }
  // The tiny bone grows (its setup scale times ten: 5 x 4) past the big one: every red
  // slot follows it, the blue one too, up to the largest drawing scale there is (4).
  g->AnimationState()->SetAnimation(0, "grow", false);
  h.Wait(1.2);
  const float grown = 4;
  for (Want w : {Want{0, grown}, Want{1, grown}, Want{2, grown}, Want{3, 1.0f}, Want{4, grown}})
    EXPECT_FLOAT_EQ(scaleOf(w.slot), w.scale) << "slot " << w.slot << ", grown";
}

// A shape slot draws its triangles where the bone puts them, in its colour times the
// slot's, edges smoothed; it follows the slot's colour as it fades.
TEST(SkeletonDraw, AShapeSlotDrawsItsTrianglesInItsColour) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.Path() + "/Spine");
  // A triangle 400 x 400 units (picture pixels, y down): its corner at the pivot, its
  // right angle at the top-right; the bone moves it 200 units right.
  std::ofstream(dir.Path() + "/Spine/glow.skel.json") << R"({
    "bones": [{"name": "root"}, {"name": "glow", "parent": "root", "x": 200}],
    "slots": [{"name": "glow", "bone": "glow", "attachment": "g", "color": "#ffffffff"}],
    "attachments": {"glow": {"g": {"triangles": [[0, 400, 400, 0, 400, 400]], "color": "#00ff0080",
                                   "size": [400, 400], "pivot": [0, 400]}}},
    "animations": {"fade": {"slots": {"glow": {"color": [{"time": 0, "color": "#ffffffff"},
                                                        {"time": 1, "color": "#ffffff00"}]}}}}})";
  test::Harness h(test::Harness::Options{.installGame = false, .assetsDir = dir.Path()});
  Renderer::SetClearColor(0, 0, 0);
  Node* n = Node::Create("glow", MakeCanvas());
  n->SetAnchoredPosition({0, 0});
  auto* g = n->AddComponent<SkeletonGraphic>();
  g->SetSkeletonDataAddress("Spine/glow.skel.json");
  g->Initialize(false);
  h.Frames(1);
  // Canvas (200, 0) -> screen (370, 480); the triangle spans 200 pixels right and up,
  // its long edge the diagonal from (370, 480) to (570, 280), off the screen's right.
  SDL_Surface* s = Shoot(h, dir.Path() + "/glow.png");
  ASSERT_NE(s, nullptr);
  Pixel inside = At(s, 500, 450);
  EXPECT_NEAR(inside.g, 128, 2) << "half of the green";
  EXPECT_LT(inside.r + inside.b, 4);
  EXPECT_EQ(At(s, 420, 350).g, 0) << "above the long edge";
  EXPECT_EQ(At(s, 360, 450).g, 0) << "left of the bone";
  // Across the long edge (x - 370 = 480 - y): the pixel whose centre lies on it, (439.5,
  // 410.5), is half covered, smoothed rather than cut.
  EXPECT_NEAR(At(s, 439, 410).g, 64, 12);
  EXPECT_GT(At(s, 440, 410).g, 100);
  EXPECT_LT(At(s, 438, 410).g, 28);
  FreeShot(s);
  g->AnimationState()->SetAnimation(0, "fade", false);
  h.Wait(0.5);
  s = Shoot(h, dir.Path() + "/glow2.png");
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(At(s, 500, 450).g, 64, 3) << "the slot's colour fades it";
  FreeShot(s);
}

// A slot of pieces draws each piece of its picture on its own, turned and placed where its
// entry says about the bone, and nothing else of the picture; a drawn size other than the
// picture's scales the pieces, not where they go.
TEST(SkeletonDraw, APiecesSlotDrawsEachPieceWhereItGoes) {
  struct Case {
    const char* size;  // the attachment's "size" member, if any
    int k;             // drawn units per picture pixel
  };
  for (const Case& c : {Case{"", 1}, Case{R"("size": [200, 200],)", 2}}) {
    SCOPED_TRACE(c.k);
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path() + "/Images");
    std::filesystem::create_directories(dir.Path() + "/Spine");
    // A sheet of two pieces 40 x 20: red at its top-left, blue at its top-right.
    std::ofstream(dir.Path() + "/Images/sheet.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
           "<rect width='40' height='20' fill='#ff0000'/><rect x='60' width='40' height='20' fill='#0000ff'/></svg>";
    // Red a quarter turn round at (-200, 0) on the bone, blue upright at (200, 100).
    std::ofstream(dir.Path() + "/Spine/bits.skel.json") << R"({
      "skeleton": {"images": "Images/"},
      "bones": [{"name": "root"}],
      "slots": [{"name": "bits", "bone": "root", "attachment": "b"}],
      "attachments": {"bits": {"b": {"picture": "sheet.svg", )"
                                                        << c.size << R"(
                                     "pieces": [[-200, 0, 90, 0, 0, 40, 20], [200, 100, 0, 60, 0, 40, 20]]}}}})";
    test::Harness h(test::Harness::Options{.installGame = false, .assetsDir = dir.Path()});
    Renderer::SetClearColor(0, 0, 0);
    Node* n = Node::Create("bits", MakeCanvas());
    n->SetAnchoredPosition({0, 0});
    auto* g = n->AddComponent<SkeletonGraphic>();
    g->SetSkeletonDataAddress("Spine/bits.skel.json");
    ASSERT_NE(g->SkeletonDataAsset(), nullptr);
    g->Initialize(false);
    h.Frames(1);
    // Two units a pixel: canvas (x, y) -> screen (270 + x / 2, 480 - y / 2). Red turned
    // is 10k pixels wide and 20k tall about (170, 480); blue 20k wide, 10k tall about (370, 430).
    SDL_Surface* s = Shoot(h, dir.Path() + "/bits.png");
    ASSERT_NE(s, nullptr);
    const int k = c.k;
    EXPECT_GT(At(s, 170, 480).r, 200);
    EXPECT_GT(At(s, 170, 480 + 8 * k).r, 200) << "turned: tall";
    EXPECT_EQ(At(s, 170 + 7 * k, 480).r, 0) << "turned: narrow";
    EXPECT_EQ(At(s, 170, 480 + 12 * k).r, 0);
    EXPECT_GT(At(s, 370, 430).b, 200);
    EXPECT_GT(At(s, 370 + 8 * k, 430).b, 200) << "upright: wide";
    EXPECT_EQ(At(s, 370, 430 + 7 * k).b, 0) << "upright: low";
    EXPECT_LT(At(s, 370, 430).r, 30) << "blue's own piece, not red's";
    // The whole sheet would lie about the bone, (270, 480).
    for (int x = 240; x <= 300; x += 6)
      for (int y = 450; y <= 510; y += 6) EXPECT_EQ(At(s, x, y).r + At(s, x, y).b, 0) << x << "," << y;
    FreeShot(s);
  }
}

// ---------------------------------------------------------------- the game's skeletons
struct GameSkeleton {
  const char* address;
  std::vector<std::string> animations;
};

const std::vector<GameSkeleton>& GameSkeletons() {
  static const std::vector<GameSkeleton> all = {
      {"Spine/za_carriage.skel.json", {"map1lanidle", "map1lanbeida"}},
      {"Spine/zeriv01.skel.json", {"map1walk", "map1stop", "map1dead"}},
      {"Spine/zeriv02.skel.json", {"map1walk", "map1stop", "map1dead"}},
      {"Spine/zeriv03.skel.json", {"map1walk", "map1stop", "map1dead"}},
      {"Spine/result_success.skel.json", {"animation"}},
      {"Spine/result_fail.skel.json", {"animation"}},
  };
  return all;
}

TEST(SkeletonDraw, GameSkeletonsLoadWithTheirAnimationsAndPictures) {
  test::Harness h(test::Harness::Options{.installGame = false});
  for (const GameSkeleton& gs : GameSkeletons()) {
    SCOPED_TRACE(gs.address);
    auto data = SkeletonData::LoadCached(gs.address);
    ASSERT_NE(data, nullptr);
    for (const std::string& a : gs.animations) {
      const SkeletonAnimation* anim = data->FindAnimation(a);
      ASSERT_NE(anim, nullptr) << a;
      EXPECT_GT(anim->duration, 0.2f) << a;
    }
    EXPECT_EQ(data->Animations().size(), gs.animations.size());
    for (const SkeletonSlotData& slot : data->slots)
      for (const SkeletonAttachmentData& att : slot.attachments) {
        if (!att.triangles.empty()) continue;  // a shape: no file
        EXPECT_FALSE(Assets::FullPath(att.picture).empty() || !std::filesystem::exists(Assets::FullPath(att.picture)))
            << slot.name << ": " << att.picture;
      }
  }
}

// Poses worth a look: the carriage with everyone in it, each animation at a few moments.
// Every one must draw; with VZ_SHOT_DIR set the pictures are kept there for a look by eye.
TEST(SkeletonDraw, EveryAnimationDrawsAtSeveralMoments) {
  const char* keep = std::getenv("VZ_SHOT_DIR");
  test::TempDir scratch;
  std::string out = keep && *keep ? keep : scratch.Path();
  test::Harness h(test::Harness::Options{.installGame = false});
  Renderer::SetClearColor(0.9f, 0.9f, 0.9f);
  Node* canvas = MakeCanvas();
  auto picture = [&](const char* address, Vec2 pos, Vec2 size) {
    Node* n = Node::Create("pic", canvas);
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta(size);
    n->AddComponent<Image>()->SetSpriteAddress(address);
    return n;
  };
  auto skeleton = [&](const char* address, Vec2 pos) {
    Node* n = Node::Create(address, canvas);
    n->SetAnchoredPosition(pos);
    auto* g = n->AddComponent<SkeletonGraphic>();
    g->SetSkeletonDataAddress(address);
    g->Initialize(false);
    return g;
  };
  auto shoot = [&](const std::string& name) {
    std::string error;
    EXPECT_TRUE(Renderer::SaveScreenshot(out + "/" + name + ".png", h.App().ScreenSize(), &error)) << error;
  };

  // The carriage: Vazurur on the walking line (carriage x 560: 20 right of the centre,
  // 150 below it), a passenger on each side of him.
  Node* bg = picture("Images/level01/carriage_bg.svg", {0, 0}, {1080, 1920});
  SkeletonGraphic* za = skeleton("Spine/za_carriage.skel.json", {20, -150});
  std::vector<SkeletonGraphic*> pax;
  for (int i = 1; i <= 3; ++i)
    pax.push_back(skeleton(("Spine/zeriv0" + std::to_string(i) + ".skel.json").c_str(),
                           {static_cast<float>(-420 + 260 * i), -150}));
  za->AnimationState()->SetAnimation(0, "map1lanidle", true);
  for (auto* p : pax) p->AnimationState()->SetAnimation(0, "map1walk", true);
  for (double t : {0.0, 0.25, 0.5, 1.3}) {
    h.Wait(t == 0 ? 0 : 0.25);
    shoot("carriage_idle_walk_" + std::to_string(static_cast<int>(t * 100)));
  }
  za->AnimationState()->SetAnimation(0, "map1lanbeida", false);
  for (auto* p : pax) p->AnimationState()->SetAnimation(0, "map1stop", false);
  for (int i = 0; i < 5; ++i) {
    h.Wait(0.15);
    shoot("carriage_beida_stop_" + std::to_string(i));
  }
  for (auto* p : pax) p->AnimationState()->SetAnimation(0, "map1dead", false);
  for (int i = 0; i < 8; ++i) {
    h.Wait(i < 6 ? 0.1 : 0.8);
    shoot("carriage_dead_" + std::to_string(i));
  }
  za->GetNode()->SetActive(false);
  for (auto* p : pax) p->GetNode()->SetActive(false);
  bg->SetActive(false);

  // Each passenger's walk at eight points of its cycle, side by side on one floor line.
  for (int i = 1; i <= 3; ++i) {
    std::string address = "Spine/zeriv0" + std::to_string(i) + ".skel.json";
    std::vector<SkeletonGraphic*> strip;
    for (int k = 0; k < 8; ++k) {
      SkeletonGraphic* g = skeleton(address.c_str(), {-470.0f + 130 * k, -100});
      auto entry = g->AnimationState()->SetAnimation(0, "map1walk", true);
      entry->SetTrackTime(entry->PassDuration() * k / 8);
      g->ApplyPose();
      strip.push_back(g);
    }
    shoot("walk_cycle_" + std::to_string(i));
    for (auto* g : strip) g->GetNode()->SetActive(false);
  }

  // The result scenes, on a plain backdrop the size of the screens' "Scene" node.
  for (const char* name : {"result_success", "result_fail"}) {
    Node* back = picture("Images/result/result_bg.svg", {0, 0}, {1080, 1920});
    SkeletonGraphic* g = skeleton((std::string("Spine/") + name + ".skel.json").c_str(), {0, 110});
    g->AnimationState()->SetAnimation(0, "animation", false);
    double at = 0;
    for (double t : {0.0, 0.15, 0.3, 0.5, 0.8, 1.2, 2.0, 3.5, 7.9}) {
      h.Wait(t - at);
      at = t;
      shoot(std::string(name) + "_" + std::to_string(static_cast<int>(t * 100)));
    }
    g->GetNode()->SetActive(false);
    back->SetActive(false);
  }
}

}  // namespace
}  // namespace vz
