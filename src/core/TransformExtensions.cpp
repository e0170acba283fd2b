/*
 * Searches, moves and clears scene nodes. The name and tag searches hand a matching visitor to the
 * breadth-first or depth-first walk, the axis setters read a vector, change one coordinate and
 * write it back, and the scheduling calls pass straight on to ScheduleHelper. The searches accept
 * a null node; the setters and DestroyAllChildren dereference theirs, so it must not be null.
 */
#include "core/TransformExtensions.h"

namespace vz {

Node* TransformExtensions::FindByName(Node* root, const std::string& name, bool breadthFirst) {
  // P is const std::string so that the visitor's P& can bind to the const name; a null result lets
  // the walk go on.
  VisitFunc<Node*, const std::string> match = [](Node* n, const std::string& wanted) -> Node* {
    return n->Name() == wanted ? n : nullptr;
  };
  return breadthFirst ? BFSVisit<Node*, const std::string>(root, match, name)
                      : DFSVisit<Node*, const std::string>(root, match, name);
}

Node* TransformExtensions::FindChild_ByTag(Node* trans, const std::string& tagName) {
  VisitFunc<Node*, const std::string> match = [](Node* n, const std::string& tag) -> Node* {
    return n->CompareTag(tag) ? n : nullptr;
  };
  return BFSVisit<Node*, const std::string>(trans, match, tagName);
}

// Unlike FindByName, this starts below the given node and does not test the node itself.
Node* TransformExtensions::GetChildByName(Node* transform, const std::string& name, bool recursive,
                                          bool includeInactive) {
  if (!transform) return nullptr;
  for (int i = 0; i < transform->ChildCount(); ++i) {
    Node* child = transform->GetChild(i);
    if (!includeInactive && !child->ActiveSelf()) continue;
    if (child->Name() == name) return child;
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a second child of that name.
    if (recursive)
      if (Node* found = GetChildByName(child, name, true, includeInactive)) return found;
  }
  return nullptr;
}

void TransformExtensions::InitTransformLocal(Node* trans) {
  trans->SetLocalPosition({0, 0, 0});
  trans->SetLocalScale({1, 1, 1});
  trans->SetLocalEulerAngles({0, 0, 0});
}

namespace {
// Works on a copy and keeps the other two coordinates: {1, 2, 3} with axis 1 and value 9 gives {1,
// 9, 3}.
Vec3 WithAxis(Vec3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}
}  // namespace

void TransformExtensions::SetPositionX(Node* t, float v) { t->SetPosition(WithAxis(t->Position(), 0, v)); }
void TransformExtensions::SetPositionY(Node* t, float v) { t->SetPosition(WithAxis(t->Position(), 1, v)); }
void TransformExtensions::SetPositionZ(Node* t, float v) { t->SetPosition(WithAxis(t->Position(), 2, v)); }
void TransformExtensions::SetLocalPositionX(Node* t, float v) {
  t->SetLocalPosition(WithAxis(t->LocalPosition(), 0, v));
}
void TransformExtensions::SetLocalPositionY(Node* t, float v) {
  t->SetLocalPosition(WithAxis(t->LocalPosition(), 1, v));
}
void TransformExtensions::SetLocalPositionZ(Node* t, float v) {
  t->SetLocalPosition(WithAxis(t->LocalPosition(), 2, v));
}

void TransformExtensions::SetEulerAnglesY(Node* t, float y) {
  Vec3 e = t->EulerAngles();
  t->SetEulerAngles({e.x, y, e.z});
}

void TransformExtensions::DestroyAllChildren(Node* t) {
  // Counting down keeps the indices still to be visited valid even if a destroyed child leaves the
  // list at once.
  for (int i = t->ChildCount() - 1; i >= 0; --i) Node::Destroy(t->GetChild(i));
}

int32_t TransformExtensions::Schedule(Component*, Action action, float interval, int32_t repeatCount, float delay) {
  return ScheduleHelper::Schedule(std::move(action), interval, repeatCount, delay);
}
// The id is not returned, so a caller cancels this by passing the same action to UnSchedule.
void TransformExtensions::ScheduleOnce(Component*, Action action, float delay) {
  ScheduleHelper::ScheduleOnce(std::move(action), delay);
}
void TransformExtensions::UnSchedule(Component*, const Action& action) { ScheduleHelper::UnSchedule(action); }
void TransformExtensions::UnSchedule(Component*, int32_t id) { ScheduleHelper::UnSchedule(id); }

}  // namespace vz
