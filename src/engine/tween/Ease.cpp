/*
 * Maps the normalised time of a tween to its progress along a named curve, and gives each curve a
 * printable name. EaseValue is the way in: it settles NaN and times at or beyond either end
 * itself, then hands the rest to Curve, which works by plain formulas and keeps no state. The
 * bounce curves share one helper, mirrored or halved as needed.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace vz {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Overshoot of the back curves (about 10 %).
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  // Four parabolas of equal steepness that meet at height 1. At t = 0.5 the second applies: 0.5 -
  // 1.5 / 2.75 is about -0.045, which squared and scaled is 0.016, and adding 0.75 gives 0.766.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Default:
      // Ends after one step only because kDefaultEase names a real curve; setting it to Default
      // would recurse without end.
      return Curve(kDefaultEase, t);
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 - 2 * t;
      return 1 - u * u * u / 2;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic:
      // Pins the ends, where the formula is slightly off: at 0 it would give about -0.0005.
      if (t <= 0 || t >= 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      if (t <= 0 || t >= 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      if (t <= 0 || t >= 1) return t;
      float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
      return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * s / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // The first half is the mirrored curve at half height, the second the plain one above it: t
      // = 0.25 gives (1 - 0.766) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which then runs linear.
  return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  // Exactly 1, which the rotation tween compares against to land on its given angles.
  if (t >= 1) return 1;
  return Curve(ease, t);
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Default:
      return "Default";
    case Ease::Linear:
      return "Linear";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  return "?";
}

}  // namespace vz
