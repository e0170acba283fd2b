/*
 * Checks a cubic Bezier helper that stores sampled points: how many intervals it picks for given
 * control points, that the samples sit at equal steps of t on the curve, and that evaluation
 * clamps t to 0..1.
 */
#include <gtest/gtest.h>

#include "graphics/UISpline.h"

namespace vz {
namespace {

TEST(UISpline, StartsEmpty) {
  UISpline s;
  EXPECT_EQ(s.points, (std::vector<Vec2>{{0, 0}}));
  for (Vec2 p : s.controlPoints) EXPECT_EQ(p, (Vec2{0, 0}));
  EXPECT_EQ(s.steps, 0);
}

TEST(UISpline, IntervalsFollowTheBend) {
  struct Case {
    const char* name;
    Vec2 p0, p1, p2, p3;
    int steps;
  };
  // The angles fit those at the end points: in the second row p0 sees p1 along (0,1) and p2 along
  // (1,1), 45 degrees apart. The last row has no directions at all and must still give 5.
  Case cases[] = {
      {"collinear", {0, 0}, {1, 0}, {2, 0}, {3, 0}, 5},
      {"45 degrees at both", {0, 0}, {0, 1}, {1, 1}, {1, 0}, 12},
      {"right angles", {1, 0}, {0, 0}, {1, 1}, {0, 1}, 15},
      {"all in one place", {2, 2}, {2, 2}, {2, 2}, {2, 2}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UISpline s;
    EXPECT_EQ(s.CalculateNumberOfPointsInLine(c.p0, c.p1, c.p2, c.p3), c.steps);
    s.SetControlPoints(c.p0, c.p1, c.p2, c.p3);
    EXPECT_EQ(s.steps, c.steps);
    ASSERT_EQ(s.points.size(), static_cast<size_t>(c.steps) + 1);
    EXPECT_EQ(s.points.front(), c.p0);
    EXPECT_EQ(s.points.back(), c.p3) << "the curve ends exactly on the last control point";
    EXPECT_EQ(s.controlPoints, (std::array<Vec2, 4>{c.p0, c.p1, c.p2, c.p3}));
  }
}

TEST(UISpline, PointsLieOnTheCurve) {
  UISpline s;
  s.SetControlPoints({0, 0}, {0, 1}, {1, 1}, {1, 0});
  ASSERT_EQ(s.steps, 12);
  for (int k = 0; k < s.steps; ++k) {
    float t = static_cast<float>(k) / 12.0f, u = 1 - t;
    // x = 3ut^2 + t^3, y = 3u^2 t + 3ut^2 for these control points.
    EXPECT_NEAR(s.points[k].x, 3 * u * t * t + t * t * t, 1e-5f);
    EXPECT_NEAR(s.points[k].y, 3 * u * u * t + 3 * u * t * t, 1e-5f);
  }
}

TEST(UISpline, GetPointClampsT) {
  Vec3 a{0, 0, 1}, b{1, 2, 1}, c{3, 2, 1}, d{4, 0, 1};
  EXPECT_EQ(UISpline::GetPoint(a, b, c, d, -0.5f), a);
  EXPECT_EQ(UISpline::GetPoint(a, b, c, d, 1.5f), d);
  // At 0.5 the weights are 1/8, 3/8, 3/8, 1/8, so x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6 + 6) / 8
  // = 1.5.
  Vec3 mid = UISpline::GetPoint(a, b, c, d, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 2);
  EXPECT_FLOAT_EQ(mid.y, 1.5f);
  EXPECT_FLOAT_EQ(mid.z, 1);
}

}  // namespace
}  // namespace vz
