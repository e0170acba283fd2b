#pragma once
// PhysicsWorld: the one 2D physics world (Box2D underneath). World units are canvas units,
// y up; the world converts them to metres at 100 units per metre. It is stepped once a
// frame in the physics phase:
//   pick up node moves -> solve -> write bodies back to their nodes -> notify triggers
//   and collisions
// Bodies and colliders are components (Rigidbody2D, BoxCollider2D, CircleCollider2D,
// PolygonCollider2D) that join the world while shown and enabled.

#include <limits>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/physics/PhysicsEvents.h"

class b2World;

namespace vz {

class Rigidbody2D;
class Collider2D;

class PhysicsWorld {
 public:
  /// World units (canvas units) per metre.
  static constexpr float kUnitsPerMeter = 100.0f;
  /// The gravity of a fresh world: 9.81 m/s² downwards, in units per second².
  static constexpr Vec2 kDefaultGravity{0.0f, -981.0f};
  /// The longest solver step; longer frames are split into equal steps no longer than this.
  static constexpr float kMaxStepSeconds = 1.0f / 60.0f;

  /// World units per second², y up.
  static Vec2 Gravity();
  static void SetGravity(Vec2 unitsPerSecond2);

  /// Advances the world by `deltaSeconds` (usually the frame's delta time): picks up node
  /// moves made by game code, solves, writes the bodies back to their nodes and delivers
  /// the trigger and collision notifications. Nothing happens for a zero step.
  static void Step(float deltaSeconds);

  /// Brings the world up to date with the nodes (moves, scales, new and changed colliders)
  /// without stepping. Queries do this themselves.
  static void SyncTransforms();

  /// Every collider the ray crosses, nearest first; one hit per collider. A collider that
  /// contains the origin is hit at distance 0. `direction` need not be unit length; a zero
  /// direction hits nothing.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                              float distance = std::numeric_limits<float>::infinity(),
                                              bool includeTriggers = true);
  /// The nearest hit; a hit with a null collider when there is none.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                              bool includeTriggers = true);

  /// The colliders containing a world point, in the order they joined the world.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, bool includeTriggers = true);
  /// The first of OverlapPointAll, or null.
  static Collider2D* OverlapPoint(Vec2 point, bool includeTriggers = true);

  /// Number of bodies and colliders in the world (shown and enabled).
  static int BodyCount();
  static int ColliderCount();

  /// Drops the world and everything in it, and restores the default gravity. Bodies and
  /// colliders still alive rejoin a fresh world when they are next shown.
  static void ResetForTests();

 private:
  friend class Rigidbody2D;
  friend class Collider2D;

  static b2World& B2();
  static void AddBody(Rigidbody2D* body);
  static void RemoveBody(Rigidbody2D* body);
  static void AddCollider(Collider2D* collider);
  static void RemoveCollider(Collider2D* collider);
  /// The colliders currently built on a body.
  static std::vector<Collider2D*> CollidersOn(const Rigidbody2D* body);
};

}  // namespace vz
