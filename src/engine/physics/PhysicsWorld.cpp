#include "engine/physics/PhysicsWorld.h"

// [SECTION] state   [SECTION] registry   [SECTION] step   [SECTION] pairs
// [SECTION] notifications   [SECTION] queries

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/foundation/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsDetail.h"
#include "engine/scene/Node.h"

namespace vz {

using detail::ToMeters;
using detail::ToUnits;

namespace {

// [SECTION] state

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

using PairKey = std::pair<uint64_t, uint64_t>;

/// Two colliders that overlap or touch; `a` is the older one.
struct Pair {
  Ref<Collider2D> a, b;
  Collision2D info;  // seen from a (collisions only)
};

enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

struct Event {
  Kind kind;
  Pair pair;
};

/// Notes how fast two bodies met, before the solver takes the speed out.
class FirstTouch : public b2ContactListener {
 public:
  std::map<PairKey, Vec2> relativeVelocity;  // b's velocity minus a's, units per second

  void BeginContact(b2Contact* c) override {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    Vec2 va = ToUnits(fa->GetBody()->GetLinearVelocity());
    Vec2 vb = ToUnits(fb->GetBody()->GetLinearVelocity());
    if (Order(ca) > Order(cb)) std::swap(va, vb);
    relativeVelocity[Key(ca, cb)] = vb - va;
  }

  static uint64_t Order(const Collider2D* c) { return c->CreationOrder(); }
  static PairKey Key(const Collider2D* x, const Collider2D* y) {
    uint64_t a = Order(x), b = Order(y);
    return a < b ? PairKey{a, b} : PairKey{b, a};
  }
};

struct State {
  std::unique_ptr<b2World> world;
  Vec2 gravity = PhysicsWorld::kDefaultGravity;
  std::vector<Rigidbody2D*> bodies;    // shown and enabled, in the order they joined
  std::vector<Collider2D*> colliders;  // likewise
  std::map<PairKey, Pair> triggers;    // overlapping after the last step
  std::map<PairKey, Pair> collisions;  // touching after the last step
  FirstTouch listener;
};

// Never freed: components freed during the process's own teardown still find it.
State& S() {
  static State* state = new State;
  return *state;
}

}  // namespace

// [SECTION] registry

b2World& PhysicsWorld::B2() {
  State& s = S();
  if (!s.world) {
    s.world = std::make_unique<b2World>(ToMeters(s.gravity));
    s.world->SetContactListener(&s.listener);
  }
  return *s.world;
}

void PhysicsWorld::AddBody(Rigidbody2D* body) {
  auto& v = S().bodies;
  if (std::find(v.begin(), v.end(), body) == v.end()) v.push_back(body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) { std::erase(S().bodies, body); }

void PhysicsWorld::AddCollider(Collider2D* collider) {
  auto& v = S().colliders;
  if (std::find(v.begin(), v.end(), collider) == v.end()) v.push_back(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) { std::erase(S().colliders, collider); }

std::vector<Collider2D*> PhysicsWorld::CollidersOn(const Rigidbody2D* body) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : S().colliders)
    if (c->BuiltOn() == body) out.push_back(c);
  return out;
}

int PhysicsWorld::BodyCount() { return static_cast<int>(S().bodies.size()); }
int PhysicsWorld::ColliderCount() { return static_cast<int>(S().colliders.size()); }

Vec2 PhysicsWorld::Gravity() { return S().gravity; }

void PhysicsWorld::SetGravity(Vec2 unitsPerSecond2) {
  State& s = S();
  s.gravity = unitsPerSecond2;
  if (!s.world) return;
  s.world->SetGravity(ToMeters(unitsPerSecond2));
  // Resting bodies would otherwise sleep through the change.
  for (b2Body* b = s.world->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::ResetForTests() {
  State& s = S();
  for (Rigidbody2D* b : s.bodies) b->Forget();
  for (Collider2D* c : s.colliders) c->Forget();
  s.bodies.clear();
  s.colliders.clear();
  s.triggers.clear();
  s.collisions.clear();
  s.listener.relativeVelocity.clear();
  s.world.reset();
  s.gravity = kDefaultGravity;
}

// [SECTION] step

void PhysicsWorld::SyncTransforms() {
  State& s = S();
  // Syncing calls no game code, so the lists stay put while we walk them.
  for (Rigidbody2D* b : s.bodies) {
    if (!b->Body()) {
      b->CreateBody();
    } else {
      b->PullFromNode();
    }
  }
  for (size_t i = 0; i < s.colliders.size(); ++i) s.colliders[i]->Sync();
}

namespace {
void UpdatePairs(State& s, std::vector<Event>& events);
void Deliver(std::vector<Event>& events);
}  // namespace

void PhysicsWorld::Step(float dt) {
  State& s = S();
  if (!(dt > 0)) return;
  if (s.bodies.empty() && s.colliders.empty() && s.triggers.empty() && s.collisions.empty()) return;

  SyncTransforms();  // moves, scales and new colliders made by game code since the last step
  for (Rigidbody2D* b : s.bodies) b->BeginStep(dt);
  // Long frames are cut into equal steps: the solver is stable at a frame rate, not at 10 fps.
  int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxStepSeconds - 1e-3f)), 1, 16);
  float h = dt / static_cast<float>(steps);
  b2World& world = B2();
  for (int i = 0; i < steps; ++i) world.Step(h, 8, 3);
  for (Rigidbody2D* b : s.bodies) {
    b->EndStep();
    b->PushToNode();
  }

  std::vector<Event> events;
  UpdatePairs(s, events);
  s.listener.relativeVelocity.clear();
  Deliver(events);  // last: receivers may change anything
}

// [SECTION] pairs

namespace {

bool BothStatic(const b2Body* a, const b2Body* b) {
  return a->GetType() == b2_staticBody && b->GetType() == b2_staticBody;
}

/// Finds what overlaps the fixtures of one trigger.
class TriggerQuery : public b2QueryCallback {
 public:
  TriggerQuery(Collider2D* trigger, b2Fixture* fixture, std::map<PairKey, Pair>& found)
      : trigger_(trigger), fixture_(fixture), found_(found) {}

  bool ReportFixture(b2Fixture* g) override {
    Collider2D* other = ColliderOf(g);
    if (!other || other == trigger_ || other->IsDestroyed()) return true;
    b2Body* ba = fixture_->GetBody();
    b2Body* bb = g->GetBody();
    if (ba == bb || BothStatic(ba, bb)) return true;
    PairKey key = FirstTouch::Key(trigger_, other);
    if (found_.count(key)) return true;
    if (!b2TestOverlap(fixture_->GetShape(), 0, g->GetShape(), 0, ba->GetTransform(), bb->GetTransform())) return true;
    bool triggerFirst = FirstTouch::Order(trigger_) < FirstTouch::Order(other);
    Pair p;
    p.a = triggerFirst ? trigger_ : other;
    p.b = triggerFirst ? other : trigger_;
    found_.emplace(key, std::move(p));
    return true;
  }

 private:
  Collider2D* trigger_;
  b2Fixture* fixture_;
  std::map<PairKey, Pair>& found_;
};

std::map<PairKey, Pair> FindTriggerPairs(State& s) {
  std::map<PairKey, Pair> found;
  for (Collider2D* t : s.colliders) {
    b2Body* body = detail::PhysicsAccess::Body(*t);
    if (!t->IsTrigger() || t->IsDestroyed() || !body || !body->IsEnabled()) continue;
    for (b2Fixture* f : detail::PhysicsAccess::Fixtures(*t)) {
      TriggerQuery q(t, f, found);
      s.world->QueryAABB(&q, f->GetAABB(0));
    }
  }
  return found;
}

std::map<PairKey, Pair> FindCollisionPairs(State& s) {
  std::map<PairKey, Pair> found;
  for (b2Contact* c = s.world->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) continue;
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb || ca->IsDestroyed() || cb->IsDestroyed()) continue;
    PairKey key = FirstTouch::Key(ca, cb);
    if (found.count(key)) continue;  // one pair for colliders made of several pieces
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    Vec2 point;
    for (int i = 0; i < n; ++i) point += ToUnits(wm.points[i]) * (1.0f / static_cast<float>(n));
    Vec2 normal{wm.normal.x, wm.normal.y};  // from fixture A towards fixture B
    bool aFirst = FirstTouch::Order(ca) < FirstTouch::Order(cb);
    Pair p;
    p.a = aFirst ? ca : cb;
    p.b = aFirst ? cb : ca;
    b2Body* bodyA = (aFirst ? fa : fb)->GetBody();
    b2Body* bodyB = (aFirst ? fb : fa)->GetBody();
    p.info.point = point;
    p.info.normal = aFirst ? normal : -normal;
    auto rv = s.listener.relativeVelocity.find(key);
    p.info.relativeVelocity = rv != s.listener.relativeVelocity.end()
                                  ? rv->second
                                  : ToUnits(bodyB->GetLinearVelocity()) - ToUnits(bodyA->GetLinearVelocity());
    found.emplace(key, std::move(p));
  }
  return found;
}

/// Enter for new pairs, stay for all current ones, exit for those gone; the new set replaces
/// the old.
void Diff(std::map<PairKey, Pair>& old, std::map<PairKey, Pair> now, Kind enter, Kind stay, Kind exit,
          std::vector<Event>& enters, std::vector<Event>& stays, std::vector<Event>& exits) {
  for (auto& [key, p] : now) {
    if (!old.count(key)) enters.push_back({enter, p});
    stays.push_back({stay, p});
  }
  for (auto& [key, p] : old)
    if (!now.count(key)) exits.push_back({exit, p});
  old = std::move(now);
}

void UpdatePairs(State& s, std::vector<Event>& events) {
  std::vector<Event> enters, stays, exits;
  Diff(s.triggers, FindTriggerPairs(s), Kind::TriggerEnter, Kind::TriggerStay, Kind::TriggerExit, enters, stays, exits);
  Diff(s.collisions, FindCollisionPairs(s), Kind::CollisionEnter, Kind::CollisionStay, Kind::CollisionExit, enters,
       stays, exits);
  for (auto* list : {&enters, &stays, &exits})
    for (Event& e : *list) events.push_back(std::move(e));
}

// [SECTION] notifications

/// Calls the receivers of one side: the shown, enabled components of the collider's node and
/// of its body's node. A notification under way reaches both sides even when a receiver
/// destroys a collider (nothing is freed before the end of the frame); later ones skip it.
void Notify(Collider2D& self, Collider2D& other, Kind kind, const Collision2D& seen) {
  std::vector<Node*> nodes{self.GetNode()};
  if (Rigidbody2D* rb = self.AttachedRigidbody(); rb && rb->GetNode() != self.GetNode()) nodes.push_back(rb->GetNode());
  std::vector<Ref<Component>> receivers;
  for (Node* n : nodes)
    for (auto& c : n->Components()) receivers.emplace_back(c.get());
  for (auto& r : receivers) {
    Component* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    switch (kind) {
      case Kind::TriggerEnter:
        if (auto* h = dynamic_cast<ITriggerEnter2D*>(c)) h->OnTriggerEnter2D(other);
        break;
      case Kind::TriggerStay:
        if (auto* h = dynamic_cast<ITriggerStay2D*>(c)) h->OnTriggerStay2D(other);
        break;
      case Kind::TriggerExit:
        if (auto* h = dynamic_cast<ITriggerExit2D*>(c)) h->OnTriggerExit2D(other);
        break;
      case Kind::CollisionEnter:
        if (auto* h = dynamic_cast<ICollisionEnter2D*>(c)) h->OnCollisionEnter2D(seen);
        break;
      case Kind::CollisionStay:
        if (auto* h = dynamic_cast<ICollisionStay2D*>(c)) h->OnCollisionStay2D(seen);
        break;
      case Kind::CollisionExit:
        if (auto* h = dynamic_cast<ICollisionExit2D*>(c)) h->OnCollisionExit2D(seen);
        break;
    }
  }
}

bool Alive(const Ref<Collider2D>& r) { return r && !r->IsDestroyed(); }

bool IsExit(Kind k) { return k == Kind::TriggerExit || k == Kind::CollisionExit; }

void Deliver(std::vector<Event>& events) {
  for (Event& e : events) {
    if (!Alive(e.pair.a) || !Alive(e.pair.b)) continue;
    // A collider hidden or disabled by an earlier receiver is out of this step's enters and
    // stays; its exit comes with the next step.
    if (!IsExit(e.kind) && (!e.pair.a->IsActiveAndEnabled() || !e.pair.b->IsActiveAndEnabled())) continue;
    Collider2D* a = e.pair.a.Get();
    Collider2D* b = e.pair.b.Get();
    Collision2D fromA = e.pair.info;
    fromA.self = a;
    fromA.other = b;
    Collision2D fromB = e.pair.info;
    fromB.self = b;
    fromB.other = a;
    fromB.normal = -fromB.normal;
    fromB.relativeVelocity = -fromB.relativeVelocity;
    Notify(*a, *b, e.kind, fromA);
    if (e.pair.a && e.pair.b) Notify(*b, *a, e.kind, fromB);
  }
}

// [SECTION] queries

/// Keeps the nearest crossing of each collider.
class RayQuery : public b2RayCastCallback {
 public:
  explicit RayQuery(bool includeTriggers) : includeTriggers_(includeTriggers) {}
  std::map<Collider2D*, RaycastHit2D> hits;

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    if (!c || c->IsDestroyed() || (!includeTriggers_ && f->IsSensor())) return -1;  // -1: ignore, go on
    auto it = hits.find(c);
    if (it != hits.end() && it->second.fraction <= fraction) return 1;
    RaycastHit2D h;
    h.collider = c;
    h.point = ToUnits(point);
    h.normal = {normal.x, normal.y};
    h.fraction = fraction;  // of the Box2D ray; turned into units by the caller
    hits[c] = h;
    return 1;  // every hit, not just the nearest
  }

 private:
  bool includeTriggers_;
};

/// The fixtures containing a point.
class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 p, bool includeTriggers) : p_(p), includeTriggers_(includeTriggers) {}
  std::vector<Collider2D*> found;

  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = ColliderOf(f);
    if (!c || c->IsDestroyed() || (!includeTriggers_ && f->IsSensor())) return true;
    if (std::find(found.begin(), found.end(), c) == found.end() && f->TestPoint(p_)) found.push_back(c);
    return true;
  }

 private:
  b2Vec2 p_;
  bool includeTriggers_;
};

std::vector<Collider2D*> PointQueryAll(State& s, Vec2 point, bool includeTriggers) {
  if (!s.world || !std::isfinite(point.x) || !std::isfinite(point.y)) return {};
  b2Vec2 p = ToMeters(point);
  PointQuery q(p, includeTriggers);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  s.world->QueryAABB(&q, box);
  std::sort(q.found.begin(), q.found.end(),
            [](Collider2D* x, Collider2D* y) { return FirstTouch::Order(x) < FirstTouch::Order(y); });
  return q.found;
}

}  // namespace

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) {
  SyncTransforms();
  State& s = S();
  Vec2 dir = direction.Normalized();
  bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(dir.x) && std::isfinite(dir.y);
  if (!s.world || !finite || (dir.x == 0 && dir.y == 0) || !(distance > 0)) return {};
  // Box2D needs an end point; "unlimited" is far beyond any canvas.
  const float kFar = 1e6f;
  bool unlimited = !std::isfinite(distance);
  float length = unlimited ? kFar : distance;
  RayQuery q(includeTriggers);
  s.world->RayCast(&q, ToMeters(origin), ToMeters(origin + dir * length));

  std::vector<RaycastHit2D> out;
  // A ray that starts inside a collider hits it at once (Box2D does not report those).
  for (Collider2D* c : PointQueryAll(s, origin, includeTriggers)) {
    RaycastHit2D h;
    h.collider = c;
    h.point = origin;
    h.normal = -dir;
    out.push_back(h);
  }
  for (auto& [c, h] : q.hits) {
    if (std::any_of(out.begin(), out.end(), [c = c](const RaycastHit2D& o) { return o.collider == c; })) continue;
    RaycastHit2D hit = h;
    hit.distance = Vec2::Distance(origin, hit.point);
    hit.fraction = unlimited ? 0 : hit.distance / length;
    out.push_back(hit);
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return FirstTouch::Order(x.collider) < FirstTouch::Order(y.collider);
  });
  return out;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) {
  auto all = RaycastAll(origin, direction, distance, includeTriggers);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, bool includeTriggers) {
  SyncTransforms();
  return PointQueryAll(S(), point, includeTriggers);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, bool includeTriggers) {
  auto all = OverlapPointAll(point, includeTriggers);
  return all.empty() ? nullptr : all.front();
}

}  // namespace vz
