/*
 * Answers how large a node wants to be and runs the layout passes. The size queries try a shown
 * LayoutElement first, then the node's group, and the preferred size also asks its graphics.
 * Rebuild climbs to the top-most controller and visits the tree once per axis, where fitters call
 * back into the size queries. RebuildIfChanged wraps this in a digest, so an unchanged tree costs
 * a hash and no pass.
 */
#include "engine/widgets/LayoutElement.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/VerticalLayoutGroup.h"

namespace vz {
namespace {
// First active and enabled component of the type, else null; a disabled LayoutElement therefore
// overrides nothing.
template <class T>
T* Shown(const Node& n) {
  for (T* c : n.GetComponents<T>())
    if (c->IsActiveAndEnabled()) return c;
  return nullptr;
}

void Visit(Node* n, int axis) {
  if (!n->ActiveInHierarchy() || n->IsDestroyed()) return;
  // The node's own size first, then its children's, then theirs.
  if (auto* f = Shown<ContentSizeFitter>(*n)) axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
  // The fitter has run by now, so a group on the same node works from the fitted size.
  if (auto* g = Shown<VerticalLayoutGroup>(*n)) axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
  for (int i = 0; i < n->ChildCount(); ++i) Visit(n->GetChild(i), axis);
}
}  // namespace

float LayoutElement::MinSize(const Node& node, int axis) {
  if (auto* e = Shown<LayoutElement>(node)) {
    float v = axis == 0 ? e->minWidth : e->minHeight;
    // Zero is a real override: minWidth 0 hides a group's minimum of 80, while -1 falls through to
    // it.
    if (v >= 0) return v;
  }
  if (auto* g = Shown<VerticalLayoutGroup>(node)) return g->MinSize(axis);
  return 0;
}

float LayoutElement::PreferredSize(const Node& node, int axis) {
  float min = MinSize(node, axis);
  if (auto* e = Shown<LayoutElement>(node)) {
    float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    // A minimum of 50 with a preferred 30 gives 50.
    if (v >= 0) return std::max(min, v);
  }
  float best = 0;
  if (auto* g = Shown<VerticalLayoutGroup>(node)) best = g->PreferredSize(axis);
  // The largest request wins: group 40, label 60 and minimum 50 give 60.
  for (Graphic* gr : node.GetComponents<Graphic>())
    if (gr->IsActiveAndEnabled()) {
      Vec2 p = gr->PreferredSize();
      best = std::max(best, axis == 0 ? p.x : p.y);
    }
  return std::max(min, best);
}

float LayoutElement::FlexibleSize(const Node& node, int axis) {
  if (auto* e = Shown<LayoutElement>(node)) {
    float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0) return v;
  }
  if (auto* g = Shown<VerticalLayoutGroup>(node)) return g->FlexibleSize(axis);
  return 0;
}

bool LayoutElement::Ignored(const Node& node) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return true;
  auto* e = Shown<LayoutElement>(node);
  return e && e->ignoreLayout;
}

bool LayoutElement::HasController(const Node& node) {
  return Shown<VerticalLayoutGroup>(node) || Shown<ContentSizeFitter>(node);
}

bool LayoutElement::IsLayoutRoot(const Node& node) {
  if (!HasController(node)) return false;
  for (const Node* p = node.Parent(); p; p = p->Parent())
    if (HasController(*p)) return false;
  return true;
}

void LayoutElement::Rebuild(Node* node) {
  Node* root = nullptr;
  // The climb goes on past the first hit, since another controller may sit higher up, even above a
  // plain node.
  for (Node* n = node; n; n = n->Parent())
    if (HasController(*n)) root = n;
  if (!root) return;
  Visit(root, 0);
  Visit(root, 1);
}

namespace {
int64_t passesRun = 0;

// FNV-1a over the bytes of plain values.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  template <class T>
  void Add(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  }
  // Chosen over the template for a Vec2, so it is hashed component by component.
  void Add(Vec2 v) {
    Add(v.x);
    Add(v.y);
  }
};

void AddNode(Digest& d, const Node& n) {
  d.Add(n.ActiveSelf());
  d.Add(n.IsDestroyed());
  d.Add(n.ChildCount());
  const RectData& r = n.Rect();
  for (Vec2 v : {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta}) d.Add(v);
  // A stretched node can change size with its parent while its sizeDelta stays the same, so the
  // resolved size counts too.
  d.Add(n.RectSize());
  for (auto& c : n.Components()) {
    d.Add(c->IsActiveAndEnabled());
    if (auto* e = dynamic_cast<const LayoutElement*>(c.get())) {
      d.Add(e->ignoreLayout);
      for (float f :
           {e->minWidth, e->minHeight, e->preferredWidth, e->preferredHeight, e->flexibleWidth, e->flexibleHeight})
        d.Add(f);
    } else if (auto* g = dynamic_cast<const VerticalLayoutGroup*>(c.get())) {
      const RectOffset& p = g->padding;
      for (float f : {p.left, p.right, p.top, p.bottom, g->spacing}) d.Add(f);
      d.Add(g->childAlignment);
      for (bool b : {g->childControlWidth, g->childControlHeight, g->childForceExpandWidth, g->childForceExpandHeight})
        d.Add(b);
    } else if (auto* f = dynamic_cast<const ContentSizeFitter*>(c.get())) {
      d.Add(f->horizontalFit);
      d.Add(f->verticalFit);
    } else if (auto* gr = dynamic_cast<const Graphic*>(c.get())) {
      if (gr->IsActiveAndEnabled()) d.Add(gr->PreferredSize());
    }
  }
}
}  // namespace

int64_t LayoutElement::PassesRun() { return passesRun; }

uint64_t LayoutElement::Fingerprint(const Node& root) {
  Digest d;
  root.VisitDepthFirst([&](const Node& n) {
    AddNode(d, n);
    return false;
  });
  return d.h;
}

void LayoutElement::RebuildIfChanged(Node* root, uint64_t& last) {
  if (!root || Fingerprint(*root) == last) return;
  ++passesRun;
  Rebuild(root);
  // Hashed again because the pass itself moves rectangles; keeping the earlier digest would cause
  // a needless pass next frame.
  last = Fingerprint(*root);
}

}  // namespace vz
