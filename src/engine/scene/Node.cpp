/*
 * Keeps a tree where the unique_ptr to each node sits in its parent's child list, or in the
 * scene's root list, while parent_ is a plain back pointer. Moving a node hands that pointer from
 * one list to another. The active state is stored per node and pushed down the tree when it
 * changes, running component hooks on the way. World placement is not stored but worked out from
 * the local values up the parent chain at each call. Copies are built detached and attached when
 * complete; destroying only sets flags and queues the object with the scene.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/foundation/Assert.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace vz {

Node::Node(std::string name) : name_(std::move(name)) {}

// Left to the language, members would go in reverse order of declaration, components_ before
// children_, hence the explicit clears.
Node::~Node() {
  // Children first, then components: a component's destructor may still look at its node.
  children_.clear();
  components_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
  std::unique_ptr<Node> node(new Node(std::move(name)));
  // Taken before the move below, which leaves `node` empty.
  Node* raw = node.get();
  raw->AttachTo(parent, std::move(node));
  // A new node starts with activeInHierarchy_ false, so this call switches it on under an active
  // parent. A missing parent counts as active.
  raw->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  return raw;
}

// [SECTION] hierarchy

void Node::AttachTo(Node* parent, std::unique_ptr<Node> self) {
  // Appends as the last sibling and leaves the active state alone, so callers follow up with
  // UpdateActiveInHierarchy.
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    Scene::Get().roots_.push_back(std::move(self));
  }
}

// The returned pointer is the node's only owner: dropping it deletes the whole subtree.
std::unique_ptr<Node> Node::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : Scene::Get().roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  VZ_ASSERT(it != list.end(), "node missing from its parent's children");
  // Moved out before the erase, which would otherwise delete the node along with its slot.
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  // A loop in the parent chain would cut the subtree off from the scene, and walks up parent_
  // would never end.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Log::Error("SetParent: a node cannot be moved under itself: " + name_);
    return;
  }
  Vec3 worldPos;
  Quat worldRot;
  Vec3 worldScale;
  // Read while the old parent is still in place, because these values depend on its chain.
  if (worldPositionStays) {
    worldPos = Position();
    worldRot = Rotation();
    worldScale = LossyScale();
  }
  std::unique_ptr<Node> self = DetachFromParent();
  AttachTo(parent, std::move(self));
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 6 under a parent of scale 2 gives local scale 3. On an axis where the parent's
    // scale is 0 the world value is used as it is.
    Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                   div(worldScale.z, parentScale.z)};
  }
  // Moving between two active parents changes nothing here, so no hooks run; they run only when
  // the node's effective state flips.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

int Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : Scene::Get().roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : Scene::Get().roots_;
  int from = SiblingIndex();
  // The list holds at least this node, so the upper bound is never below 0.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == index) return;
  std::unique_ptr<Node> self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index counts positions after the removal: in A B C D, moving A to 2 gives B C A D, and
  // moving it to 3 puts it at the end.
  list.insert(list.begin() + index, std::move(self));
}

// Relies on the clamp to turn the huge index into the last one.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes one name per round and follows the first child that matches, without going back: if two
// children are named A and only the second has a B, "A/B" gives null. An empty path gives this
// node, and a trailing slash is ignored.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// Returning false does not skip a node's children, it only lets the walk go on. The child lists
// are walked directly, so `visit` must not add, remove or reorder children.
bool Node::VisitDepthFirst(const std::function<bool(const Node&)>& visit) const {
  if (visit(*this)) return true;
  for (auto& c : children_)
    if (c->VisitDepthFirst(visit)) return true;
  return false;
}

// [SECTION] activation

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only activeSelf_ changes; the hooks wait until the parent becomes
  // active.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Descendants depend on this node's value alone, so when it stays the same the whole subtree can
  // be left out.
  if (now == activeInHierarchy_) return;
  // Stored before any hook runs, so a hook that calls SetActive on this node compares against the
  // new state.
  activeInHierarchy_ = now;
  // Hooks may add, move or destroy nodes and components: walk snapshots and re-check.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) {
    // If a hook flipped this node's state, the nested call has already dealt with the components,
    // and the rest of this round is dropped.
    if (c->node_ != this || c->destroyed_ || activeInHierarchy_ != now) continue;
    if (now) {
      c->DoAwake();
      if (c->enabled_ && activeInHierarchy_) c->DoEnable();
    } else {
      c->DoDisable();
    }
  }
  std::vector<Ref<Node>> kids;
  for (auto& c : children_) kids.emplace_back(c.get());
  for (auto& k : kids) {
    Node* child = k.Get();
    // Passes the current state rather than `now`, which a hook may have made out of date.
    if (child && child->parent_ == this) child->UpdateActiveInHierarchy(activeInHierarchy_);
  }
}

// [SECTION] transform

Vec2 Node::AnchorReference() const {
  // Where anchoredPosition (0, 0) sits in the parent's space: the anchor point blended
  // by the pivot, measured in the parent's rectangle.
  if (!parent_ || !parent_->hasRect_) return {0, 0};
  return AnchorReferenceIn(parent_->RectSize());
}

Vec2 Node::AnchorReferenceIn(Vec2 psize) const {
  if (!parent_ || !parent_->hasRect_) return {0, 0};
  // Parent 200 x 100 with pivot (0.5, 0.5) has its corner at (-100, -50). Both anchors at (1, 0)
  // give (100, -50). Anchors 0 to 1 across with own pivot x 0.25 give x = -100 + 200 * 0.25 = -50.
  Vec2 pmin = {-parent_->rect_.pivot.x * psize.x, -parent_->rect_.pivot.y * psize.y};
  Vec2 amin = {pmin.x + rect_.anchorMin.x * psize.x, pmin.y + rect_.anchorMin.y * psize.y};
  Vec2 amax = {pmin.x + rect_.anchorMax.x * psize.x, pmin.y + rect_.anchorMax.y * psize.y};
  return {amin.x + (amax.x - amin.x) * rect_.pivot.x, amin.y + (amax.y - amin.y) * rect_.pivot.y};
}

Vec3 Node::LocalPosition() const {
  if (!hasRect_) return localPosition_;
  Vec2 p = AnchorReference() + rect_.anchoredPosition;
  return {p.x, p.y, localPosition_.z};
}

// With a rectangle, x and y are kept as anchoredPosition, the inverse of LocalPosition, and only z
// is read back from localPosition_.
void Node::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  if (hasRect_) rect_.anchoredPosition = p.xy() - AnchorReference();
}

Vec3 Node::LocalPositionIn(Vec2 parentSize) const {
  if (!hasRect_) return localPosition_;
  Vec2 p = AnchorReferenceIn(parentSize) + rect_.anchoredPosition;
  return {p.x, p.y, localPosition_.z};
}

Mat4 Node::LocalMatrix() const { return Mat4::TRS(LocalPosition(), LocalRotation(), localScale_); }

Mat4 Node::LocalToWorld() const {
  Vec2 size;
  return LocalToWorldAndSize(size);
}

Mat4 Node::LocalToWorldAndSize(Vec2& ownSize) const {
  // Each rectangle's size needs its parent's: worked out once from the root down rather
  // than again for every node of the chain. The product keeps its order, child first.
  constexpr int kChain = 64;
  const Node* chain[kChain];
  int depth = 0;
  // chain[0] is this node and the last entry is the root. Exactly 64 nodes fit; a 65th takes the
  // branch below.
  for (const Node* p = this; p; p = p->parent_) {
    if (depth == kChain) {  // deeper than any scene we build: the plain way
      Mat4 m = LocalMatrix();
      for (const Node* q = parent_; q; q = q->parent_) m = q->LocalMatrix() * m;
      ownSize = hasRect_ ? RectSize() : Vec2{0, 0};
      return m;
    }
    chain[depth++] = p;
  }
  Vec2 sizes[kChain];  // sizes[i]: the rectangle size of chain[i]'s parent
  Vec2 size{0, 0};
  for (int i = depth - 1; i >= 0; --i) {
    sizes[i] = size;
    // A node without a rectangle passes {0, 0} down, matching RectSize, which counts such a parent
    // as having no size.
    size = chain[i]->hasRect_ ? chain[i]->RectSizeIn(size) : Vec2{0, 0};
  }
  ownSize = size;
  auto local = [&](int i) {
    const Node* n = chain[i];
    return Mat4::TRS(n->LocalPositionIn(sizes[i]), n->localRotation_, n->localScale_);
  };
  Mat4 m = local(0);
  for (int i = 1; i < depth; ++i) m = local(i) * m;
  return m;
}

// A node's own rotation and scale do not move its origin, so the parent's matrix is enough, and
// the same walk yields the parent size the anchors need.
Vec3 Node::Position() const {
  if (!parent_) return LocalPosition();
  Vec2 parentSize;
  Mat4 parentToWorld = parent_->LocalToWorldAndSize(parentSize);
  return parentToWorld.MultiplyPoint(LocalPositionIn(parentSize));
}

void Node::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->WorldToLocal().MultiplyPoint(world) : world); }

Quat Node::Rotation() const {
  Quat q = LocalRotation();
  for (const Node* p = parent_; p; p = p->parent_) q = p->LocalRotation() * q;
  return q;
}

void Node::SetRotation(Quat world) {
  Quat parentRot = parent_ ? parent_->Rotation() : Quat{};
  // World rotation is parent * local, so local is the parent's inverse * world.
  SetLocalRotation(parentRot.Inverse() * world);
}

Vec3 Node::LossyScale() const {
  Vec3 s = localScale_;
  for (const Node* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

void Node::EnsureRect() {
  if (hasRect_) return;
  Vec3 keep = localPosition_;
  // Must be set before SetLocalPosition, which then picks the anchoredPosition that keeps the node
  // where it was.
  hasRect_ = true;
  SetLocalPosition(keep);
}

// Even a read through this overload gives the node a rectangle; the const one does not.
RectData& Node::Rect() {
  EnsureRect();
  return rect_;
}

void Node::SetAnchoredPosition(Vec2 p) {
  EnsureRect();
  rect_.anchoredPosition = p;
}

void Node::SetSizeDelta(Vec2 s) {
  EnsureRect();
  rect_.sizeDelta = s;
}

Vec2 Node::RectSize() const {
  Vec2 psize{0, 0};
  if (parent_ && parent_->hasRect_) psize = parent_->RectSize();
  return RectSizeIn(psize);
}

// Anchors 0 to 1 in a parent 800 wide with sizeDelta.x -20 give 780. With equal anchors the size
// is just sizeDelta.
Vec2 Node::RectSizeIn(Vec2 psize) const {
  return {(rect_.anchorMax.x - rect_.anchorMin.x) * psize.x + rect_.sizeDelta.x,
          (rect_.anchorMax.y - rect_.anchorMin.y) * psize.y + rect_.sizeDelta.y};
}

void Node::LocalRect(Vec2& min, Vec2& size) const {
  size = RectSize();
  min = {-rect_.pivot.x * size.x, -rect_.pivot.y * size.y};
}

void Node::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  EnsureRect();
  Vec2 psize{0, 0};
  if (parent_ && parent_->hasRect_) psize = parent_->RectSize();
  if (horizontal) {
    // RectSizeIn solved for sizeDelta: for width 300 in a parent 400 wide with anchors 0.25 to
    // 0.75, it is 300 - 200 = 100.
    rect_.sizeDelta.x = size - (rect_.anchorMax.x - rect_.anchorMin.x) * psize.x;
  } else {
    rect_.sizeDelta.y = size - (rect_.anchorMax.y - rect_.anchorMin.y) * psize.y;
  }
}

// [SECTION] components

void Node::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  components_.push_back(std::move(c));
  // On an inactive node the hooks wait for UpdateActiveInHierarchy.
  if (activeInHierarchy_ && !destroyed_) {
    raw->DoAwake();
    // Checked again because DoAwake may have disabled the component or deactivated the node.
    if (raw->enabled_ && activeInHierarchy_ && raw->node_ == this) raw->DoEnable();
  }
}

// Lives here because the header only forward-declares Component and its templates cannot read the
// flag.
bool Node::IsComponentDestroyed(const Component* c) { return c->destroyed_; }

void Node::DestroyComponent(Component* component) {
  if (!component || component->destroyed_) return;
  // Set at once, so GetComponent skips the component from now on and a second call does not queue
  // it again.
  component->destroyed_ = true;
  Scene::Get().QueueDestroy(component);
}

// [SECTION] instantiate and destroy

std::unique_ptr<Node> Node::CloneTree(const Node& original, CloneMap& map) {
  // The copy keeps activeInHierarchy_ false, so no hooks run on a half-built tree. The destroyed
  // and persistent flags are not carried over.
  std::unique_ptr<Node> copy(new Node(original.name_));
  map.Add(&original, copy.get());
  copy->tag_ = original.tag_;
  copy->activeSelf_ = original.activeSelf_;
  copy->localPosition_ = original.localPosition_;
  copy->localEuler_ = original.localEuler_;
  copy->localRotation_ = original.localRotation_;
  copy->localScale_ = original.localScale_;
  copy->hasRect_ = original.hasRect_;
  copy->rect_ = original.rect_;
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> cc = c->Clone();
    if (!cc) {
      Log::Warning(std::string("Instantiate: component ") + c->TypeName() + " cannot be copied, on " + original.name_);
      continue;
    }
    cc->node_ = copy.get();
    map.Add(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (auto& child : original.children_) {
    if (child->destroyed_) continue;
    std::unique_ptr<Node> cc = CloneTree(*child, map);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

Node* Node::Instantiate(const Node* original, Node* parent) {
  if (!original) return nullptr;
  CloneMap map;
  std::unique_ptr<Node> copy = CloneTree(*original, map);
  Node* raw = copy.get();
  // Needs the complete map, since a component may refer to a node copied after it. References to
  // objects outside the subtree stay as they are.
  raw->VisitDepthFirst([&map](const Node& n) {
    for (auto& c : n.components_) c->RemapReferences(map);
    return false;
  });
  raw->AttachTo(parent, std::move(copy));
  // Comes last so that DoAwake sees remapped references and the final parent.
  raw->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  return raw;
}

void Node::MarkDestroyed() {
  destroyed_ = true;
  // Flags the whole subtree but queues nothing: descendants are owned by the top node and go with
  // it, and a later Destroy on one of them returns early.
  for (auto& c : components_) c->destroyed_ = true;
  for (auto& c : children_) c->MarkDestroyed();
}

void Node::Destroy(Node* node) {
  if (!node || node->destroyed_) return;
  node->MarkDestroyed();
  Scene::Get().QueueDestroy(node);
}

}  // namespace vz
