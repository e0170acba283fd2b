#pragma once
// MapPath: the trail the main map draws from the last finished level's pin to the next
// one's, with arrows running along it, so a player sees where to go. It follows the road
// of the map art through the pins in between, one smooth curve per pair of pins.

#include <string>
#include <vector>

#include "engine/foundation/Math.h"

namespace vz {

class Node;
class UICLineRenderer;

class MapPath {
 public:
  /// The map place ("fruits", "carriage", ...) of a saved level index; empty for others.
  static std::string PlaceOfLevel(int levelIndex);
  /// Replaces the renderer's lines with the trail that leads to `levelIndex` from the level
  /// before it in the progression (the first level is led to from the last). The pins are
  /// the children of `pins` named "Pin_<place>"; a missing pin or index draws nothing.
  /// Its arrows are children of the renderer's node named kArrowName, each drawing one
  /// marker of the trail (the trail's own animation tells how many and how fast).
  static void Build(UICLineRenderer& renderer, const Node& pins, int levelIndex);
  static constexpr const char* kArrowName = "Arrow";
  /// The arrows of the trail `renderer` draws, in drawing order.
  static std::vector<UICLineRenderer*> Arrows(const UICLineRenderer& renderer);
  /// The trail's points (the pins' local space) between two places, in travel order.
  static std::vector<Vec2> Route(const Node& pins, const std::string& from, const std::string& to);
};

}  // namespace vz
