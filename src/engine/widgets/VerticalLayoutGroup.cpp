/*
 * Lays out children in two passes, widths before heights. Each pass asks every counted child for
 * its minimum, preferred and flexible size, then derives a slot per child and writes it as
 * anchors, size and position. Calc sums the same sizes for the group itself, so a parent layout or
 * a fitter can ask what it needs. LateUpdate starts a rebuild only from the layout root, guarded
 * by a stored fingerprint.
 */
#include "engine/widgets/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutElement.h"

namespace vz {
namespace {
float& On(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Anchors the child at the group's top-left corner and puts its top-left `pos` in from
// there (right for the width, down for the height).
void PlaceChild(Node& child, int axis, float pos, float size) {
  RectData& r = child.Rect();
  r.anchorMin = r.anchorMax = {0, 1};
  On(r.sizeDelta, axis) = size;
  // The position is that of the pivot, and y grows upwards. A child 40 high with pivot 0.5, placed
  // 10 down, gets -10 - 20 = -30.
  On(r.anchoredPosition, axis) = axis == 0 ? pos + size * r.pivot.x : -pos - size * (1 - r.pivot.y);
}
}  // namespace

std::vector<Node*> VerticalLayoutGroup::Children() const {
  std::vector<Node*> out;
  Node* n = GetNode();
  for (int i = 0; i < n->ChildCount(); ++i)
    if (Node* c = n->GetChild(i); !LayoutElement::Ignored(*c)) out.push_back(c);
  return out;
}

VerticalLayoutGroup::ChildSizes VerticalLayoutGroup::SizesOf(const Node& child, int axis) const {
  ChildSizes s;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    s.min = LayoutElement::MinSize(child, axis);
    s.preferred = LayoutElement::PreferredSize(child, axis);
    s.flexible = LayoutElement::FlexibleSize(child, axis);
  } else {
    // A child that sizes itself is counted at the size its fitter is about to give it.
    float own = On(child.SizeDelta(), axis);
    // With several active fitters the last one decides.
    for (ContentSizeFitter* f : child.GetComponents<ContentSizeFitter>())
      if (f->IsActiveAndEnabled()) own = f->TargetSize(axis);
    s.min = s.preferred = own;
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

VerticalLayoutGroup::Totals VerticalLayoutGroup::Calc(int axis) const {
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  // Padding is in the totals from the start, so a group without children still asks for its
  // padding.
  Totals t{pad, pad, 0};
  std::vector<Node*> kids = Children();
  for (Node* c : kids) {
    ChildSizes s = SizesOf(*c, axis);
    if (axis == 0) {  // across the stack: the widest child
      t.min = std::max(t.min, s.min + pad);
      t.preferred = std::max(t.preferred, s.preferred + pad);
      t.flexible = std::max(t.flexible, s.flexible);
    } else {  // along the stack: all of them and the gaps
      t.min += s.min + spacing;
      t.preferred += s.preferred + spacing;
      t.flexible += s.flexible;
    }
  }
  if (axis == 1 && !kids.empty()) {
    // The loop adds a gap after every child, one more than there are between them.
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.preferred, t.min);
  return t;
}

float VerticalLayoutGroup::MinSize(int axis) const { return Calc(axis).min; }
float VerticalLayoutGroup::PreferredSize(int axis) const { return Calc(axis).preferred; }
float VerticalLayoutGroup::FlexibleSize(int axis) const { return Calc(axis).flexible; }

float VerticalLayoutGroup::Alignment(int axis) const {
  int a = static_cast<int>(childAlignment);
  // The anchors run in rows of three, so MiddleRight, number 5, gives 5 % 3 = 2, hence 1 across,
  // and 5 / 3 = 1, hence 0.5 down.
  return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float VerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  float available = On(GetNode()->RectSize(), axis);
  // Negative when the content is larger than the group; a centred child then sticks out on both
  // sides.
  float surplus = available - (requiredWithoutPadding + pad);
  return (axis == 0 ? padding.left : padding.top) + surplus * Alignment(axis);
}

void VerticalLayoutGroup::SetChildren(int axis) {
  float size = On(GetNode()->RectSize(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float align = Alignment(axis);
  std::vector<Node*> kids = Children();
  if (axis == 0) {
    float inner = size - padding.horizontal();
    for (Node* c : kids) {
      ChildSizes s = SizesOf(*c, 0);
      // For an inner width of 200 and a child with minimum 50 and preferred 120, the space is 120,
      // or 200 if the child is flexible. The minimum wins even when the group is narrower.
      float space = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
      float start = StartOffset(0, space);
      if (control) {
        PlaceChild(*c, 0, start, space);
      } else {
        PlaceChild(*c, 0, start + (space - s.preferred) * align, s.preferred);
      }
    }
    return;
  }
  Totals t = Calc(1);
  float pos = padding.top;
  float perFlexible = 0;
  float surplus = size - t.preferred;
  if (surplus > 0) {
    if (t.flexible == 0) {
      // Nobody takes the spare room, so the whole stack moves by the alignment. Calc includes the
      // padding and StartOffset adds it again, hence the subtraction.
      pos = StartOffset(1, t.preferred - padding.vertical());
    } else {
      // A surplus of 60 over flexible sizes 1 and 2 gives 20 per unit, so the children grow by 20
      // and 40.
      perFlexible = surplus / t.flexible;
    }
  }
  // Short of room, every child gets its minimum plus the same share of what it would like more.
  float lerp = t.min != t.preferred ? std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f) : 0.0f;
  for (Node* c : kids) {
    ChildSizes s = SizesOf(*c, 1);
    // At a height of 100 between a total minimum of 60 and a preferred 140, lerp is 0.5, and a
    // child asking for 20 to 60 gets 40.
    float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
    if (control) {
      PlaceChild(*c, 1, pos, childSize);
    } else {
      // The child keeps its own height and is aligned within its slot; the next one still starts
      // after the full slot.
      PlaceChild(*c, 1, pos + (childSize - s.preferred) * align, s.preferred);
    }
    pos += childSize + spacing;
  }
}

void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildren(0); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildren(1); }

void VerticalLayoutGroup::Rebuild() { LayoutElement::Rebuild(GetNode()); }

void VerticalLayoutGroup::LateUpdate() {
  if (LayoutElement::IsLayoutRoot(*GetNode())) LayoutElement::RebuildIfChanged(GetNode(), layoutFingerprint_);
}

}  // namespace vz
