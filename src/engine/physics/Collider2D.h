#pragma once
// Collider2D: base of the 2D shapes. A collider belongs to the nearest shown, enabled
// Rigidbody2D on its node or its ancestors; without one it is static where its node is.
// Shapes are given in the node's own units and follow the node's scale (and, on a child of
// the body's node, the child's placement), picked up before every step.
//
// A trigger collider is not solid: it reports overlaps (ITriggerEnter2D / Stay / Exit) with
// any collider, as long as not both sides are static. Solid colliders push each other and
// report collisions when one of them is dynamic.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace vz {

class Rigidbody2D;
namespace detail {
struct Affine2;
struct PhysicsAccess;
}  // namespace detail

class Collider2D : public Component {
 public:
  Collider2D();
  /// A copy has the original's settings and shapes of its own.
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// Coulomb friction, 0 (ice) and up; 0.4 by default. Touching colliders use the
  /// geometric mean of theirs.
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  /// Restitution, 0 (no bounce) to 1 (elastic); the larger of two touching colliders wins.
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  /// Kilograms per square metre (per 100 x 100 units), 1 by default; gives the body's mass.
  float Density() const { return density_; }
  void SetDensity(float density);
  /// Shift of the shape in the node's units.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// The body this collider belongs to, or null for a static collider without one.
  Rigidbody2D* AttachedRigidbody() const;
  /// True when the shape contains a world point.
  bool OverlapPoint(Vec2 worldPoint) const;
  /// Colliders made earlier have smaller numbers; notifications and queries go in this order.
  uint64_t CreationOrder() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  /// One convex or concave outline (3 points or more, either winding), or a circle.
  struct LocalShape {
    bool circle = false;
    Vec2 centre;
    float radius = 0;
    std::vector<Vec2> points;
  };
  /// The shapes in the node's own units, offset included.
  virtual void LocalShapes(std::vector<LocalShape>& out) const = 0;
  /// A shape setting changed: rebuild before the next step or query.
  void MarkChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend struct detail::PhysicsAccess;
  struct Runtime;

  // World side, called by PhysicsWorld.
  /// Attaches to the right body and rebuilds the shapes when the body, the placement or a
  /// setting changed. Cheap when nothing did.
  void Sync();
  // Sync's phases.
  Rigidbody2D* NearestBody() const;
  void FollowNode();
  void RebuildPieces();
  void AttachTo(Rigidbody2D* rb, const detail::Affine2& placement);
  void MakeFixtures(const detail::Affine2& placement);
  void DestroyShapes();
  /// Drops every Box2D handle without touching Box2D (the world is going away).
  void Forget();
  /// The Box2D body the shapes are on (the attached one's or a static one of its own).
  b2Body* Body() const;
  const std::vector<b2Fixture*>& Fixtures() const;
  /// The rigid body the shapes are built on, or null.
  Rigidbody2D* BuiltOn() const;

  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  Vec2 offset_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace vz
