#pragma once
// LayoutElement: overrides the sizes a node asks of the layout group above it, or takes
// the node out of the layout. Its static functions are the layout system's queries: what
// a node asks for (from a LayoutElement, else its layout group, else its graphic's
// preferred size) and the rebuild of a whole layout tree.
//
// Layout runs once per frame after all updates (from the layout groups and size fitters
// at the top of each tree), and at once through Rebuild: widths first, then heights, each
// from the top of the tree down, so wrapped labels know their width before their height.

#include <cstdint>

#include "engine/scene/Component.h"

namespace vz {

class Node;

class LayoutElement : public Component {
  VZ_COMPONENT(LayoutElement)
 public:
  /// Left alone by the layout group above: not placed and not counted.
  bool ignoreLayout = false;
  // Sizes in canvas units; a negative value leaves that size to the node's other parts.
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  /// Share of the spare room the node takes, relative to its siblings.
  float flexibleWidth = -1;
  float flexibleHeight = -1;

  // Axis 0 is the width, 1 the height.
  static float MinSize(const Node& node, int axis);
  /// Never less than the minimum size.
  static float PreferredSize(const Node& node, int axis);
  static float FlexibleSize(const Node& node, int axis);
  /// True when a layout group places no node here: hidden, destroyed or ignoring layout.
  static bool Ignored(const Node& node);
  /// True when the node has a shown layout group or size fitter.
  static bool HasController(const Node& node);
  /// True when the node has a controller and none of its ancestors has one.
  static bool IsLayoutRoot(const Node& node);
  /// Lays out at once the layout tree that `node` is part of (from its top-most
  /// ancestor with a controller). Does nothing when there is none.
  static void Rebuild(Node* node);
  /// A digest of everything a layout under `root` reads and writes: shown flags, rectangles,
  /// layout settings and the graphics' preferred sizes. Layout roots lay out again only
  /// when it has moved since their last pass.
  static uint64_t Fingerprint(const Node& root);
  /// Lays out the tree under the layout root `root` when its fingerprint moved since `last`;
  /// keeps the fingerprint after the pass in `last`.
  static void RebuildIfChanged(Node* root, uint64_t& last);
  /// Layout passes run by RebuildIfChanged since start (tests and benchmarks read it).
  static int64_t PassesRun();
};

}  // namespace vz
