#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/foundation/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsDetail.h"
#include "engine/scene/Node.h"

namespace vz {

using detail::ToMeters;

namespace {
uint64_t g_colliderSerial = 0;

// Rigidbody2D is final, so its exact type tells it apart; colliders look for their body up
// the tree on every step, and dynamic_cast compares class names on the way.
Rigidbody2D* AsBody(Component* c) { return typeid(*c) == typeid(Rigidbody2D) ? static_cast<Rigidbody2D*>(c) : nullptr; }
}  // namespace

struct Collider2D::Runtime {
  uint64_t serial = ++g_colliderSerial;  // order of creation: pairs and queries are reported in it
  bool registered = false;
  bool changed = true;  // settings changed since the pieces were cut
  // The pieces of the shapes in the node's units, cut when the settings change.
  struct Piece {
    bool circle = false;
    Vec2 centre;
    float radius = 0;
    std::vector<Vec2> points;
  };
  std::vector<Piece> pieces;
  // What the shapes were built on.
  bool built = false;
  Ref<Rigidbody2D> attached;
  uint64_t attachedSerial = 0;
  detail::Affine2 placement;
  b2Body* body = nullptr;     // where the fixtures are
  b2Body* ownBody = nullptr;  // a static body of our own when no rigid body takes us
  std::vector<b2Fixture*> fixtures;
  Vec3 nodePos;  // the own body's node placement at the last exchange
  float nodeAngle = 0;
};

Collider2D::Collider2D() : rt_(std::make_unique<Runtime>()) {}

Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      friction_(other.friction_),
      bounciness_(other.bounciness_),
      density_(other.density_),
      offset_(other.offset_),
      rt_(std::make_unique<Runtime>()) {}

Collider2D::~Collider2D() {
  if (rt_->registered) {
    DestroyShapes();
    PhysicsWorld::RemoveCollider(this);
    rt_->registered = false;
  }
}

uint64_t Collider2D::CreationOrder() const { return rt_->serial; }
b2Body* Collider2D::Body() const { return rt_->body; }
const std::vector<b2Fixture*>& Collider2D::Fixtures() const { return rt_->fixtures; }
Rigidbody2D* Collider2D::BuiltOn() const { return rt_->built ? rt_->attached.Get() : nullptr; }

void Collider2D::Forget() {
  Runtime& r = *rt_;
  r.fixtures.clear();
  r.body = r.ownBody = nullptr;
  r.built = false;
  r.attached = nullptr;
  r.registered = false;
}

void Collider2D::OnEnable() {
  PhysicsWorld::AddCollider(this);
  rt_->registered = true;
  // Built at the next step or query, when the node's other components are in place.
}

void Collider2D::OnDisable() {
  DestroyShapes();
  PhysicsWorld::RemoveCollider(this);
  rt_->registered = false;
}

// [SECTION] settings

void Collider2D::MarkChanged() { rt_->changed = true; }

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkChanged();
}

void Collider2D::SetFriction(float friction) {
  friction = std::max(0.0f, friction);
  if (friction == friction_) return;
  friction_ = friction;
  MarkChanged();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness = std::clamp(bounciness, 0.0f, 1.0f);
  if (bounciness == bounciness_) return;
  bounciness_ = bounciness;
  MarkChanged();
}

void Collider2D::SetDensity(float density) {
  density = std::max(0.0f, density);
  if (density == density_) return;
  density_ = density;
  MarkChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  if (rt_->built) return rt_->attached.Get();
  for (const Node* n = GetNode(); n; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* rb = AsBody(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  PhysicsWorld::SyncTransforms();
  b2Vec2 p = ToMeters(worldPoint);
  return std::any_of(rt_->fixtures.begin(), rt_->fixtures.end(), [&](b2Fixture* f) { return f->TestPoint(p); });
}

// [SECTION] world side

void Collider2D::DestroyShapes() {
  Runtime& r = *rt_;
  if (r.body) {
    detail::WakeTouching(r.body);  // what rested on the shape must not hang in the air
    for (b2Fixture* f : r.fixtures) r.body->DestroyFixture(f);
  }
  r.fixtures.clear();
  if (r.ownBody) PhysicsWorld::B2().DestroyBody(r.ownBody);
  bool hadBody = r.body && r.body != r.ownBody;
  r.ownBody = nullptr;
  r.body = nullptr;
  r.built = false;
  // Losing a shape resets the body's mass from the rest; a fixed mass stays fixed.
  if (hadBody)
    if (Rigidbody2D* rb = r.attached.Get()) rb->ApplyMass();
  r.attached = nullptr;
}

// Sync runs in phases: find the body, follow the node when nothing else changed, rebuild
// the outline pieces after a setting changed, attach to the body, make the fixtures.
void Collider2D::Sync() {
  Runtime& r = *rt_;
  if (!r.registered || IsDestroyed()) return;
  Node* node = GetNode();
  Rigidbody2D* rb = NearestBody();
  detail::Affine2 placement = detail::ShapeToBody(node, rb ? rb->GetNode() : node);
  bool same = r.built && !r.changed && r.attached.Get() == rb &&
              (rb ? rb->BodySerial() == r.attachedSerial : r.ownBody != nullptr) && placement == r.placement;
  if (same) {
    if (!rb) FollowNode();
    return;
  }
  DestroyShapes();
  if (r.changed) RebuildPieces();
  AttachTo(rb, placement);
  MakeFixtures(placement);
  if (rb) rb->ApplyMass();
}

Rigidbody2D* Collider2D::NearestBody() const {
  // The nearest body in the world on this node or above.
  for (Node* n = GetNode(); n; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* b = AsBody(c.get()); b && b->IsActiveAndEnabled() && b->Body()) return b;
  return nullptr;
}

void Collider2D::FollowNode() {
  // A static collider moves with its node.
  Runtime& r = *rt_;
  Node* node = GetNode();
  Vec3 pos = node->Position();
  float angle = node->EulerAngles().z;
  if ((pos != r.nodePos || angle != r.nodeAngle) && detail::IsFinite({pos.x, pos.y, angle})) {
    detail::WakeTouching(r.ownBody);  // what rested on it, before the contacts move
    r.ownBody->SetTransform(ToMeters(pos.xy()), angle * kDeg2Rad);
    r.nodePos = pos;
    r.nodeAngle = angle;
  }
}

void Collider2D::RebuildPieces() {
  Runtime& r = *rt_;
  Node* node = GetNode();
  r.changed = false;
  r.pieces.clear();
  std::vector<LocalShape> shapes;
  LocalShapes(shapes);
  for (LocalShape& s : shapes) {
    if (s.circle) {
      if (s.radius > 0) {
        r.pieces.push_back({true, s.centre, s.radius, {}});
      } else {
        Log::Warning(std::string(TypeName()) + " on " + node->Path() + ": the radius must be above 0; it has no shape");
      }
      continue;
    }
    std::vector<std::vector<Vec2>> cut;
    std::string reason;
    if (!detail::SplitOutline(s.points, cut, reason)) {
      Log::Warning(std::string(TypeName()) + " on " + node->Path() + ": " + reason + "; it has no shape");
      continue;
    }
    for (auto& c : cut) r.pieces.push_back({false, {}, 0, std::move(c)});
  }
}

void Collider2D::AttachTo(Rigidbody2D* rb, const detail::Affine2& placement) {
  Runtime& r = *rt_;
  if (rb) {
    r.body = rb->Body();
    r.attachedSerial = rb->BodySerial();
  } else {
    // No body above: a static body of its own, where the node is.
    Node* node = GetNode();
    Vec3 pos = node->Position();
    float angle = node->EulerAngles().z;
    if (!detail::IsFinite({pos.x, pos.y, angle})) {
      pos = {};
      angle = 0;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToMeters(pos.xy());
    def.angle = angle * kDeg2Rad;
    r.ownBody = PhysicsWorld::B2().CreateBody(&def);
    r.body = r.ownBody;
    r.nodePos = pos;
    r.nodeAngle = angle;
  }
  r.attached = rb;
  r.placement = placement;
  r.built = true;
}

void Collider2D::MakeFixtures(const detail::Affine2& placement) {
  Runtime& r = *rt_;
  b2FixtureDef def;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.density = density_;
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  for (const Runtime::Piece& p : r.pieces) {
    // A piece squashed to nothing (a node scaled to 0, say) is simply left out.
    if (p.circle) {
      float radius = p.radius * placement.MaxScale() / PhysicsWorld::kUnitsPerMeter;
      b2Vec2 centre = ToMeters(placement.Apply(p.centre));
      if (!(radius > 1e-4f) || !std::isfinite(radius) || !centre.IsValid()) continue;
      b2CircleShape circle;
      circle.m_p = centre;
      circle.m_radius = radius;
      def.shape = &circle;
      r.fixtures.push_back(r.body->CreateFixture(&def));
    } else {
      std::vector<b2Vec2> pts;
      pts.reserve(p.points.size());
      for (Vec2 v : p.points) pts.push_back(ToMeters(placement.Apply(v)));
      b2PolygonShape poly;
      if (!detail::MakePolygon(pts, poly)) continue;
      def.shape = &poly;
      r.fixtures.push_back(r.body->CreateFixture(&def));
    }
  }
}

}  // namespace vz
