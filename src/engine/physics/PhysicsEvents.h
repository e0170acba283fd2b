#pragma once
// What the 2D physics tells components: trigger and collision notifications, and ray-cast
// hits. A component receives a notification by implementing the interface; the world calls
// the shown and enabled components on the collider's node (and on its rigid body's node,
// when that is another one) after the physics step, never from inside the solver, so a
// receiver may move, hide or destroy anything.

#include "engine/foundation/Math.h"

namespace vz {

class Collider2D;

/// One contact between two solid colliders, seen from `self`.
struct Collision2D {
  Collider2D* self = nullptr;
  Collider2D* other = nullptr;
  /// A contact point, world units; the colliders' positions when they do not touch yet.
  Vec2 point;
  /// Unit normal pointing from `self` towards `other`.
  Vec2 normal;
  /// Velocity of the other body relative to this one at first touch, world units per second.
  Vec2 relativeVelocity;
};

/// A collider crossed by a ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  /// Where the ray meets the collider, world units; the ray's origin when it starts inside.
  Vec2 point;
  /// Surface normal at `point`; the reversed ray direction when the ray starts inside.
  Vec2 normal;
  /// From the origin to `point`, world units.
  float distance = 0;
  /// `distance` as a fraction of the ray's length (0 when the length is unlimited).
  float fraction = 0;
};

/// A collider started overlapping this trigger (or this trigger started overlapping another).
class ITriggerEnter2D {
 public:
  virtual ~ITriggerEnter2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

/// Every physics step while the overlap lasts, the step of the enter included.
class ITriggerStay2D {
 public:
  virtual ~ITriggerStay2D() = default;
  virtual void OnTriggerStay2D(Collider2D& other) = 0;
};

/// The overlap ended, also because one side was hidden or disabled. A destroyed collider
/// sends none.
class ITriggerExit2D {
 public:
  virtual ~ITriggerExit2D() = default;
  virtual void OnTriggerExit2D(Collider2D& other) = 0;
};

class ICollisionEnter2D {
 public:
  virtual ~ICollisionEnter2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
};

/// Every physics step while the colliders touch, the step of the enter included.
class ICollisionStay2D {
 public:
  virtual ~ICollisionStay2D() = default;
  virtual void OnCollisionStay2D(const Collision2D& collision) = 0;
};

class ICollisionExit2D {
 public:
  virtual ~ICollisionExit2D() = default;
  virtual void OnCollisionExit2D(const Collision2D& collision) = 0;
};

}  // namespace vz
