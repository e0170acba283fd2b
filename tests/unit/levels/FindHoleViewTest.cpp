// FindHoleView.PlayAutoText: the clue level's typewriter helper works on any node that has
// a label, and leaves every other node alone.

#include <gtest/gtest.h>

#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "levels/clues/FindHoleView.h"
#include "support/TestSupport.h"
#include "ui/AutoText.h"

namespace vz {
namespace {

TEST(FindHoleViewTest, PlayAutoTextAddsATypewriterToALabelOnce) {
  test::Harness h;
  Node* n = Node::Create("Prompt");
  n->AddComponent<Text>();
  FindHoleView::PlayAutoText(n, "一二三四", 0.05f);
  AutoText* typer = n->GetComponent<AutoText>();
  ASSERT_NE(typer, nullptr);
  EXPECT_TRUE(typer->IsPlaying());
  h.Wait(0.3);
  EXPECT_EQ(n->GetComponent<Text>()->text(), "一二三四");
  FindHoleView::PlayAutoText(n, "五六", 0.05f);
  EXPECT_EQ(n->GetComponent<AutoText>(), typer) << "the same typewriter is restarted";
  EXPECT_EQ(typer->str, "五六");
}

TEST(FindHoleViewTest, PlayAutoTextLeavesNodesWithoutALabelAlone) {
  test::Harness h;
  Node* n = Node::Create("Plain");
  FindHoleView::PlayAutoText(n, "一二", 0.05f);
  EXPECT_EQ(n->GetComponent<AutoText>(), nullptr);
  FindHoleView::PlayAutoText(nullptr, "一二", 0.05f);
}

}  // namespace
}  // namespace vz
