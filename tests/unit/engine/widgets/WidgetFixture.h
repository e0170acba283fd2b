#pragma once
// A headless 540 x 960 screen with one canvas built in code (1080 x 1920 canvas units),
// and helpers that place boxes by their centre in canvas world units (origin at the
// canvas centre, y up) and drive the pointer there.

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "support/TestSupport.h"

namespace vz::test {

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() : h_(Harness::Options{.installGame = false}) {
    canvas_ = Node::Create("Canvas");
    canvas_->AddComponent<CanvasScaler>();
    canvas_->AddComponent<Canvas>();
  }

  /// A node centred at `centre` inside `parent` (the canvas when null), `size` big.
  Node* Box(const char* name, Vec2 centre, Vec2 size, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent ? parent : canvas_);
    n->SetSizeDelta(size);
    n->SetAnchoredPosition(centre);
    return n;
  }
  /// A box with a picture that catches touches.
  Node* Panel(const char* name, Vec2 centre, Vec2 size, Node* parent = nullptr) {
    Node* n = Box(name, centre, size, parent);
    n->AddComponent<Image>();
    return n;
  }

  /// Canvas world units to the driver's (1080 wide, origin top-left, y down).
  static Vec2 D(Vec2 world) { return {world.x + 540, 960 - world.y}; }
  /// Where a node's centre is, for the driver.
  static Vec2 CentreOf(const Node* n) {
    Vec2 min, size;
    n->LocalRect(min, size);
    return D(n->LocalToWorld().MultiplyPoint(Vec3(min + size * 0.5f)).xy());
  }
  /// Press at the first point, move through the others one frame each, release.
  void Stroke(std::initializer_list<Vec2> world) {
    bool first = true;
    for (Vec2 p : world) {
      if (first) {
        h_.Drive().Press(D(p));
      } else {
        h_.Drive().Move(D(p));
      }
      first = false;
    }
    h_.Drive().Release();
  }
  void Tap(Vec2 world) { Stroke({world}); }

  Harness h_;
  Node* canvas_ = nullptr;
};

}  // namespace vz::test
