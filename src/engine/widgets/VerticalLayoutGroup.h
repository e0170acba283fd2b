#pragma once
// VerticalLayoutGroup: stacks its shown children top to bottom inside its rectangle, less
// the padding, with `spacing` between them. It can set the children's widths and heights
// from what they ask for (LayoutElement) and share out spare room; what it needs itself
// (its preferred height) lets a ContentSizeFitter size it to its children.

#include <cstdint>
#include <vector>

#include "engine/render/Text.h"
#include "engine/scene/Component.h"

namespace vz {

class Node;

/// Room kept free inside a rectangle, canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class VerticalLayoutGroup : public Component {
  VZ_COMPONENT(VerticalLayoutGroup)
 public:
  RectOffset padding;
  /// Gap between two children, canvas units.
  float spacing = 0;
  /// Where the children sit when they do not fill the rectangle.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Sets the children's width (height) from their layout sizes; otherwise only places them.
  bool childControlWidth = true;
  bool childControlHeight = true;
  /// Children take a share of the spare width (height) even when they ask for none.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  /// What the group needs along an axis (0 width, 1 height), from its children now.
  float MinSize(int axis) const;
  float PreferredSize(int axis) const;
  float FlexibleSize(int axis) const;
  float preferredHeight() const { return PreferredSize(1); }

  /// Places the children along one axis; the layout rebuild calls these, widths first.
  void SetLayoutHorizontal();
  void SetLayoutVertical();
  /// Lays out at once (for code that reads positions in the same frame).
  void Rebuild();

 protected:
  void LateUpdate() override;

 private:
  // What the last pass left; the next frame lays out only when something moved.
  uint64_t layoutFingerprint_ = 0;

  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  struct ChildSizes {
    float min = 0, preferred = 0, flexible = 0;
  };
  std::vector<Node*> Children() const;
  ChildSizes SizesOf(const Node& child, int axis) const;
  Totals Calc(int axis) const;
  void SetChildren(int axis);
  float StartOffset(int axis, float requiredWithoutPadding) const;
  float Alignment(int axis) const;
};

}  // namespace vz
