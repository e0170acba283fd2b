#pragma once
// Node: one element of the scene graph. A node owns its children and its components;
// the scene owns the root nodes. Destroy is deferred to the end of the frame.
//
// [SECTION] hierarchy   [SECTION] activation   [SECTION] transform   [SECTION] components

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/foundation/Math.h"
#include "engine/foundation/Object.h"

namespace vz {

class Component;
class Scene;

/// UI rectangle of a node, in the parent's rectangle. Positions and sizes in canvas units.
struct RectData {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
};

/// Maps originals to their copies while a subtree is instantiated.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  /// The copy of an object inside the instantiated subtree, or the object itself.
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = map_.find(static_cast<const Object*>(original));
    return it == map_.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

class Node final : public Object {
 public:
  /// A new node under `parent`, or a new scene root when `parent` is null.
  static Node* Create(std::string name, Node* parent = nullptr);
  /// A deep copy of `original` with copies of its components, under `parent` (scene root when
  /// null), keeping the original's local placement.
  static Node* Instantiate(const Node* original, Node* parent = nullptr);
  /// Destroys the node and its subtree at the end of the frame.
  static void Destroy(Node* node);

  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // [SECTION] hierarchy
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Node* Parent() const { return parent_; }
  /// Moves the node under `parent` (scene root when null) as its last child. With
  /// `worldPositionStays` the world placement is kept, otherwise the local one.
  void SetParent(Node* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// The descendant at a path of child names separated by "/"; null if there is none.
  Node* Find(std::string_view path) const;
  /// True when `ancestor` is this node or one of its ancestors.
  bool IsChildOf(const Node* ancestor) const;
  /// Slash-separated names from the scene root down to this node.
  std::string Path() const;

  bool IsDestroyed() const { return destroyed_; }
  /// Survives Scene::Clear (a change of scene).
  void SetPersistent(bool persistent) { persistent_ = persistent; }
  bool IsPersistent() const { return persistent_; }

  // [SECTION] activation
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the node; shown and hidden hooks run at once, in tree order.
  void SetActive(bool active);

  // [SECTION] transform
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 LocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    localRotation_ = Quat::FromEuler(degrees);
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { SetLocalEulerAngles(q.ToEuler()); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return Rotation().ToEuler(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
  /// Product of the scales up the chain (ignores rotation).
  Vec3 LossyScale() const;

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }

  // UI rectangle. A node with a rectangle derives its local position from it.
  bool HasRect() const { return hasRect_; }
  void EnsureRect();
  RectData& Rect();
  const RectData& Rect() const { return rect_; }
  Vec2 AnchoredPosition() const { return rect_.anchoredPosition; }
  void SetAnchoredPosition(Vec2 p);
  Vec2 SizeDelta() const { return rect_.sizeDelta; }
  void SetSizeDelta(Vec2 s);
  /// Width and height of the rectangle, anchors included.
  Vec2 RectSize() const;
  /// The rectangle in the node's own space: bottom-left corner and size.
  void LocalRect(Vec2& min, Vec2& size) const;
  void SetSizeWithCurrentAnchors(bool horizontal, float size);

  // [SECTION] components
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) out.push_back(t);
    return out;
  }
  /// This node's T, else the first in its descendants, depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst([&](const Node& n) {
      if (!includeInactive && !n.ActiveInHierarchy()) return false;
      found = n.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  /// This node's and its descendants' components of type T, depth-first pre-order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitDepthFirst([&](const Node& n) {
      if (!includeInactive && !n.ActiveInHierarchy()) return false;
      for (T* t : n.GetComponents<T>()) out.push_back(t);
      return false;
    });
    return out;
  }
  /// This node's T, else the nearest T among its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// Destroys one component at the end of the frame.
  static void DestroyComponent(Component* component);

  /// Pre-order walk over this subtree; stops when `visit` returns true.
  bool VisitDepthFirst(const std::function<bool(const Node&)>& visit) const;

 private:
  friend class Scene;
  friend class Component;
  explicit Node(std::string name);

  void AttachComponent(std::unique_ptr<Component> c);
  static bool IsComponentDestroyed(const Component* c);
  void UpdateActiveInHierarchy(bool parentActive);
  std::unique_ptr<Node> DetachFromParent();
  void AttachTo(Node* parent, std::unique_ptr<Node> self);
  static std::unique_ptr<Node> CloneTree(const Node& original, CloneMap& map);
  void MarkDestroyed();
  Vec2 AnchorReference() const;
  // The same sums with the parent's rectangle size already known (a walk down the chain).
  Vec2 AnchorReferenceIn(Vec2 parentSize) const;
  Vec3 LocalPositionIn(Vec2 parentSize) const;
  Vec2 RectSizeIn(Vec2 parentSize) const;
  /// LocalToWorld, and the node's own rectangle size ({0, 0} without a rectangle) on the way.
  Mat4 LocalToWorldAndSize(Vec2& ownSize) const;

  std::string name_;
  std::string tag_ = "Untagged";
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;

  Vec3 localPosition_;
  Vec3 localEuler_;
  Quat localRotation_ = Quat::FromEuler({});  // of localEuler_, asked for far more often than set
  Vec3 localScale_{1, 1, 1};
  bool hasRect_ = false;
  RectData rect_;
};

}  // namespace vz
