#pragma once
// Operations on scene nodes that screens and levels use instead of repeating tree walks:
// searches with a visitor, look-ups by name or tag, single-coordinate setters, and
// scheduling forwarders.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/ScheduleHelper.h"
#include "engine/foundation/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace vz {

class TransformExtensions {
 public:
  /// Visitor: gets a node and `para`; a result other than R{} and `failReturnValue` is found.
  template <class R, class P>
  using VisitFunc = std::function<R(Node*, P&)>;

  /// Breadth-first from `root` itself; the first found result, else `failReturnValue`.
  template <class R, class P>
  static R BFSVisit(Node* root, const VisitFunc<R, P>& visitFunc, P& para, R failReturnValue = R{}) {
    if (!root) return failReturnValue;
    if (R r = visitFunc(root, para); Found(r, failReturnValue)) return r;
    std::deque<Node*> queue{root};
    while (!queue.empty()) {
      Node* n = queue.front();
      queue.pop_front();
      for (int i = 0; i < n->ChildCount(); ++i) {
        Node* child = n->GetChild(i);
        if (R r = visitFunc(child, para); Found(r, failReturnValue)) return r;
        queue.push_back(child);
      }
    }
    return failReturnValue;
  }

  /// Depth-first pre-order from `root`; the first found result, else `failReturnValue`.
  template <class R, class P>
  static R DFSVisit(Node* root, const VisitFunc<R, P>& visitFunc, P& para, R failReturnValue = R{}) {
    if (!root) return failReturnValue;
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      if (R r = visitFunc(n, para); Found(r, failReturnValue)) return r;
      for (int i = n->ChildCount() - 1; i >= 0; --i) stack.push_back(n->GetChild(i));
    }
    return failReturnValue;
  }

  /// The T on the child at `name` (a name or a path "A/B").
  template <class T>
  static T* FindComponent(Node* trans, const std::string& name, bool reportError = true) {
    Node* child = trans ? trans->Find(name) : nullptr;
    if (!child) {
      if (reportError) Log::Error("Transform is null, name = " + name);
      return nullptr;
    }
    T* c = child->GetComponent<T>();
    if (!c && reportError) Log::Error(std::string("Component is null, type = ") + T::StaticTypeName());
    return c;
  }

  /// The T on the first node named `childName`, breadth-first from `trans` itself.
  template <class T>
  static T* FindComponent_BFS(Node* trans, const std::string& childName) {
    return FoundComponent<T>(trans, childName, FindByName(trans, childName, true));
  }
  /// The T on the first node named `childName`, depth-first from `trans` itself.
  template <class T>
  static T* FindComponent_DFS(Node* trans, const std::string& childName) {
    return FoundComponent<T>(trans, childName, FindByName(trans, childName, false));
  }

  /// The first node, breadth-first from `trans` itself, with that tag; nothing is logged.
  static Node* FindChild_ByTag(Node* trans, const std::string& tagName);

  /// Depth-first over the descendants of `transform` for the first node named `name`.
  /// Without `recursive` only the children are looked at; without `includeInactive`
  /// hidden nodes and what lies under them are skipped.
  static Node* GetChildByName(Node* transform, const std::string& name, bool recursive = true,
                              bool includeInactive = true);

  /// With `recursive`: post-order, every descendant's T before the node's own. Without:
  /// the node's and its descendants' T in tree order.
  template <class T>
  static std::vector<T*> FindComponentsInChildren(Node* transform, bool recursive = true, bool includeInactive = true) {
    std::vector<T*> out;
    if (!transform) return out;
    if (!recursive) return transform->GetComponentsInChildren<T>(includeInactive);
    CollectPostOrder<T>(transform, includeInactive, out);
    return out;
  }

  /// One component: the node's own T, else the nearest T among its ancestors.
  template <class T>
  static T* GetComponentsInParent(Node* transform) {
    return transform ? transform->GetComponentInParent<T>() : nullptr;
  }

  static void InitTransformLocal(Node* trans);
  static void SetPositionX(Node* trans, float value);
  static void SetPositionY(Node* trans, float value);
  static void SetPositionZ(Node* trans, float value);
  static void SetLocalPositionX(Node* trans, float value);
  static void SetLocalPositionY(Node* trans, float value);
  static void SetLocalPositionZ(Node* trans, float value);
  /// Replaces the y angle of the world rotation, keeping x and z.
  static void SetEulerAnglesY(Node* trans, float y);
  /// Destroys every child, from the last to the first.
  static void DestroyAllChildren(Node* t);

  // Scheduling as if on the component; the component itself is not used.
  static int32_t Schedule(Component* owner, Action action, float interval = 0, int32_t repeatCount = 0,
                          float delay = 0);
  static void ScheduleOnce(Component* owner, Action action, float delay = 0);
  static void UnSchedule(Component* owner, const Action& action);
  static void UnSchedule(Component* owner, int32_t id);

 private:
  template <class R>
  static bool Found(const R& r, const R& fail) {
    return !(r == R{}) && !(r == fail);
  }
  static Node* FindByName(Node* root, const std::string& name, bool breadthFirst);
  template <class T>
  static T* FoundComponent(Node* trans, const std::string& childName, Node* found) {
    if (!found) {
      Log::Error("cann't find child transform " + childName + " in " + (trans ? trans->Name() : std::string()));
      return nullptr;
    }
    T* c = found->GetComponent<T>();
    if (!c) Log::Error(std::string("Component is null, type = ") + T::StaticTypeName());
    return c;
  }
  template <class T>
  static void CollectPostOrder(Node* n, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !n->ActiveSelf()) return;
    for (int i = 0; i < n->ChildCount(); ++i) CollectPostOrder<T>(n->GetChild(i), includeInactive, out);
    if (T* c = n->GetComponent<T>()) out.push_back(c);
  }
};

}  // namespace vz
