/*
 * Writes the minimum or preferred size that LayoutElement reports onto the fitter's own node.
 * LateUpdate starts a pass only when this node tops its layout tree and no active group shares the
 * node; that pass calls back into the two axis setters.
 */
#include "engine/widgets/ContentSizeFitter.h"

#include "engine/scene/Node.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/VerticalLayoutGroup.h"

namespace vz {

float ContentSizeFitter::TargetSize(int axis) const {
  const Node& n = *GetNode();
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  switch (mode) {
    case FitMode::MinSize:
      return LayoutElement::MinSize(n, axis);
    case FitMode::PreferredSize:
      return LayoutElement::PreferredSize(n, axis);
    case FitMode::Unconstrained:
      break;
  }
  Vec2 s = n.RectSize();
  return axis == 0 ? s.x : s.y;
}

void ContentSizeFitter::SetLayoutHorizontal() {
  if (horizontalFit != FitMode::Unconstrained) GetNode()->SetSizeWithCurrentAnchors(true, TargetSize(0));
}

void ContentSizeFitter::SetLayoutVertical() {
  if (verticalFit != FitMode::Unconstrained) GetNode()->SetSizeWithCurrentAnchors(false, TargetSize(1));
}

// Starts from the top-most controller above, not from this node, and leaves layoutFingerprint_
// alone, so a later LateUpdate may run one more pass.
void ContentSizeFitter::Rebuild() { LayoutElement::Rebuild(GetNode()); }

void ContentSizeFitter::LateUpdate() {
  // A node with both a group and a fitter is laid out once, from the group.
  Node& n = *GetNode();
  for (VerticalLayoutGroup* g : n.GetComponents<VerticalLayoutGroup>())
    if (g->IsActiveAndEnabled()) return;
  if (LayoutElement::IsLayoutRoot(n)) LayoutElement::RebuildIfChanged(&n, layoutFingerprint_);
}

}  // namespace vz
