// Easing curves: exact end points, the values that pin each formula down, and the shapes the
// game relies on (out-curves lead the straight line, back and elastic overshoot, bounce never does).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace vz {
namespace {

const Ease kAll[] = {Ease::Default,    Ease::Linear,       Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,
                     Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InSine,    Ease::OutSine,
                     Ease::InOutSine,  Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,
                     Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
  for (Ease e : kAll) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(EaseValue(e, 0), 0);
    EXPECT_EQ(EaseValue(e, 1), 1);
    EXPECT_EQ(EaseValue(e, -0.5f), 0);
    EXPECT_EQ(EaseValue(e, 1.5f), 1);
    EXPECT_EQ(EaseValue(e, NAN), 0);
    // Continuous near the ends: no jump in the first or last step.
    EXPECT_NEAR(EaseValue(e, 1e-4f), 0, 0.01f);
    EXPECT_NEAR(EaseValue(e, 1 - 1e-4f), 1, 0.01f);
  }
}

TEST(EaseTest, ValuesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const float r2 = std::sqrt(2.0f) / 2;
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::Default, 0.5f, 0.75f},  // the game's one default is out-quad
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutSine, 0.5f, r2},
      {Ease::InSine, 0.5f, 1 - r2},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first landing
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 1.5f / 2.75f, 0.75f},  // the top of the first hop
      {Ease::OutBounce, 2 / 2.75f, 1.0f},      // the second landing
      {Ease::InBounce, 0.5f, 1 - 0.765625f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
  }
}

TEST(EaseTest, Shapes) {
  float outBackMax = 0, inBackMin = 0, outElasticMax = 0, bounceMax = 0;
  for (int i = 1; i < 100; ++i) {
    float t = i / 100.0f;
    for (Ease e : {Ease::OutQuad, Ease::OutCubic, Ease::OutSine}) {
      EXPECT_GT(EaseValue(e, t), t) << EaseName(e) << " leads the straight line at " << t;
      EXPECT_GT(EaseValue(e, t), EaseValue(e, t - 0.01f)) << EaseName(e) << " rises at " << t;
    }
    for (Ease e : {Ease::InQuad, Ease::InCubic, Ease::InSine}) EXPECT_LT(EaseValue(e, t), t) << EaseName(e);
    outBackMax = std::max(outBackMax, EaseValue(Ease::OutBack, t));
    inBackMin = std::min(inBackMin, EaseValue(Ease::InBack, t));
    outElasticMax = std::max(outElasticMax, EaseValue(Ease::OutElastic, t));
    bounceMax = std::max(bounceMax, EaseValue(Ease::OutBounce, t));
  }
  EXPECT_NEAR(outBackMax, 1.1f, 0.01f) << "back overshoots by about 10 %";
  EXPECT_NEAR(inBackMin, -0.1f, 0.01f);
  EXPECT_GT(outElasticMax, 1.3f);
  EXPECT_LE(bounceMax, 1.0f) << "a bounce lands, it never overshoots";
}

}  // namespace
}  // namespace vz
