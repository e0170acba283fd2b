/*
 * Ties one Box2D body to a node and carries placement both ways between them. Setters store their
 * value in the settings and, while a body exists, pass it on to Box2D, so a body can be dropped
 * and built again from the settings. Around a solve, PullFromNode takes in node moves, BeginStep
 * and EndStep turn a requested move into a passing velocity, and PushToNode writes the result
 * back. The runtime record keeps the last exchanged placement of both sides, which is how each
 * direction tells a new move from its own echo.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/foundation/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsDetail.h"
#include "engine/scene/Node.h"

namespace vz {

using detail::ToMeters;
using detail::ToUnits;

namespace {
// Shared by every body and raised before use, so the first body gets 1 and a serial of 0 means
// none was ever built.
uint64_t g_bodySerial = 0;

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    // Dynamic, and also a number outside the enum, which a template could supply.
    default:
      return b2_dynamicBody;
  }
}
}  // namespace

struct Rigidbody2D::Runtime {
  b2Body* body = nullptr;
  uint64_t serial = 0;  // new for every Box2D body, so colliders notice a replaced one
  bool registered = false;
  // What the node and the body looked like after the last exchange between them.
  Vec3 nodePos;
  // Degrees, while bodyAngle is in radians. Each is compared only with a value from its own side,
  // so conversion rounding never looks like a move.
  float nodeAngle = 0;
  b2Vec2 bodyPos{0, 0};
  float bodyAngle = 0;
  // MovePosition / MoveRotation waiting for the next step, and what they displaced.
  bool hasMove = false, hasTurn = false;
  Vec2 movePos;
  float turnDegrees = 0;
  bool moving = false;
  b2Vec2 savedVelocity{0, 0};
  float savedSpin = 0;
};

Rigidbody2D::Rigidbody2D() : rt_(std::make_unique<Runtime>()) {}

// Velocity is read through the getters because a live body's speed is newer than the one in the
// settings. The fresh runtime means that no body, serial or pending move is shared.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), settings_(other.settings_), rt_(std::make_unique<Runtime>()) {
  settings_.velocity = other.Velocity();
  settings_.angularVelocity = other.AngularVelocity();
}

Rigidbody2D::~Rigidbody2D() {
  // A node freed without its hooks (the end of the process) still leaves the world tidy.
  if (rt_->registered) {
    DestroyBody();
    PhysicsWorld::RemoveBody(this);
    rt_->registered = false;
  }
}

b2Body* Rigidbody2D::Body() const { return rt_->body; }
uint64_t Rigidbody2D::BodySerial() const { return rt_->serial; }

// [SECTION] lifecycle

void Rigidbody2D::OnEnable() {
  PhysicsWorld::AddBody(this);
  rt_->registered = true;
  CreateBody();
}

void Rigidbody2D::OnDisable() {
  // The speeds must be saved before DestroyBody, because without a body the getters return the
  // older settings. CreateBody hands them to the next body.
  if (rt_->body) {
    settings_.velocity = Velocity();
    settings_.angularVelocity = AngularVelocity();
  }
  DestroyBody();
  PhysicsWorld::RemoveBody(this);
  rt_->registered = false;
}

void Rigidbody2D::CreateBody() {
  if (rt_->body) return;
  Node* n = GetNode();
  Vec3 pos = n->Position();
  float angle = n->EulerAngles().z;
  if (!detail::IsFinite({pos.x, pos.y, angle})) {
    Log::Warning("Rigidbody2D on " + n->Path() + ": the node's placement is not a number; the body starts at 0, 0");
    // These zeros are also stored as the last seen placement, so PullFromNode moves the body once
    // the node has finite values again.
    pos = {};
    angle = 0;
  }
  b2BodyDef def;
  def.type = ToB2(settings_.type);
  def.position = ToMeters(pos.xy());
  def.angle = angle * kDeg2Rad;
  def.linearVelocity = ToMeters(settings_.velocity);
  def.angularVelocity = settings_.angularVelocity * kDeg2Rad;
  def.gravityScale = settings_.gravityScale;
  def.fixedRotation = settings_.fixedRotation;
  def.enabled = settings_.simulated;
  def.linearDamping = settings_.linearDrag;
  def.angularDamping = settings_.angularDrag;
  // Lets code holding the Box2D body find this component. It is a plain address, so the body must
  // be gone before the component is; the destructor sees to that.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  rt_->body = PhysicsWorld::B2().CreateBody(&def);
  rt_->serial = ++g_bodySerial;
  rt_->nodePos = pos;
  rt_->nodeAngle = angle;
  // Read back from Box2D instead of reusing the inputs, so the exact comparison in PushToNode
  // finds no change until the body has moved.
  rt_->bodyPos = rt_->body->GetPosition();
  rt_->bodyAngle = rt_->body->GetAngle();
  ApplyMass();
}

void Rigidbody2D::DestroyBody() {
  if (!rt_->body) return;
  // The shapes go with the body; their colliders must forget them first.
  for (Collider2D* c : PhysicsWorld::CollidersOn(this)) c->DestroyShapes();
  PhysicsWorld::B2().DestroyBody(rt_->body);
  rt_->body = nullptr;
  rt_->hasMove = rt_->hasTurn = rt_->moving = false;
}

// Clearing registered also keeps the destructor from calling into the world for a body it no
// longer has.
void Rigidbody2D::Forget() {
  rt_->body = nullptr;
  rt_->registered = false;
  rt_->hasMove = rt_->hasTurn = rt_->moving = false;
}

// [SECTION] settings

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  settings_.type = type;
  if (!rt_->body) return;
  rt_->body->SetType(ToB2(type));  // resets the mass from the shapes
  ApplyMass();
}

Vec2 Rigidbody2D::Velocity() const { return rt_->body ? ToUnits(rt_->body->GetLinearVelocity()) : settings_.velocity; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  settings_.velocity = v;
  if (rt_->body) rt_->body->SetLinearVelocity(ToMeters(v));
}

float Rigidbody2D::AngularVelocity() const {
  return rt_->body ? rt_->body->GetAngularVelocity() * kRad2Deg : settings_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  settings_.angularVelocity = degreesPerSecond;
  if (rt_->body) rt_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  settings_.gravityScale = scale;
  if (!rt_->body) return;
  rt_->body->SetGravityScale(scale);
  rt_->body->SetAwake(true);  // a resting body feels the new weight at once
}

float Rigidbody2D::Mass() const {
  // Not a plain read: the sync may rebuild shapes and so change the mass returned below.
  PhysicsWorld::SyncTransforms();  // new or resized colliders count
  if (rt_->body) return rt_->body->GetMass();
  return settings_.mass;
}

void Rigidbody2D::SetMass(float kilograms) {
  // A negative mass becomes 0, which stands for mass from density.
  settings_.mass = std::max(0.0f, kilograms);
  if (!rt_->body) return;
  if (settings_.mass > 0) {
    ApplyMass();
  } else {
    rt_->body->ResetMassData();
  }
}

void Rigidbody2D::ApplyMass() {
  b2Body* b = rt_->body;
  if (!b || settings_.mass <= 0 || b->GetType() != b2_dynamicBody) return;
  b2MassData md;
  b->GetMassData(&md);
  // Keep the centre of mass and scale the turning inertia with the mass.
  float lever = b2Dot(md.center, md.center);
  float centralI = std::max(0.0f, md.I - md.mass * lever);
  // A ratio of 1 avoids dividing by zero while the body has no mass.
  float ratio = md.mass > 0 ? settings_.mass / md.mass : 1;
  md.I = centralI * ratio + settings_.mass * lever;
  md.mass = settings_.mass;
  b->SetMassData(&md);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  settings_.fixedRotation = fixed;
  if (!rt_->body) return;
  rt_->body->SetFixedRotation(fixed);
  // Box2D works the mass out from the shapes again when this flag changes, which would lose a
  // fixed mass.
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  settings_.simulated = simulated;
  if (rt_->body) rt_->body->SetEnabled(simulated);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  settings_.linearDrag = std::max(0.0f, drag);
  if (rt_->body) rt_->body->SetLinearDamping(settings_.linearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  settings_.angularDrag = std::max(0.0f, drag);
  if (rt_->body) rt_->body->SetAngularDamping(settings_.angularDrag);
}

// [SECTION] motion

Vec2 Rigidbody2D::Position() const {
  return rt_->body ? ToUnits(rt_->body->GetPosition()) : GetNode()->Position().xy();
}

float Rigidbody2D::Rotation() const {
  return rt_->body ? rt_->body->GetAngle() * kRad2Deg : GetNode()->EulerAngles().z;
}

// Only records the target, so a later call before the step replaces it. BeginStep does the moving.
void Rigidbody2D::MovePosition(Vec2 position) {
  rt_->hasMove = true;
  rt_->movePos = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
  rt_->hasTurn = true;
  rt_->turnDegrees = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, bool impulse) {
  if (!rt_->body) return;
  b2Vec2 f = ToMeters(force);
  if (impulse) {
    rt_->body->ApplyLinearImpulseToCenter(f, true);
  } else {
    rt_->body->ApplyForceToCenter(f, true);
  }
}

// Torque contains length twice, so the scale is applied twice: 20000 becomes 2. Without a body the
// call is dropped, not kept for later.
void Rigidbody2D::AddTorque(float torque, bool impulse) {
  if (!rt_->body) return;
  // kg·units²/s² to kg·m²/s²
  float t = torque / (PhysicsWorld::kUnitsPerMeter * PhysicsWorld::kUnitsPerMeter);
  if (impulse) {
    rt_->body->ApplyAngularImpulse(t, true);
  } else {
    rt_->body->ApplyTorque(t, true);
  }
}

bool Rigidbody2D::IsAwake() const { return rt_->body && rt_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (rt_->body) rt_->body->SetAwake(true);
}

// [SECTION] world side

void Rigidbody2D::PullFromNode() {
  b2Body* b = rt_->body;
  if (!b) return;
  Node* n = GetNode();
  Vec3 pos = n->Position();
  float angle = n->EulerAngles().z;
  if (pos == rt_->nodePos && angle == rt_->nodeAngle) return;
  if (!detail::IsFinite({pos.x, pos.y, angle})) return;  // keeps the last good place
  // If the node's angle did not change, the body keeps its own radians and picks up no rounding
  // from degrees.
  float radians = angle == rt_->nodeAngle ? b->GetAngle() : angle * kDeg2Rad;
  detail::WakeTouching(b);
  b->SetTransform(ToMeters(pos.xy()), radians);
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
  rt_->nodePos = pos;
  rt_->nodeAngle = angle;
  // Recording the body's side too stops PushToNode from writing this same placement straight back.
  rt_->bodyPos = b->GetPosition();
  rt_->bodyAngle = b->GetAngle();
}

void Rigidbody2D::BeginStep(float dt) {
  b2Body* b = rt_->body;
  if (!b || (!rt_->hasMove && !rt_->hasTurn)) return;
  b2Vec2 target = rt_->hasMove ? ToMeters(rt_->movePos) : b->GetPosition();
  float turn = rt_->hasTurn ? rt_->turnDegrees * kDeg2Rad : b->GetAngle();
  if (b->GetType() == b2_staticBody || !b->IsEnabled()) {
    // Nothing to sweep: put it there.
    b->SetTransform(target, turn);
    rt_->hasMove = rt_->hasTurn = false;
    return;
  }
  rt_->moving = true;
  rt_->savedVelocity = b->GetLinearVelocity();
  rt_->savedSpin = b->GetAngularVelocity();
  // The speed that closes the gap in one step: 0.5 m with a dt of 0.02 gives 25 m/s. dt must not
  // be 0.
  if (rt_->hasMove) b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
  // The difference is not wrapped: from 350 degrees, a target of 370 asks for 20 forward, but 10
  // asks for 340 back.
  if (rt_->hasTurn) b->SetAngularVelocity((turn - b->GetAngle()) / dt);
  b->SetAwake(true);
}

void Rigidbody2D::EndStep() {
  b2Body* b = rt_->body;
  if (!b || !rt_->moving) return;
  // A kinematic body lands exactly on the target; a dynamic one may have been stopped.
  if (b->GetType() == b2_kinematicBody) {
    b->SetTransform(rt_->hasMove ? ToMeters(rt_->movePos) : b->GetPosition(),
                    rt_->hasTurn ? rt_->turnDegrees * kDeg2Rad : b->GetAngle());
  }
  // Only what BeginStep replaced is restored, so after a move without a turn the spin from the
  // solve stays.
  if (rt_->hasMove) b->SetLinearVelocity(rt_->savedVelocity);
  if (rt_->hasTurn) b->SetAngularVelocity(rt_->savedSpin);
  rt_->moving = rt_->hasMove = rt_->hasTurn = false;
}

void Rigidbody2D::PushToNode() {
  b2Body* b = rt_->body;
  if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) return;
  b2Vec2 p = b->GetPosition();
  float a = b->GetAngle();
  // A resting body leaves its node untouched.
  if (p == rt_->bodyPos && a == rt_->bodyAngle) return;
  Node* n = GetNode();
  Vec3 cur = n->Position();
  Vec2 u = ToUnits(p);
  n->SetPosition({u.x, u.y, cur.z});
  // Skipped for a pure move, so the node's angles are not rewritten without need.
  if (a != rt_->bodyAngle) {
    Vec3 e = n->EulerAngles();
    e.z = a * kRad2Deg;
    n->SetEulerAngles(e);
  }
  // Read back from the node because it may return slightly different numbers than it was given,
  // and PullFromNode would take any difference for a move by game code.
  rt_->nodePos = n->Position();
  rt_->nodeAngle = n->EulerAngles().z;
  rt_->bodyPos = p;
  rt_->bodyAngle = a;
}

}  // namespace vz
