/*
 * Checks the line's data without a renderer: its defaults, its stored length, the point and angle
 * found at a fraction of that length, and the cap settings. The length is measured when the points
 * are set, so the helper below goes through SetPoints and the lookups start from a current length.
 * Lines with no length are looked up too, since they leave no distance to divide by.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/UIConnectLine.h"

namespace vz {
namespace {

constexpr float kEps = 1e-5f;

UIConnectLine LineOf(std::vector<Vec2> points) {
  UIConnectLine line;
  line.SetPoints(points);
  return line;
}

TEST(UIConnectLine, Defaults) {
  UIConnectLine line;
  EXPECT_EQ(line.capStartType, UIConnectLine::CapTypeEnum::none);
  EXPECT_EQ(line.capEndColor, (Color{0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(line.width, 5);
  EXPECT_EQ(line.color, line.defaultColor);
  EXPECT_EQ(line.color, Color::Rgb8(255, 255, 254));
  EXPECT_TRUE(line.points.empty());
  EXPECT_FALSE(line.ID.has_value());
  EXPECT_FALSE(line.lineAnimation.isActive);
  EXPECT_EQ(line.lineAnimation.pointCount, 1);
  EXPECT_EQ(line.lineAnimation.DrawType, UICapType::Triangle);
  EXPECT_FLOAT_EQ(line.lineAnimation.speed, 0.5f);
}

TEST(UIConnectLine, LengthIsRefreshedOnlyBySetPoints) {
  struct Case {
    std::vector<Vec2> points;
    float length;
  };
  // The third line adds 5 for its 3-4-5 step and 6 for the upright one. The repeated point in the
  // last adds nothing.
  Case cases[] = {{{}, 0}, {{{2, 2}}, 0}, {{{0, 0}, {3, 4}, {3, 10}}, 11}, {{{1, 1}, {1, 1}, {4, 5}}, 5}};
  for (const Case& c : cases) {
    UIConnectLine line = LineOf(c.points);
    EXPECT_FLOAT_EQ(line.GetLength(), c.length);
    EXPECT_FLOAT_EQ(line.length, c.length);
  }
  UIConnectLine line = LineOf({{0, 0}, {3, 4}});
  line.points.push_back({3, 10});
  EXPECT_FLOAT_EQ(line.length, 5) << "editing the points leaves the length stale";
  // Null keeps the points and only measures them again, which brings in the pushed one: 5 + 6 =
  // 11.
  line.SetPoints(nullptr);
  EXPECT_FLOAT_EQ(line.length, 11);
  EXPECT_EQ(line.points.size(), 3u);
}

TEST(UIConnectLine, LerpLine) {
  UIConnectLine line = LineOf({{0, 0}, {3, 4}, {3, 10}});
  struct Case {
    float f;
    Vec2 position;
    float angle;
  };
  // The angle is that of the direction from the segment's end back to its start, plus a quarter
  // turn. For the upright second segment this is -90 + 90 = 0 degrees.
  const float first = std::atan2(-4.0f, -3.0f) + UIConnectLine::_deg2Rad90;
  Case cases[] = {
      {0, {0, 0}, first},
      {0.5f, {3, 4.5f}, 0},           // on the second segment, which runs straight up
      {5.0f / 11.0f, {3, 4}, first},  // the joint belongs to the segment that reaches it
      {1, {3, 10}, 0},
      {-1, {0, 0}, first},
      {2, {3, 4}, first},  // past the end: the first segment, clamped to its end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    // The fraction is of the whole length: 0.5 of 11 is 5.5, which is 0.5 past the first segment's
    // 5 and so gives (3, 4.5).
    auto p = line.LerpLine(c.f);
    EXPECT_NEAR(p.position.x, c.position.x, kEps);
    EXPECT_NEAR(p.position.y, c.position.y, kEps);
    EXPECT_NEAR(p.angle, c.angle, kEps);
  }
}

TEST(UIConnectLine, LerpLineOnDegenerateLines) {
  EXPECT_EQ(UIConnectLine{}.LerpLine(0.5f).position, (Vec2{0, 0}));
  auto single = LineOf({{4, 7}}).LerpLine(0.3f);
  EXPECT_EQ(single.position, (Vec2{4, 7}));
  // A single point has no direction, so only the quarter turn is left.
  EXPECT_FLOAT_EQ(single.angle, UIConnectLine::_deg2Rad90);
  auto still = LineOf({{1, 1}, {1, 1}}).LerpLine(0.5f);
  EXPECT_EQ(still.position, (Vec2{1, 1}));
  // Both the length and the fraction's distance are 0 here, and dividing one by the other would
  // give NaN.
  EXPECT_FALSE(std::isnan(still.angle));
}

TEST(UIConnectLine, SetCap) {
  UIConnectLine line;
  line.SetCap(UIConnectLine::CapIDEnum::Start, UIConnectLine::CapTypeEnum::Circle, 3, Color{1, 0, 0, 1}, 180);
  line.SetCap(UIConnectLine::CapIDEnum::End, UIConnectLine::CapTypeEnum::Triangle, 8, std::nullopt, 0);
  EXPECT_EQ(line.capEndType, UIConnectLine::CapTypeEnum::Triangle);
  EXPECT_FLOAT_EQ(line.capEndSize, 8);
  // Without a colour the cap becomes opaque white, not the transparent default. The start cap's
  // values, checked after this, must survive the call for the end cap.
  EXPECT_EQ(line.capEndColor, (Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(line.capEndAngleOffset, 0);
  EXPECT_EQ(line.capStartType, UIConnectLine::CapTypeEnum::Circle);
  EXPECT_FLOAT_EQ(line.capStartSize, 3);
  EXPECT_EQ(line.capStartColor, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(line.capStartAngleOffset, 180);
}

}  // namespace
}  // namespace vz
