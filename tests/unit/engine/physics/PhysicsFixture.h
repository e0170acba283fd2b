#pragma once
// A headless 540 x 960 screen with one canvas built in code (1080 x 1920 canvas units,
// origin at the centre, y up), helpers that put physics nodes on it, and a component that
// writes down every notification it receives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "support/TestSupport.h"

namespace vz::test {

/// Every trigger and collision notification, in the order received.
class Recorder : public Component,
                 public ITriggerEnter2D,
                 public ITriggerStay2D,
                 public ITriggerExit2D,
                 public ICollisionEnter2D,
                 public ICollisionStay2D,
                 public ICollisionExit2D {
  VZ_COMPONENT(Recorder)
 public:
  struct Entry {
    std::string kind;  // "enter", "stay", "exit", "hit", "touch", "leave"
    std::string tag;   // the other collider's node tag
    long long frame;
    Collision2D collision;
  };
  std::vector<Entry> log;
  /// Runs after each entry is written (a receiver that acts on what it hears).
  std::function<void(const std::string& kind, Collider2D& other)> react;

  int Count(const std::string& kind, const std::string& tag = "") const {
    int n = 0;
    for (auto& e : log)
      if (e.kind == kind && (tag.empty() || e.tag == tag)) ++n;
    return n;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (auto& e : log) out.push_back(e.kind);
    return out;
  }

  void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override { Note("hit", *c.other, c); }
  void OnCollisionStay2D(const Collision2D& c) override { Note("touch", *c.other, c); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("leave", *c.other, c); }

 private:
  void Note(const char* kind, Collider2D& other, const Collision2D& c = {}) {
    log.push_back({kind, other.GetNode()->Tag(), Time::frameCount, c});
    if (react) react(kind, other);
  }
};

/// Moves its node along x by `speed` units per second in Update, as game code walks a node.
class Walker : public Component {
  VZ_COMPONENT(Walker)
 public:
  float speed = 0;

 protected:
  void Update() override {
    Vec3 p = GetNode()->LocalPosition();
    p.x += speed * Time::deltaTime;
    GetNode()->SetLocalPosition(p);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  PhysicsTest() : h_(Harness::Options{.installGame = false}) {
    canvas_ = Node::Create("Canvas");
    canvas_->AddComponent<CanvasScaler>();
    canvas_->AddComponent<Canvas>();
  }

  /// A UI node centred at `at` (canvas world units) under `parent` (the canvas when null).
  Node* Place(const std::string& name, Vec2 at, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent ? parent : canvas_);
    n->SetSizeDelta({100, 100});
    n->SetPosition({at.x, at.y, 0});
    return n;
  }
  /// A node with a box collider of `size`, tagged `tag`.
  BoxCollider2D* Box(const std::string& name, Vec2 at, Vec2 size, const std::string& tag = "Untagged",
                     bool trigger = false) {
    Node* n = Place(name, at);
    n->SetTag(tag);
    auto* c = n->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return c;
  }
  Rigidbody2D* Body(Collider2D* c, RigidbodyType2D type) {
    auto* rb = c->GetNode()->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  /// A wide static floor whose top is at y = `top`.
  BoxCollider2D* Ground(float top) { return Box("Ground", {0, top - 50}, {2000, 100}, "ground"); }

  void Frames(int n) { h_.Frames(n); }
  static Vec2 At(const Node* n) { return n->Position().xy(); }

  Harness h_;
  Node* canvas_ = nullptr;
};

}  // namespace vz::test
