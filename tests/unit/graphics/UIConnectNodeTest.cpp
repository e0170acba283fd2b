/*
 * Checks that cloning a subtree with Node::Instantiate points a UIConnectNode's references to
 * nodes inside that subtree at their clones, while a reference to a node outside it keeps its
 * target.
 */
#include <gtest/gtest.h>

#include "graphics/UIConnectNode.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

TEST(UIConnectNode, CopiesPointAtCopiesInsideTheSubtree) {
  test::Harness h;
  Node* root = Node::Create("root");
  Node* a = Node::Create("a", root);
  Node* outside = Node::Create("outside");
  auto* link = root->AddComponent<UIConnectNode>();
  EXPECT_TRUE(link->inNodes.empty());
  EXPECT_TRUE(link->outNodes.empty());
  link->inNodes.push_back(a);
  link->outNodes.push_back(outside);

  Node* copy = Node::Instantiate(root);
  auto* copied = copy->GetComponent<UIConnectNode>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->inNodes.size(), 1u);
  EXPECT_EQ(copied->inNodes[0].Get(), copy->Find("a"));
  EXPECT_EQ(copied->outNodes[0].Get(), outside);

  Node::Destroy(outside);
  // The original link is read here, one frame after the destruction of its target.
  h.Frames(1);
  EXPECT_EQ(link->outNodes[0].Get(), nullptr) << "a destroyed node reads as null";
}

}  // namespace
}  // namespace vz
