// Vertical layout: children stacked top to bottom with padding and spacing, sized from
// what they ask for; a size fitter sizes the list to them; a chat-like scroll view can
// show its newest line right after adding it.

#include <functional>
#include <string>

#include "WidgetFixture.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Text.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/VerticalLayoutGroup.h"

namespace vz::test {
namespace {

class LayoutTest : public WidgetTest {
 protected:
  LayoutTest() {
    list_ = Box("List", {0, 0}, {600, 1000});
    group_ = list_->AddComponent<VerticalLayoutGroup>();
    group_->padding = {10, 20, 30, 40};
    group_->spacing = 5;
  }
  Node* Child(const char* name, Vec2 size) { return Box(name, {0, 0}, size, list_); }
  struct Rect {
    float left, top, width, height;
  };
  /// Edges of a child measured from the group's top-left corner.
  static Rect In(const Node* child) {
    Vec2 gmin, gsize, cmin, csize;
    child->Parent()->LocalRect(gmin, gsize);
    child->LocalRect(cmin, csize);
    Vec3 p = child->LocalPosition();
    return {p.x + cmin.x - gmin.x, (gmin.y + gsize.y) - (p.y + cmin.y + csize.y), csize.x, csize.y};
  }
  Node* list_;
  VerticalLayoutGroup* group_;
};

TEST_F(LayoutTest, StacksShownChildrenTopToBottom) {
  group_->childControlHeight = false;
  group_->childForceExpandHeight = false;
  Node* a = Child("A", {100, 100});
  Node* hidden = Child("Hidden", {100, 70});
  Node* b = Child("B", {100, 50});
  Node* ignored = Child("Ignored", {100, 60});
  Node* c = Child("C", {100, 80});
  hidden->SetActive(false);
  ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
  ignored->SetAnchoredPosition({7, 7});
  h_.Frames(1);

  struct Want {
    Node* n;
    float top, height;
  };
  for (Want w : {Want{a, 30, 100}, Want{b, 135, 50}, Want{c, 190, 80}}) {
    SCOPED_TRACE(w.n->Name());
    Rect r = In(w.n);
    EXPECT_NEAR(r.top, w.top, 1e-3);
    EXPECT_NEAR(r.height, w.height, 1e-3);
    EXPECT_NEAR(r.left, 10, 1e-3);
    EXPECT_NEAR(r.width, 570, 1e-3) << "widths fill the group less its padding";
  }
  EXPECT_EQ(ignored->AnchoredPosition(), (Vec2{7, 7})) << "an ignored child is left where it is";
  EXPECT_NEAR(group_->preferredHeight(), 30 + 100 + 5 + 50 + 5 + 80 + 40, 1e-3);

  // Shown again, the hidden child takes its place at once on the next frame.
  hidden->SetActive(true);
  h_.Frames(1);
  EXPECT_NEAR(In(b).top, 135 + 75, 1e-3);
}

TEST_F(LayoutTest, ChildAlignmentPlacesChildrenThatKeepTheirSize) {
  group_->childControlWidth = group_->childControlHeight = false;
  group_->childForceExpandWidth = group_->childForceExpandHeight = false;
  group_->childAlignment = TextAnchor::MiddleCenter;
  Node* a = Child("A", {200, 100});
  Node* b = Child("B", {100, 100});
  group_->Rebuild();
  // Inner width 570 from x 10; the stack of 205 sits in the middle of the inner 930.
  EXPECT_NEAR(In(a).left, 10 + (570 - 200) / 2.0f, 1e-3);
  EXPECT_NEAR(In(b).left, 10 + (570 - 100) / 2.0f, 1e-3);
  EXPECT_NEAR(In(a).top, 30 + (930 - 205) / 2.0f, 1e-3);
  EXPECT_NEAR(In(b).top, 30 + (930 - 205) / 2.0f + 105, 1e-3);
}

TEST_F(LayoutTest, ControlledHeightsShareSpareRoomByFlexibility) {
  group_->childForceExpandHeight = false;
  Node* a = Child("A", {0, 0});
  Node* b = Child("B", {0, 0});
  auto* ea = a->AddComponent<LayoutElement>();
  ea->preferredHeight = 100;
  auto* eb = b->AddComponent<LayoutElement>();
  eb->preferredHeight = 200;
  eb->flexibleHeight = 1;
  h_.Frames(1);
  // 930 inner, 5 spacing, 300 asked for: B takes the 625 left over.
  EXPECT_NEAR(In(a).height, 100, 1e-3);
  EXPECT_NEAR(In(b).height, 825, 1e-3);
  EXPECT_NEAR(In(b).top, 135, 1e-3);
}

TEST_F(LayoutTest, SizeFitterSizesTheListToItsChildren) {
  group_->childForceExpandHeight = false;
  auto* fit = list_->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Node* label = Child("Label", {0, 0});
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(40);
  text->SetText("一");
  Node* pic = Child("Pic", {0, 0});
  pic->AddComponent<LayoutElement>()->preferredHeight = 120;
  h_.Frames(1);
  float oneLine = In(label).height;
  EXPECT_GT(oneLine, 30);
  EXPECT_NEAR(list_->RectSize().y, 30 + oneLine + 5 + 120 + 40, 1e-3);

  // A text that wraps at the list's width grows the list.
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "字";
  text->SetText(longText);
  h_.Frames(1);
  EXPECT_GT(In(label).height, oneLine * 2);
  EXPECT_NEAR(list_->RectSize().y, 30 + In(label).height + 5 + 120 + 40, 1e-3);
  EXPECT_NEAR(list_->RectSize().y, group_->preferredHeight(), 1e-3);
}

TEST_F(LayoutTest, ChatListShowsTheNewestLineAtOnce) {
  // The list hangs from the top of an 800-high view and grows with its lines.
  Node* view = Panel("Chat", {0, 0}, {800, 800});
  view->AddComponent<RectMask2D>();
  Node* content = Box("Content", {0, 0}, {0, 0}, view);
  content->Rect().anchorMin = {0, 1};
  content->Rect().anchorMax = {1, 1};
  content->Rect().pivot = {0.5f, 1};
  auto* g = content->AddComponent<VerticalLayoutGroup>();
  g->childForceExpandHeight = false;
  g->spacing = 10;
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  h_.Frames(1);

  Node* last = nullptr;
  for (int i = 0; i < 12; ++i) {
    last = Node::Create("Line" + std::to_string(i), content);
    last->AddComponent<LayoutElement>()->preferredHeight = 150;
  }
  // Added and scrolled in the same frame, as a chat does when a message arrives.
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(content->RectSize().y, 12 * 150 + 11 * 10, 1e-3);
  Vec2 min, size;
  last->LocalRect(min, size);
  float bottom = last->LocalToWorld().MultiplyPoint(Vec3(min)).y;
  EXPECT_NEAR(bottom, -400, 0.5) << "the newest line ends at the bottom of the view";
  h_.Frames(30);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4) << "and it stays there";
}

// A settled layout is not laid out again every frame; any change it depends on is.
TEST_F(LayoutTest, LaysOutAgainOnlyWhenSomethingMoved) {
  group_->childForceExpandHeight = false;
  Node* a = Child("A", {100, 100});
  a->AddComponent<LayoutElement>()->preferredHeight = 100;
  Node* b = Child("B", {100, 50});
  auto* e = b->AddComponent<LayoutElement>();
  e->preferredHeight = 50;
  h_.Frames(2);
  const float bTop = In(b).top;
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"a child's preferred height", [&] { e->preferredHeight = 70; }},
      {"the spacing", [&] { group_->spacing = 25; }},
      {"a child hidden", [&] { a->SetActive(false); }},
      {"a child shown", [&] { a->SetActive(true); }},
      {"a child moved by hand",
       [&] {
         b->SetAnchoredPosition({300, 300});
       }},
      {"the group's size",
       [&] {
         list_->SetSizeDelta({600, 900});
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const int64_t before = LayoutElement::PassesRun();
    c.make();
    h_.Frames(3);
    EXPECT_EQ(LayoutElement::PassesRun() - before, std::string(c.what) == "nothing" ? 0 : 1);
  }
  EXPECT_FLOAT_EQ(In(b).top, 30 + 100 + 25) << "the layout followed every change";
  EXPECT_FLOAT_EQ(In(b).height, 70);
  EXPECT_NE(bTop, In(b).top);
}

}  // namespace
}  // namespace vz::test
