#include "ui/screens/MapPath.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "graphics/UICLineRenderer.h"
#include "graphics/UISpline.h"

namespace vz {
namespace {
constexpr const char* kPinPrefix = "Pin_";

// The map art paves a stop on the road this far below the bottom of each pin's rectangle.
constexpr float kStopBelowPin = 86;

// The road stop of a pin: where the trail passes.
Vec2 RoadStop(const Node& pin) {
  Vec2 min, size;
  pin.LocalRect(min, size);
  Vec3 p = pin.LocalPosition();
  return {p.x + min.x + size.x / 2, p.y + min.y - kStopBelowPin};
}

// The pins in road order: the road crosses the map from left to right.
std::vector<const Node*> PinsByRoad(const Node& pins) {
  std::vector<const Node*> out;
  for (int i = 0; i < pins.ChildCount(); ++i) {
    const Node* c = pins.GetChild(i);
    if (c->Name().rfind(kPinPrefix, 0) == 0) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Node* a, const Node* b) { return a->LocalPosition().x < b->LocalPosition().x; });
  return out;
}
}  // namespace

std::string MapPath::PlaceOfLevel(int levelIndex) {
  static const char* kPlaces[] = {"fruits", "peeping", "overtime", "carriage", "clues"};
  if (levelIndex < 1 || levelIndex > 5) return {};
  return kPlaces[levelIndex - 1];
}

std::vector<Vec2> MapPath::Route(const Node& pins, const std::string& from, const std::string& to) {
  std::vector<const Node*> road = PinsByRoad(pins);
  auto find = [&](const std::string& place) {
    return std::find_if(road.begin(), road.end(), [&](const Node* n) { return n->Name() == kPinPrefix + place; });
  };
  auto a = find(from), b = find(to);
  if (a == road.end() || b == road.end() || a == b) return {};
  int ia = static_cast<int>(a - road.begin()), ib = static_cast<int>(b - road.begin());
  int step = ia < ib ? 1 : -1;
  std::vector<Vec2> points;
  UISpline spline;
  for (int i = ia; i != ib; i += step) {
    Vec2 p0 = RoadStop(*road[i]), p3 = RoadStop(*road[i + step]);
    // The road turns at its stops, level there: level handles follow its wave.
    float handle = (p3.x - p0.x) / 3;
    spline.SetControlPoints(p0, {p0.x + handle, p0.y}, {p3.x - handle, p3.y}, p3);
    for (size_t k = points.empty() ? 0 : 1; k < spline.points.size(); ++k) points.push_back(spline.points[k]);
  }
  return points;
}

std::vector<UICLineRenderer*> MapPath::Arrows(const UICLineRenderer& renderer) {
  std::vector<UICLineRenderer*> out;
  const Node* n = renderer.GetNode();
  for (int i = 0; n && i < n->ChildCount(); ++i) {
    Node* c = n->GetChild(i);
    if (c->Name() != kArrowName || c->IsDestroyed()) continue;
    if (auto* r = c->GetComponent<UICLineRenderer>()) out.push_back(r);
  }
  return out;
}

void MapPath::Build(UICLineRenderer& renderer, const Node& pins, int levelIndex) {
  renderer.uIlines.clear();
  for (UICLineRenderer* old : Arrows(renderer)) Node::Destroy(old->GetNode());
  std::string to = PlaceOfLevel(levelIndex);
  std::string from = PlaceOfLevel(levelIndex == 1 ? 5 : levelIndex - 1);
  std::vector<Vec2> route = to.empty() ? std::vector<Vec2>{} : Route(pins, from, to);
  if (route.size() < 2) {
    renderer.SetVerticesDirty();
    return;
  }
  // A soft shadow under a warm trail, a dot where it starts, arrows running to the next pin.
  UIConnectLine shadow;
  shadow.width = 34;
  shadow.color = Color::Rgb8(0x2B, 0x2D, 0x42, 70);
  shadow.SetPoints(route);
  shadow.SetCap(UIConnectLine::CapIDEnum::Start, UICapType::Circle, 26, shadow.color);

  UIConnectLine trail;
  trail.width = 18;
  trail.color = Color::Rgb8(0xFF, 0xFB, 0xF3, 240);
  trail.SetPoints(route);
  trail.SetCap(UIConnectLine::CapIDEnum::Start, UICapType::Circle, 18, Color::Rgb8(0xFF, 0x9F, 0x1C));
  UICLineAnimation& arrows = trail.lineAnimation;
  arrows.isActive = true;
  arrows.Type = UICLineAnimation::AnimationTypeEnum::lerp;
  arrows.pointCount = std::max(2, static_cast<int>(trail.length / 170));
  arrows.speed = 150 / trail.length;  // about 150 map units a second, whatever the length
  arrows.size = 24;
  arrows.DrawType = UICapType::Triangle;
  arrows.color = Color::Rgb8(0xFF, 0x9F, 0x1C);

  // Each arrow is a graphic of its own over the trail, which itself stays still: moving
  // arrows then change only their own few pixels each frame, not the whole trail's.
  if (Node* at = renderer.GetNode()) {
    const int count = arrows.pointCount;
    for (int k = 0; k < count; ++k) {
      auto* arrow = Node::Create(kArrowName, at)->AddComponent<UICLineRenderer>();
      UIConnectLine one = trail;
      one.lineAnimation.pointCount = 1;
      one.lineAnimation.phase = static_cast<float>(k) / static_cast<float>(count);
      arrow->uIlines = {one};
      arrow->drawsLines = false;
    }
    arrows.isActive = false;
  }
  renderer.uIlines = {shadow, trail};
  renderer.SetVerticesDirty();
}

}  // namespace vz
