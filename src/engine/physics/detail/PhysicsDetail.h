#pragma once
// Internal to the physics files: unit conversion, placement of shapes on a body, and the
// splitting of outlines into pieces Box2D accepts. Not for game code.

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace vz {
class Node;
}

namespace vz::detail {

/// The world's view of a collider's Box2D side.
struct PhysicsAccess {
  static b2Body* Body(const Collider2D& c) { return c.Body(); }
  static const std::vector<b2Fixture*>& Fixtures(const Collider2D& c) { return c.Fixtures(); }
};

inline b2Vec2 ToMeters(Vec2 v) { return {v.x / PhysicsWorld::kUnitsPerMeter, v.y / PhysicsWorld::kUnitsPerMeter}; }
inline Vec2 ToUnits(b2Vec2 v) { return {v.x * PhysicsWorld::kUnitsPerMeter, v.y * PhysicsWorld::kUnitsPerMeter}; }

/// Box2D asserts on positions that are not numbers; game code can still produce them.
inline bool IsFinite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// How much the map stretches lengths at most (for circles).
  float MaxScale() const;
  bool operator==(const Affine2&) const = default;
};

/// Maps a collider node's own units into the frame of the body on `bodyNode` (its position
/// and rotation removed, its scale kept), in world units. `bodyNode` is the collider's node
/// or one of its ancestors.
Affine2 ShapeToBody(const Node* colliderNode, const Node* bodyNode);

/// Wakes the bodies touching a static body that has just been moved, which Box2D leaves
/// asleep in the air.
void WakeTouching(b2Body* moved);

/// Cuts an outline into convex pieces of at most 8 corners, in the outline's units.
/// False with a reason when the outline has too few points, no area or crosses itself.
bool SplitOutline(std::vector<Vec2> outline, std::vector<std::vector<Vec2>>& pieces, std::string& reason);

/// A Box2D polygon from a convex piece in metres; false when the piece is too small for the
/// solver at this size (Box2D would refuse it).
bool MakePolygon(const std::vector<b2Vec2>& points, b2PolygonShape& out);

}  // namespace vz::detail
