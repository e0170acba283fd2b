/*
 * Reuses nodes to save instantiating them: the constructor hides a template and preloads copies,
 * Get takes an idle node or clones the template, and Put hides a node and queues it again. Nodes
 * handed out are not tracked, so Clear destroys only the template and the idle ones.
 */
#include "core/ObjPool.h"

#include "engine/foundation/Log.h"

namespace vz {
namespace {
std::function<Node*()>& MainProvider() {
  static std::function<Node*()> f;
  return f;
}
std::function<Node*()>& UiProvider() {
  static std::function<Node*()> f;
  return f;
}
Node* MainNode() { return MainProvider() ? MainProvider()() : nullptr; }
}  // namespace

void ObjPool::SetRootProviders(std::function<Node*()> mainNode, std::function<Node*()> uiPoolRoot) {
  MainProvider() = std::move(mainNode);
  UiProvider() = std::move(uiPoolRoot);
}

// The provider is asked at each use, so a root that appears after the pool was built is picked up.
Node* ObjPool::PoolRoot() const {
  if (isUINode) return UiProvider() ? UiProvider()() : nullptr;
  return MainNode();
}

ObjPool::ObjPool(Node* transform, bool isPrefab, bool isCopy, bool isUINode_, int preloadAmount) : isUINode(isUINode_) {
  if (!transform) {
    Log::Error("生成对象池错误:传入对象为null");
    return;
  }
  Node* root = PoolRoot();
  // Without isPrefab or isCopy the passed node itself becomes the template: it is hidden, moved
  // and later destroyed by Clear.
  Node* original = (isPrefab || isCopy) ? Node::Instantiate(transform, root) : transform;
  original->SetActive(false);
  original->SetParent(MainNode());
  originalTransform_ = original;
  for (int i = 0; i < preloadAmount; ++i) {
    Node* copy = Node::Instantiate(transform, root);
    copy->SetActive(false);
    transforms.push_back(copy);
  }
}

Node* ObjPool::Get(Node* parent, bool isActive) {
  Node* node = nullptr;
  // With two preloaded copies, the first two calls reuse them and a third clones the template.
  if (transforms.empty()) {
    Node* original = originalTransform_.Get();
    if (!original) return nullptr;
    node = Node::Instantiate(original, parent);
  } else {
    node = transforms.front();
    transforms.erase(transforms.begin());
    node->SetParent(parent, true);
  }
  node->SetActive(isActive);
  return node;
}

Node* ObjPool::Get(Node* parent, Vec3 pos) {
  Node* node = Get(parent, true);
  if (node) node->SetPosition(pos);
  return node;
}

void ObjPool::Put(Node* trans) {
  if (!trans) return;
  trans->SetActive(false);
  trans->SetParent(PoolRoot());
  transforms.push_back(trans);
}

void ObjPool::Clear() {
  if (Node* original = originalTransform_.Get()) {
    original->SetParent(nullptr);
    Node::Destroy(original);
  }
  originalTransform_ = nullptr;
  for (Node* n : transforms) {
    n->SetParent(nullptr);
    Node::Destroy(n);
  }
  transforms.clear();
}

}  // namespace vz
