#pragma once
// Rigidbody2D: puts its node under physics. A dynamic body falls and is pushed; a kinematic
// body moves only by its velocity or MovePosition; a static body stays where its node is.
// Colliders on the node and on its descendants (down to another body) make its shape.
//
// The body follows its node: a move, rotation or teleport made by game code is picked up
// before the next step, and after each step the body's position and z rotation are written
// back to the node. Hiding the node or disabling the component takes the body out of the
// world; destroying the node destroys it.
//
// Units: world units (canvas units), seconds, degrees; mass in kilograms, with 100 x 100
// units (one square metre) of density 1 weighing 1 kg.

#include <memory>
#include <optional>

#include "engine/foundation/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace vz {

/// Numbers as templates give them.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Component {
  VZ_COMPONENT(Rigidbody2D)
 public:
  Rigidbody2D();
  /// A copy has the original's settings and velocity, and a body of its own.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return settings_.type; }
  void SetBodyType(RigidbodyType2D type);

  /// World units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 unitsPerSecond);
  /// Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Multiplies the world's gravity for this body; 0 floats, 1 by default.
  float GravityScale() const { return settings_.gravityScale; }
  void SetGravityScale(float scale);

  /// Kilograms. From the colliders' density and area unless set with SetMass.
  float Mass() const;
  /// A fixed mass (kilograms, above 0) instead of the one from density; 0 returns to density.
  void SetMass(float kilograms);

  /// A body with fixed rotation never turns by contact.
  bool FixedRotation() const { return settings_.fixedRotation; }
  void SetFixedRotation(bool fixed);

  /// A body that is not simulated takes no part in the world: it does not move, collide,
  /// trigger or get hit by rays, and keeps its velocity for when it is simulated again.
  bool Simulated() const { return settings_.simulated; }
  void SetSimulated(bool simulated);

  /// Velocity damping per second, 0 by default.
  float LinearDrag() const { return settings_.linearDrag; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return settings_.angularDrag; }
  void SetAngularDrag(float drag);

  /// The body's position in world units (its node's when it is not in the world).
  Vec2 Position() const;
  /// Degrees, counter-clockwise.
  float Rotation() const;

  /// Moves the body to a world position during the next step, sweeping through what lies
  /// between (meant for kinematic bodies; dynamic ones work too). The velocity is unchanged.
  void MovePosition(Vec2 position);
  /// Turns the body to an angle in degrees during the next step.
  void MoveRotation(float degrees);

  /// A force in kilogram-units per second² at the centre of mass, for the next step; with
  /// `impulse`, an instant change of momentum in kilogram-units per second.
  void AddForce(Vec2 force, bool impulse = false);
  /// A torque in kilogram-units² per second², or with `impulse` an angular impulse.
  void AddTorque(float torque, bool impulse = false);

  bool IsAwake() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  struct Settings {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 0;  // 0: from density
    bool fixedRotation = false;
    bool simulated = true;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    Vec2 velocity;              // units per second
    float angularVelocity = 0;  // degrees per second
  };
  struct Runtime;

  // World side, called by PhysicsWorld.
  void CreateBody();
  void DestroyBody();
  /// Drops the Box2D handle without touching Box2D (the world is going away).
  void Forget();
  /// Picks up a move of the node made since the last write-back.
  void PullFromNode();
  /// Turns a pending MovePosition into a velocity for a step of `dt` seconds.
  void BeginStep(float dt);
  void EndStep();
  /// Writes the solved position and rotation to the node.
  void PushToNode();
  /// After the colliders on the body changed: the fixed mass again, if any.
  void ApplyMass();
  b2Body* Body() const;
  uint64_t BodySerial() const;

  Settings settings_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace vz
