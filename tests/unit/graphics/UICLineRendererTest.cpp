// The line renderer: the mesh it builds for segments, joints, caps and markers, what it
// draws on screen, and how it behaves at the vertex limit and on degenerate lines.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "graphics/UICLineRenderer.h"
#include "support/PixelSupport.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

// Exposes the rebuild so a test can hand in builders of its own.
class ProbeLines : public UICLineRenderer {
 public:
  // Counts the rebuilds, so a test can tell a mesh that was built again from one that was kept.
  int builds = 0;
  void OnPopulateMesh(VertexHelper& vh) override {
    ++builds;
    UICLineRenderer::OnPopulateMesh(vh);
  }
};

// The line has no caps and no running markers, so its mesh holds only segments and joints until a
// test adds more.
UIConnectLine LineOf(std::vector<Vec2> points, float width = 10) {
  UIConnectLine line;
  line.width = width;
  line.color = Color{1, 0, 0, 1};
  line.SetPoints(points);
  return line;
}

class LineRendererTest : public ::testing::Test {
 protected:
  LineRendererTest() : h_(test::Harness::Options{.installGame = false}) {
    canvas_ = test::MakeCanvas();
    node_ = Node::Create("Lines", canvas_);
    node_->SetSizeDelta({1080, 1920});
    lines_ = node_->AddComponent<ProbeLines>();
    // The clock is global, so it is set to a known value here. Markers take their place from it,
    // and a time left by another test would shift them.
    Time::time = 0;
    Time::deltaTime = 1.0f / 60.0f;
  }
  // Mesh() returns the mesh it already has unless the vertices were marked dirty, so an edit made
  // just before would be missed without the first call.
  const VertexHelper& Build() {
    lines_->SetVerticesDirty();
    return lines_->Mesh();
  }
  // Centre of the last quad of the mesh (where the last marker sits).
  Vec2 LastQuadCentre() {
    // The mesh must hold at least one quad: the size is unsigned, and subtracting 4 from an empty
    // mesh would wrap round.
    const auto& v = lines_->Mesh().Vertices();
    Vec2 c;
    for (size_t i = v.size() - 4; i < v.size(); ++i) c += v[i].position.xy() * 0.25f;
    return c;
  }
  test::Harness h_;
  Node* canvas_;
  Node* node_;
  ProbeLines* lines_;
};

TEST_F(LineRendererTest, TwoPointLineIsOneQuadOfItsWidth) {
  lines_->uIlines.push_back(LineOf({{0, 0}, {100, 0}}));
  const VertexHelper& mesh = Build();
  ASSERT_EQ(mesh.Vertices().size(), 4u);
  // A width of 10 puts the corners 5 to each side of the points. They run from the start's lower
  // corner to its upper one, then to the end's upper and lower ones.
  const Vec2 want[4] = {{0, -5}, {0, 5}, {100, 5}, {100, -5}};
  const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh.Vertices()[i].position.x, want[i].x, 1e-4) << i;
    EXPECT_NEAR(mesh.Vertices()[i].position.y, want[i].y, 1e-4) << i;
    EXPECT_EQ(mesh.Vertices()[i].position.z, 0);
    EXPECT_EQ(mesh.Vertices()[i].uv, uv[i]);
    EXPECT_EQ(mesh.Vertices()[i].color, (Color{1, 0, 0, 1}));
  }
  // Two triangles cover the quad and share the diagonal from corner 0 to corner 2.
  EXPECT_EQ(mesh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

TEST_F(LineRendererTest, VertexCountsOfSegmentsJointsAndCaps) {
  // The count is for the whole line with both caps. Four points with square caps make three
  // segments (12), two joints (8) and two caps (8), so 28; one segment with circles makes 4 + 2 x
  // 44 = 92.
  struct Case {
    std::vector<Vec2> points;
    UICapType cap;
    int verts;
  };
  // 4 per segment, 4 per joint, 4 per square or triangle cap, 44 per circle; a single
  // point draws nothing and an empty line is skipped.
  const Case cases[] = {
      {{{0, 0}, {100, 0}}, UICapType::none, 4},
      {{{0, 0}, {100, 0}}, UICapType::Square, 12},
      {{{0, 0}, {100, 0}}, UICapType::Triangle, 12},
      {{{0, 0}, {100, 0}}, UICapType::Circle, 92},
      {{{0, 0}, {100, 0}, {100, 100}}, UICapType::none, 12},
      {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, UICapType::Square, 28},
      {{{5, 5}}, UICapType::Square, 0},
      {{}, UICapType::Circle, 0},
  };
  for (const Case& c : cases) {
    UIConnectLine line = LineOf(c.points);
    line.SetCap(UIConnectLine::CapIDEnum::Start, c.cap, 8);
    line.SetCap(UIConnectLine::CapIDEnum::End, c.cap, 8);
    lines_->uIlines = {line};
    EXPECT_EQ(Build().currentVertCount(), c.verts) << c.points.size() << " points, cap " << static_cast<int>(c.cap);
    // The rebuild above sets this count, so it is read only after Build().
    EXPECT_EQ(lines_->vertCount, c.verts);
  }
}

TEST_F(LineRendererTest, JointFillsBetweenConsecutiveSegments) {
  lines_->uIlines = {LineOf({{0, 0}, {100, 0}, {100, 100}})};
  const auto& v = Build().Vertices();
  // Vertices 0 to 3 are the first segment, 4 to 7 the second and 8 to 11 the joint, which comes
  // after both segments in the mesh.
  ASSERT_EQ(v.size(), 12u);
  // The joint joins the end of the first segment (its pos3, pos2) to the start of the second (pos1, pos0).
  EXPECT_EQ(v[8].position, v[3].position);
  EXPECT_EQ(v[9].position, v[2].position);
  EXPECT_EQ(v[10].position, v[5].position);
  EXPECT_EQ(v[11].position, v[4].position);
}

TEST_F(LineRendererTest, DrawsItsQuadAndEachCapShapeOnScreen) {
  // 540 x 960: half a pixel per canvas unit, canvas (0, 0) at pixel (270, 480).
  struct Px {
    int x, y;
  };
  auto px = [](Vec2 c) { return Px{270 + static_cast<int>(c.x * 0.5f), 480 - static_cast<int>(c.y * 0.5f)}; };
  const Vec2 end{200, 0};
  // With size 80 the corner probe is about 92 from the line's end, outside the circle, and the
  // probe beside the tip is about 64 away, inside it. The triangle narrows from a half height of
  // 80 at 80 behind the end to nothing at 80 beyond it, so 45 past the end it reaches only 17.5
  // up, well short of 45.
  const float r = 80;
  // Probes right of the line's end: inside every shape; in the square's corner only; in
  // the square and the circle but beside the triangle's tip.
  const Vec2 inAll = end + Vec2{60, 0}, squareCorner = end + Vec2{65, 65}, besideTip = end + Vec2{45, 45};
  struct Case {
    UICapType cap;
    bool all, corner, beside;
  };
  const Case cases[] = {
      {UICapType::none, false, false, false},
      {UICapType::Square, true, true, true},
      {UICapType::Triangle, true, false, false},
      {UICapType::Circle, true, false, true},
  };
  Renderer::SetClearColor(0, 0, 0);
  test::TempDir dir;
  for (const Case& c : cases) {
    // The line is red and its cap blue, so a blue pixel can only be the cap. The line is 50 high
    // on each side of its axis, which leaves the probe at height 70 black.
    UIConnectLine line = LineOf({{-200, 0}, end}, 100);
    line.SetCap(UIConnectLine::CapIDEnum::End, c.cap, r, Color{0, 0, 1, 1});
    lines_->uIlines = {line};
    h_.Frames(1);
    SDL_Surface* s = test::Shoot(h_, dir.Path() + "/cap.png");
    ASSERT_NE(s, nullptr);
    auto at = [&](Vec2 p) {
      Px q = px(p);
      return test::At(s, q.x, q.y);
    };
    test::Pixel mid = at({0, 0}), above = at({0, 70});
    EXPECT_EQ(mid.r, 255) << "the line's quad";
    EXPECT_EQ(above.r + above.g + above.b, 0) << "outside the line's width";
    auto blue = [](test::Pixel p) { return p.b == 255 && p.r == 0; };
    int cap = static_cast<int>(c.cap);
    EXPECT_EQ(blue(at(inAll)), c.all) << "cap " << cap;
    EXPECT_EQ(blue(at(squareCorner)), c.corner) << "cap " << cap;
    EXPECT_EQ(blue(at(besideTip)), c.beside) << "cap " << cap;
    test::FreeShot(s);
  }
}

TEST_F(LineRendererTest, TriangleEndCapPointsAwayFromTheLine) {
  UIConnectLine line = LineOf({{0, 0}, {100, 0}});
  line.SetCap(UIConnectLine::CapIDEnum::End, UICapType::Triangle, 10);
  lines_->uIlines = {line};
  const auto& v = Build().Vertices();
  // The segment takes the first four vertices, so the cap starts at vertex 4.
  ASSERT_EQ(v.size(), 8u);
  EXPECT_NEAR(v[4].position.x, 110, 1e-3) << "tip beyond the end";
  EXPECT_NEAR(v[4].position.y, 0, 1e-3);
  EXPECT_NEAR(v[6].position.x, 90, 1e-3) << "base behind the end";
  // Size 10 is measured from the line's end: the tip lies 10 beyond x 100, the base 10 behind it,
  // and the base reaches 10 to each side, 20 in all.
  EXPECT_NEAR(std::fabs(v[6].position.y - v[7].position.y), 20, 1e-3);
}

TEST_F(LineRendererTest, StillLinesAreBuiltAgainOnlyAfterAnEdit) {
  struct Case {
    const char* name;
    // The edits write straight to the public fields and never ask for a rebuild, so the renderer
    // has to notice each change by itself.
    void (*edit)(UICLineRenderer&);
  };
  const Case cases[] = {
      {"a point moved", [](UICLineRenderer& r) { r.uIlines[0].points[1].y = 50; }},
      {"a point added",
       [](UICLineRenderer& r) {
         r.uIlines[0].points.push_back({200, 100});
       }},
      {"wider", [](UICLineRenderer& r) { r.uIlines[0].width = 30; }},
      {"another colour",
       [](UICLineRenderer& r) {
         r.uIlines[0].color = Color{0, 0, 1, 1};
       }},
      {"an end cap",
       [](UICLineRenderer& r) { r.uIlines[0].SetCap(UIConnectLine::CapIDEnum::End, UICapType::Square, 9); }},
      {"a start cap turned",
       [](UICLineRenderer& r) {
         r.uIlines[0].capStartType = UICapType::Square;
         r.uIlines[0].capStartAngleOffset = 30;
       }},
      {"markers only", [](UICLineRenderer& r) { r.drawsLines = false; }},
      {"another line",
       [](UICLineRenderer& r) {
         r.uIlines.push_back(LineOf({{0, 0}, {0, 300}}));
       }},
      {"no lines", [](UICLineRenderer& r) { r.uIlines.clear(); }},
      {"other texture corners",
       [](UICLineRenderer& r) {
         r.uv2 = {0.5f, 0.5f};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same renderer, so everything an edit can touch is put back first.
    lines_->uIlines = {LineOf({{0, 0}, {100, 0}, {100, 100}})};
    lines_->drawsLines = true;
    lines_->uv2 = {1, 1};
    // Putting the lines back may itself cause a rebuild. These frames let it happen before the
    // count is taken.
    h_.Frames(2);
    const int before = lines_->builds;
    h_.Frames(3);
    EXPECT_EQ(lines_->builds, before) << "nothing changed";
    c.edit(*lines_);
    h_.Frames(1);
    // Exactly one more: none would leave the old mesh on screen, and more would mean the change
    // was not remembered.
    EXPECT_EQ(lines_->builds, before + 1);
    // What the edited lines make, built from scratch.
    ProbeLines fresh;
    // The second renderer has no earlier mesh to reuse, so a difference from it shows that the
    // kept mesh missed part of the edit.
    fresh.uIlines = lines_->uIlines;
    fresh.drawsLines = lines_->drawsLines;
    fresh.uv2 = lines_->uv2;
    VertexHelper want;
    fresh.OnPopulateMesh(want);
    EXPECT_EQ(lines_->Mesh().Vertices().size(), want.Vertices().size());
    EXPECT_EQ(lines_->Mesh().Indices(), want.Indices());
    // The size check above does not stop the test, so the loop is bounded by both meshes.
    for (size_t i = 0; i < want.Vertices().size() && i < lines_->Mesh().Vertices().size(); ++i) {
      EXPECT_EQ(lines_->Mesh().Vertices()[i].position, want.Vertices()[i].position) << i;
      EXPECT_EQ(lines_->Mesh().Vertices()[i].uv, want.Vertices()[i].uv) << i;
      EXPECT_EQ(lines_->Mesh().Vertices()[i].color, want.Vertices()[i].color) << i;
    }
    h_.Frames(2);
    EXPECT_EQ(lines_->builds, before + 1) << "still again";
  }
  // Travelling markers are drawn where they are now, every frame.
  UIConnectLine moving = LineOf({{0, 0}, {1000, 0}});
  moving.lineAnimation.isActive = true;
  lines_->uIlines = {moving};
  // This frame takes in the rebuild caused by the new line, so the four counted below come from
  // the moving marker alone.
  h_.Frames(1);
  const int before = lines_->builds;
  h_.Frames(4);
  EXPECT_EQ(lines_->builds, before + 4);
}

TEST_F(LineRendererTest, MarkersTravelForwardsAndBackwardsInBothModes) {
  using Mode = UICLineAnimation::AnimationTypeEnum;
  struct Case {
    Mode mode;
    float speed;
  };
  const Case cases[] = {{Mode::lerp, 0.2f}, {Mode::lerp, -0.2f}, {Mode::constantSpeed, 2}, {Mode::constantSpeed, -2}};
  for (const Case& c : cases) {
    UIConnectLine line = LineOf({{0, 0}, {1000, 0}});
    line.lineAnimation.isActive = true;
    line.lineAnimation.Type = c.mode;
    line.lineAnimation.speed = c.speed;
    line.lineAnimation.DrawType = UICapType::Square;
    // The animation's phase is stored in the line, so a new line keeps one case from starting
    // where the last one stopped.
    lines_->uIlines = {line};
    std::vector<float> xs;
    for (int frame = 1; frame <= 30; ++frame) {
      // The clock is moved by hand, one sixtieth of a second per rebuild, and no frames are run.
      Time::time = frame / 60.0;
      Build();
      // Markers come after the segments in the mesh, so the last quad is the single square marker.
      xs.push_back(LastQuadCentre().x);
    }
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " speed " << c.speed);
    for (size_t i = 1; i < xs.size(); ++i) {
      if (c.speed > 0)
        EXPECT_GT(xs[i], xs[i - 1]) << "frame " << i;
      else
        EXPECT_LT(xs[i], xs[i - 1]) << "frame " << i;
    }
    // Half a second: lerp covers 0.1 of the line; constant speed 200 units.
    float travelled = std::fabs(xs.back() - xs.front());
    // Thirty samples are 29 steps apart. Lerp at 0.2 of 1000 units a second and constant speed 2,
    // which is 200 units a second, both come to about 96.7 units.
    EXPECT_NEAR(travelled, c.mode == Mode::lerp ? 1000 * 0.2f * 29 / 60 : 200.0f * 29 / 60, 2);
    // The phase has to stay a fraction of the line even when a negative speed runs it backwards.
    float phase = lines_->uIlines[0].lineAnimation.time;
    EXPECT_GE(phase, 0);
    EXPECT_LE(phase, 1);
  }
}

TEST_F(LineRendererTest, StillLerpMarkersSpreadEvenly) {
  UIConnectLine line = LineOf({{0, 0}, {1000, 0}});
  line.lineAnimation.isActive = true;
  line.lineAnimation.pointCount = 2;
  line.lineAnimation.speed = 0;
  line.lineAnimation.DrawType = UICapType::Square;
  lines_->uIlines = {line};
  // At speed 0 the clock must not matter, so a time other than zero is used. Two markers are half
  // a line apart, at 0 and 500.
  Time::time = 3.5;
  const auto& v = Build().Vertices();
  ASSERT_EQ(v.size(), 12u);
  // Corners 0 and 2 are opposite, so their mean is the quad's centre. Quad 0 is the segment, and
  // the markers are quads 1 and 2.
  auto centre = [&](int q) { return (v[q * 4].position.x + v[q * 4 + 2].position.x) / 2; };
  EXPECT_NEAR(centre(1), 0, 1e-3);
  EXPECT_NEAR(centre(2), 500, 1e-3);
}

TEST_F(LineRendererTest, DegenerateLinesDrawNoMarkersAndStayFinite) {
  using Mode = UICLineAnimation::AnimationTypeEnum;
  // All three shapes have length 0, so there is no distance along which a marker could be placed.
  const std::vector<Vec2> shapes[] = {{{5, 5}}, {{5, 5}, {5, 5}}, {{1, 1}, {1, 1}, {1, 1}}};
  for (Mode mode : {Mode::lerp, Mode::constantSpeed}) {
    for (const auto& points : shapes) {
      UIConnectLine line = LineOf(points);
      line.lineAnimation.isActive = true;
      line.lineAnimation.Type = mode;
      line.lineAnimation.pointCount = 3;
      lines_->uIlines = {line};
      // The phase is carried from one rebuild to the next, so a value that is not finite would
      // show up in the later ones.
      for (int i = 0; i < 3; ++i) Build();
      // Segments and coincident joints still count: n points give n - 1 segments and n - 2 joints
      // of 4 vertices each, so 0, 4 and 12 vertices for one, two and three points.
      const int segmentVerts = static_cast<int>(points.size() - 1) * 8 - (points.size() > 1 ? 4 : 0);
      EXPECT_EQ(lines_->Mesh().currentVertCount(), segmentVerts) << points.size() << " points";
      for (const UIVertex& v : lines_->Mesh().Vertices())
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
      EXPECT_TRUE(std::isfinite(lines_->uIlines[0].lineAnimation.time));
    }
  }
}

TEST_F(LineRendererTest, ZeroScaleDrawsNothing) {
  // Widths and sizes are divided by the scale, so a zero scale must skip the segment, the cap and
  // the marker instead of dividing.
  node_->SetLocalScale({0, 1, 1});
  node_->SetActive(false);
  node_->SetActive(true);  // the scale is read when enabled
  UIConnectLine line = LineOf({{0, 0}, {100, 0}});
  line.SetCap(UIConnectLine::CapIDEnum::End, UICapType::Circle, 8);
  line.lineAnimation.isActive = true;
  lines_->uIlines = {line};
  EXPECT_EQ(Build().currentVertCount(), 0);
}

TEST_F(LineRendererTest, WidthsAndSizesAreDividedByTheScaleTakenWhenEnabled) {
  node_->SetLocalScale({2, 2, 1});
  node_->SetActive(false);
  node_->SetActive(true);
  lines_->uIlines = {LineOf({{0, 0}, {100, 0}}, 20)};
  // The width of 20 becomes 10 at scale 2, so the first corner lies 5 below the line.
  EXPECT_NEAR(Build().Vertices()[0].position.y, -5, 1e-4);
}

TEST_F(LineRendererTest, OverTheVertexLimitTheSameLinesDrawEveryRebuild) {
  // Each line of 1000 points is 7988 vertices: eight fit below the limit, the ninth is
  // drawn across it and the tenth is skipped. Line k lies at height 100 k.
  for (int k = 0; k < 10; ++k) {
    // A line of 1000 points has 999 segments and 998 joints, so 4 x 1997 = 7988 vertices. The
    // height alternates by 1 and the half width is 5, which keeps all of line k within 6 of height
    // 100 k, the tolerance used below.
    std::vector<Vec2> points;
    for (int i = 0; i < 1000; ++i) points.push_back({static_cast<float>(i), 100.0f * k + static_cast<float>(i % 2)});
    lines_->uIlines.push_back(LineOf(points));
  }
  LogCapture log;
  for (int rebuild = 0; rebuild < 3; ++rebuild) {
    // Cleared each time, so the count below shows one message for every rebuild, not one for all
    // three.
    log.Clear();
    const auto& v = Build().Vertices();
    SCOPED_TRACE(testing::Message() << "rebuild " << rebuild);
    // The test stops here on a wrong size, since front() and back() need a mesh that is not empty.
    ASSERT_EQ(v.size(), 9u * 7988u);
    EXPECT_NEAR(v.front().position.y, 0, 6) << "the first line is drawn";
    EXPECT_NEAR(v.back().position.y, 800, 6) << "the ninth line is the last drawn";
    EXPECT_EQ(log.Count(LogLevel::Info, "<!> Vert limit reached. Some lines may not be drawn"), 1);
  }
  EXPECT_TRUE(lines_->IsVertLimitReached());
}

TEST_F(LineRendererTest, MeshGoesIntoTheBuilderHandedIn) {
  lines_->uIlines = {LineOf({{0, 0}, {100, 0}})};
  VertexHelper first, second;
  lines_->OnPopulateMesh(first);
  // The second call must not add to the first builder or find the work already done: each builder
  // ends up with its own four vertices.
  lines_->OnPopulateMesh(second);
  EXPECT_EQ(first.currentVertCount(), 4);
  EXPECT_EQ(second.currentVertCount(), 4);
}

TEST_F(LineRendererTest, TextureChangesOnlyWhenDifferent) {
  EXPECT_EQ(lines_->MainTexture(), nullptr) << "no texture draws plain colours";
  lines_->uIlines = {LineOf({{0, 0}, {100, 0}})};
  Build();
  lines_->SetTexture(nullptr);
  lines_->uIlines[0].width = 40;  // an edit without a rebuild request stays unseen
  // Setting the same null texture must not mark the mesh dirty. No frame runs either, so the
  // corner stays at -5 for width 10; a rebuild would put it at -20 for width 40.
  EXPECT_NEAR(lines_->Mesh().Vertices()[0].position.y, -5, 1e-4);
}

TEST_F(LineRendererTest, RebuildsEveryFrame) {
  lines_->uIlines = {LineOf({{0, 0}, {100, 0}})};
  h_.Frames(1);
  // No rebuild is requested, so the next frame has to pick up the new points. Vertex 2 is a corner
  // at the line's end, which moves from x 100 to 300.
  lines_->uIlines[0].SetPoints(std::vector<Vec2>{{0, 0}, {300, 0}});
  h_.Frames(1);
  EXPECT_NEAR(lines_->Mesh().Vertices()[2].position.x, 300, 1e-4);
}

}  // namespace
}  // namespace vz
