#pragma once
// UIConnectLine: one polyline of the UI line renderer, with its width, colour, end caps
// and travelling markers, and the measuring and position lookup that drawing and the
// markers use. Positions are canvas units; angles are radians unless named in degrees.
//
// UICLineAnimation, the marker settings every line carries, lives here too, because a line
// holds one by value.

#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/Color.h"
#include "engine/foundation/Math.h"

namespace vz {

/// Shapes of line caps and markers.
enum class UICapType { none = 0, Square = 1, Circle = 2, Triangle = 3 };

/// Travelling markers of one line.
struct UICLineAnimation {
  enum class AnimationTypeEnum { lerp = 0, constantSpeed = 1 };

  AnimationTypeEnum Type = AnimationTypeEnum::lerp;
  bool isActive = false;
  /// Markers, spread evenly along the line.
  int pointCount = 1;
  /// Marker size, as a cap size.
  float size = 10;
  Color color{1, 1, 1, 1};
  UICapType DrawType = UICapType::Triangle;
  /// Line lengths per second (lerp) or hundreds of canvas units per second (constantSpeed);
  /// negative runs from the end towards the start.
  float speed = 0.5f;
  /// Current phase, 0..1.
  float time = 0;
  /// Where along the line the markers start (lerp), as a share of its length.
  float phase = 0;
};

class UIConnectLine {
 public:
  using CapTypeEnum = UICapType;
  enum class CapIDEnum { Start = 0, End = 1 };

  /// A position on the line and the angle of its segment (radians, including a quarter turn).
  struct LinePoint {
    Vec2 position;
    float angle = 0;
  };

  CapTypeEnum capStartType = CapTypeEnum::none;
  float capStartSize = 0;  ///< half-extent before scaling
  Color capStartColor{0, 0, 0, 0};
  float capStartAngleOffset = 0;  ///< degrees
  CapTypeEnum capEndType = CapTypeEnum::none;
  float capEndSize = 0;
  Color capEndColor{0, 0, 0, 0};
  float capEndAngleOffset = 0;  ///< degrees
  std::optional<std::string> ID;
  float width = 5;
  Color color = Color::Rgb8(255, 255, 254, 255);
  std::vector<Vec2> points;
  Color selectedColor = Color::Rgb8(127, 90, 240, 255);
  Color hoverColor = Color::Rgb8(44, 182, 125, 255);
  Color defaultColor = Color::Rgb8(255, 255, 254, 255);
  float linePosition01 = 0;
  /// Total length as last computed by SetPoints; edit `points` directly and it goes stale
  /// until SetPoints(nullptr).
  float length = 0;
  UICLineAnimation lineAnimation;
  static constexpr float _deg2Rad90 = 1.5707964f;

  /// Replaces the points with `newPoints` (none: keeps them), then recomputes `length`.
  void SetPoints(const std::vector<Vec2>* newPoints);
  void SetPoints(const std::vector<Vec2>& newPoints) { SetPoints(&newPoints); }
  /// Sets the four fields of the start or the end cap; no colour means white.
  void SetCap(CapIDEnum capID, CapTypeEnum capType, float capSize, std::optional<Color> capColor = std::nullopt,
              float angleOffset = 0);
  /// Sum of the distances between consecutive points; 0 with fewer than two.
  float GetLength() const;
  /// The point at fraction `pos01` of `length` along the line, with its segment's angle.
  /// A line with fewer than two points gives its first point (or the origin) and a quarter turn.
  LinePoint LerpLine(float pos01) const;

 private:
  struct Segment {
    size_t index;
    float before;  ///< length of the line before the segment
  };
  Segment FindSegment(float pos01) const;
};

}  // namespace vz
