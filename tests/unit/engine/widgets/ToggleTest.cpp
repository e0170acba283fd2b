// Toggles: a click flips them and shows the check mark; in a group only one is on.

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"

namespace vz::test {
namespace {

class ToggleTest : public WidgetTest {
 protected:
  /// A toggle box with a check-mark child, centred at x along the middle row.
  Toggle* Make(const char* name, float x) {
    Node* n = Panel(name, {x, 0}, {200, 200});
    Node* mark = Box("Checkmark", {0, 0}, {100, 100}, n);
    auto* check = mark->AddComponent<Image>();
    check->raycastTarget = false;
    auto* t = n->AddComponent<Toggle>();
    t->graphic = check;
    t->onValueChanged.AddListener([this, name](bool on) { events_.push_back(std::string(name) + (on ? "+" : "-")); });
    return t;
  }
  std::vector<std::string> events_;
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheMark) {
  Toggle* t = Make("A", 0);
  t->SetIsOnWithoutNotify(false);
  Tap({0, 0});
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic->Enabled());
  Tap({0, 0});
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic->Enabled());
  EXPECT_EQ(events_, (std::vector<std::string>{"A+", "A-"}));

  t->SetIsOnWithoutNotify(true);
  t->SetIsOn(true);
  EXPECT_TRUE(t->graphic->Enabled());
  EXPECT_EQ(events_.size(), 2u) << "no announcement without a change";

  t->interactable = false;
  Tap({0, 0});
  EXPECT_TRUE(t->isOn());
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  Node* holder = Box("Group", {0, 0}, {1000, 300});
  auto* group = holder->AddComponent<ToggleGroup>();
  Toggle* a = Make("A", -300);
  Toggle* b = Make("B", 0);
  Toggle* c = Make("C", 300);
  for (Toggle* t : {a, b, c}) t->SetGroup(group);
  h_.Frames(1);
  EXPECT_TRUE(a->isOn()) << "with none on, the group turns the first on";
  events_.clear();

  Tap({0, 0});
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(c->isOn());
  EXPECT_EQ(events_, (std::vector<std::string>{"A-", "B+"}));

  events_.clear();
  Tap({0, 0});
  EXPECT_TRUE(b->isOn()) << "the last one on stays on";
  EXPECT_TRUE(events_.empty());

  group->allowSwitchOff = true;
  Tap({0, 0});
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());

  // A hidden toggle is no member: turning it on leaves the others alone.
  c->SetIsOn(true);
  c->GetNode()->SetActive(false);
  a->SetIsOn(true);
  EXPECT_TRUE(c->isOn());
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{a}));
  // Shown again, it takes over as the one that is on.
  c->GetNode()->SetActive(true);
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(c->isOn());
}

TEST_F(ToggleTest, GroupGoneLeavesTogglesWorking) {
  Node* holder = Box("Group", {0, 400}, {100, 100});
  auto* group = holder->AddComponent<ToggleGroup>();
  Toggle* a = Make("A", 0);
  a->SetGroup(group);
  Node::Destroy(holder);
  h_.Frames(1);
  EXPECT_EQ(a->group(), nullptr);
  bool before = a->isOn();
  Tap({0, 0});
  EXPECT_NE(a->isOn(), before);
  Tap({0, 0});
  EXPECT_EQ(a->isOn(), before);
}

}  // namespace
}  // namespace vz::test
