/*
 * Registers the 2D body and collider types with the component registry, tying each JSON field name
 * to a function that reads the value and passes it to the component's setter. Going through
 * setters keeps their clamping and change marking: a friction of -1 reads without error, then
 * SetFriction stores 0. Each reader returns an error text, empty on success, and a value that
 * fails to read never reaches its setter.
 */
#include "engine/physics/PhysicsComponents.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/JsonRead.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace vz {
namespace {
using json = nlohmann::json;
using Registry = ComponentRegistry;

/// A field read with the registry's readers and handed to a setter.
template <class T, class V>
std::function<std::string(T&, const json&, PrefabContext&)> Set(void (T::*set)(V)) {
  // The decay gives a plain local to read into even when the setter takes a const reference.
  return [set](T& c, const json& j, PrefabContext&) -> std::string {
    std::decay_t<V> v{};
    std::string e = Registry::ReadValue(j, v);
    if (e.empty()) (c.*set)(v);
    return e;
  };
}

/// The setters of the base class, reached through the derived one.
template <class T, class V>
std::function<std::string(T&, const json&, PrefabContext&)> SetBase(void (Collider2D::*set)(V)) {
  // A pointer to a Collider2D setter names the base class, so T cannot be deduced from it and
  // callers spell it out.
  return [set](T& c, const json& j, PrefabContext&) -> std::string {
    std::decay_t<V> v{};
    std::string e = Registry::ReadValue(j, v);
    if (e.empty()) (static_cast<Collider2D&>(c).*set)(v);
    return e;
  };
}

// The names stand in enum order because the index found is cast straight to the type: "Kinematic"
// matches at 1, just as the number 1 does. Matching is case-sensitive, and a number such as 3
// falls through to the error.
std::string ReadBodyType(const json& j, RigidbodyType2D& out) {
  static const char* names[] = {"Dynamic", "Kinematic", "Static"};
  if (int32_t v = -1; j.is_number() && JsonRead::Value(j, v).empty() && v >= 0 && v <= 2) {
    out = static_cast<RigidbodyType2D>(v);
    return {};
  }
  if (j.is_string())
    for (int i = 0; i < 3; ++i)
      if (j.get<std::string>() == names[i]) {
        out = static_cast<RigidbodyType2D>(i);
        return {};
      }
  return "expects one of Dynamic (0), Kinematic (1), Static (2)";
}

std::string ReadPoints(const json& j, std::vector<Vec2>& out) {
  if (!j.is_array()) return "expects a list of [x, y] points";
  out.clear();
  for (const json& p : j) {
    Vec2 v;
    // Earlier points are already stored, so the size is the failing index, counted from 0: a bad
    // third point reports "point 2".
    if (std::string e = Registry::ReadValue(p, v); !e.empty()) return "point " + std::to_string(out.size()) + ": " + e;
    out.push_back(v);
  }
  return {};
}

// Returns the same entry so that a shape can chain its own field after the shared ones.
template <class T>
Registry::Entry<T>& ColliderFields(Registry::Entry<T>& e) {
  return e.Custom("isTrigger", SetBase<T>(&Collider2D::SetTrigger))
      .Custom("friction", SetBase<T>(&Collider2D::SetFriction))
      .Custom("bounciness", SetBase<T>(&Collider2D::SetBounciness))
      .Custom("density", SetBase<T>(&Collider2D::SetDensity))
      .Custom("offset", SetBase<T>(&Collider2D::SetOffset));
}
}  // namespace

void RegisterPhysicsComponents() {
  Registry::Register<Rigidbody2D>("Rigidbody2D")
      .Custom("bodyType",
              [](Rigidbody2D& rb, const json& j, PrefabContext&) -> std::string {
                RigidbodyType2D t{};
                std::string e = ReadBodyType(j, t);
                if (e.empty()) rb.SetBodyType(t);
                return e;
              })
      .Custom("gravityScale", Set(&Rigidbody2D::SetGravityScale))
      .Custom("mass", Set(&Rigidbody2D::SetMass))
      .Custom("fixedRotation", Set(&Rigidbody2D::SetFixedRotation))
      .Custom("simulated", Set(&Rigidbody2D::SetSimulated))
      .Custom("linearDrag", Set(&Rigidbody2D::SetLinearDrag))
      .Custom("angularDrag", Set(&Rigidbody2D::SetAngularDrag))
      .Custom("velocity", Set(&Rigidbody2D::SetVelocity))
      .Custom("angularVelocity", Set(&Rigidbody2D::SetAngularVelocity));

  auto box = Registry::Register<BoxCollider2D>("BoxCollider2D");
  ColliderFields(box).Custom("size", Set(&BoxCollider2D::SetSize));

  auto circle = Registry::Register<CircleCollider2D>("CircleCollider2D");
  ColliderFields(circle).Custom("radius", Set(&CircleCollider2D::SetRadius));

  auto polygon = Registry::Register<PolygonCollider2D>("PolygonCollider2D");
  ColliderFields(polygon).Custom("points", [](PolygonCollider2D& c, const json& j, PrefabContext&) -> std::string {
    // Parsed into a local list first, so one bad point leaves the collider's current outline
    // untouched.
    std::vector<Vec2> points;
    std::string e = ReadPoints(j, points);
    if (e.empty()) c.SetPoints(std::move(points));
    return e;
  });
}

}  // namespace vz
