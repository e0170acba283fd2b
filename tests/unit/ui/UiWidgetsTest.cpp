// The view framework's own widgets: progress bar, typewriter label, letter spacing,
// drag handle and toasts.

#include <gtest/gtest.h>

#include "engine/foundation/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "support/ErrorLineGuard.h"
#include "support/UiTestSupport.h"
#include "ui/AutoText.h"
#include "ui/ProgressBar.h"
#include "ui/TextSpacing.h"
#include "ui/ToastManager.h"
#include "ui/TouchDrag.h"

namespace vz {
namespace {

// Puts the small UI widgets on plain nodes and checks what they write back: sizes, active flags,
// label text, vertex positions and node positions. The fixture builds a canvas without installing
// the game; its tests hang nodes beneath that canvas with Child, then call the widget, step frames
// or send pointer input through the harness. The first drag test builds its own harness because it
// needs a screen where pixels equal canvas units, and the toast test uses the full UI harness
// because it needs the main canvas with its toast stack. Time passes only as frames are stepped,
// at 60 to the second.
class UiWidgetsTest : public ::testing::Test {
 protected:
  UiWidgetsTest() : h_(test::Harness::Options{.installGame = false}) {
    canvas_ = Node::Create("Canvas");
    canvas_->AddComponent<CanvasScaler>();
    canvas_->AddComponent<Canvas>();
  }
  Node* Child(const char* name, Vec2 size = {200, 100}) {
    Node* n = Node::Create(name, canvas_);
    n->SetSizeDelta(size);
    return n;
  }
  test::Harness h_;
  Node* canvas_;
};

// One bar runs through the modes in turn, so each step starts from the size the step before left
// behind.
TEST_F(UiWidgetsTest, ProgressBarModes) {
  Node* barNode = Child("bar", {50, 40});
  Image* bar = barNode->AddComponent<Image>();
  ProgressBar* p = Child("pb")->AddComponent<ProgressBar>();
  p->SetProgress(0.5f);  // no bar image: stored, nothing drawn
  EXPECT_FLOAT_EQ(p->progress(), 0.5f);
  p->barImage = bar;
  p->SetProgress(1.5f);
  EXPECT_FLOAT_EQ(p->progress(), 1.0f);
  p->SetProgress(-0.2f);
  EXPECT_FLOAT_EQ(p->progress(), -0.2f) << "no lower bound";

  p->mode = ProgressBarMode::HORIZONTAL;
  p->totalLength = 300;
  p->SetProgress(0.25f);
  // 300 * 0.25 = 75 goes into the width; the height keeps its initial 40.
  EXPECT_EQ(barNode->SizeDelta(), (Vec2{75, 40}));
  p->mode = ProgressBarMode::VERTICAL;
  p->SetProgress(0.5f);
  // Only the height changes now, to 300 * 0.5 = 150; the width of 75 is left over from the
  // horizontal step.
  EXPECT_EQ(barNode->SizeDelta(), (Vec2{75, 150}));
  p->mode = ProgressBarMode::FILLED;
  p->SetProgress(0.3f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);

  p->mode = ProgressBarMode::NODES;
  for (int i = 0; i < 4; ++i) p->nodeList.push_back(Child("seg"));
  p->SetProgress(0.5f);
  std::vector<bool> shown;
  for (Node* n : p->nodeList) shown.push_back(n->ActiveSelf());
  // Half of four nodes shows three, not two: the node at index 2 sits right on the boundary 0.5 *
  // 4 = 2 and counts as reached.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
}

TEST_F(UiWidgetsTest, TypewriterRevealsOneUnitPerStepAndATapShowsAll) {
  Node* n = Child("label", {800, 200});
  Text* t = n->AddComponent<Text>();
  AutoText* a = n->AddComponent<AutoText>();
  h_.Frames(1);
  a->PlayText("一二三四五六七八九十", 0.05f);
  EXPECT_EQ(t->text(), "");
  h_.Frames(3);  // 0.05 s
  // Three frames make one 0.05 s step. A step reveals a whole character, although each of these
  // takes several bytes in UTF-8.
  EXPECT_EQ(t->text(), "一");
  h_.Frames(27);  // 0.5 s in all
  EXPECT_EQ(t->text(), "一二三四五六七八九十");
  EXPECT_FALSE(a->IsPlaying());

  a->PlayText("一二三四五六七八九十", 0.05f);
  h_.Frames(12);  // 0.2 s
  EXPECT_EQ(t->text(), "一二三四");
  // The text is checked straight after the press, with no frame or release between, so it is the
  // press itself that finishes the label.
  h_.Drive().Press({10, 10});
  EXPECT_EQ(t->text(), "一二三四五六七八九十") << "a tap anywhere finishes";
  EXPECT_EQ(a->s, a->str);
  h_.Drive().Release();

  // Empty content replays the label's own text; an empty text finishes at once.
  t->SetText("再来");
  a->PlayText("", 0.1f);
  EXPECT_EQ(a->str, "再来");
  // Two characters at 0.1 s each need 0.2 s; the rest is slack.
  h_.Wait(0.25);
  EXPECT_EQ(t->text(), "再来");
  t->SetText("");
  a->PlayText("", 0.1f);
  EXPECT_FALSE(a->IsPlaying());
}

TEST_F(UiWidgetsTest, LetterSpacingShiftsEachCharacterByItsPlaceInTheLine) {
  // The component without a label at the end of this test logs an error on purpose.
  test::ExpectErrorLines();
  Node* n = Child("label", {900, 400});
  Text* t = n->AddComponent<Text>();
  t->SetText("abc\nde");
  h_.Frames(1);
  std::vector<float> before;
  for (const UIVertex& v : t->Mesh().Vertices()) before.push_back(v.position.x);
  TextSpacing* sp = n->AddComponent<TextSpacing>();
  sp->Spacing = 1;
  std::vector<float> after;
  for (const UIVertex& v : t->Mesh().Vertices()) after.push_back(v.position.x);
  ASSERT_EQ(before.size(), after.size());
  // Five letters and the line break make six quads of four vertices; the break keeps a quad and
  // takes a place in its line.
  ASSERT_EQ(after.size(), 6u * 4);
  // Quads: a b c \n d e. Line one: a, b, c, \n shift 0, 1, 2, 3; line two: d, e shift 0, 1.
  const float shift[] = {0, 1, 2, 3, 0, 1};
  for (int q = 0; q < 6; ++q)
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(after[q * 4 + k] - before[q * 4 + k], shift[q]) << "quad " << q;

  LogCapture log;
  Node* bare = Child("bare");
  TextSpacing* lone = bare->AddComponent<TextSpacing>();
  VertexHelper vh;
  vh.AddVert({});
  // A node without a Text has no mesh of its own to modify, so the call is made by hand with a
  // one-vertex mesh.
  lone->ModifyMesh(vh);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Missing Text component"));
}

TEST(TouchDragTest, DragHandleFollowsThePointerWithinBounds) {
  // A 1080 x 1920 screen: one pixel is one canvas unit.
  test::Harness h(test::Harness::Options{.installGame = false, .width = 1080, .height = 1920});
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<Canvas>();
  Node* target = Node::Create("target", canvas);
  Node* area = Node::Create("area", canvas);
  TouchDrag* d = area->AddComponent<TouchDrag>();
  d->DragTarget = target;
  d->IsRestrictedRrea = true;
  d->RestrictedRrea = {-100, 0, 100, 0};
  PointerEventData e;
  e.position = {0, 0};
  d->OnBeginDrag(e);
  e.position = {150, 40};
  d->OnDrag(e);
  // The pointer moved by (150, 40). The bounds read left, bottom, right, top, so x is cut to 100
  // and y to 0.
  EXPECT_EQ(target->LocalPosition(), (Vec3{100, 0, 0}));
  e.position = {-300, 0};
  d->OnDrag(e);
  EXPECT_EQ(target->LocalPosition(), (Vec3{-100, 0, 0}));
  // Exactly 0 is never clamped.
  d->RestrictedRrea = {10, 0, 100, 0};
  target->SetLocalPosition({0, 0, 0});
  d->CheckInArea();
  // 0 lies below the left bound of 10, yet it stays where it is.
  EXPECT_EQ(target->LocalPosition().x, 0);
  d->DragTarget = nullptr;
  d->OnDrag(e);  // no target: nothing
}

TEST_F(UiWidgetsTest, DragHandleKeepsUpWithTheFingerOnASmallWindow) {
  // 540 pixels wide: a pixel is two canvas units. The drag starts at the first move past
  // the threshold (600), so the target travels the 140 units from there to 740.
  Node* target = Child("target");
  Node* area = Child("area", {1080, 1920});
  // Here the events come from simulated input instead of direct calls, so the area covers the
  // whole canvas and carries an Image to receive the press.
  area->AddComponent<Image>();
  TouchDrag* d = area->AddComponent<TouchDrag>();
  d->DragTarget = target;
  h_.Frames(1);
  h_.Drive().Press({540, 960});
  h_.Drive().Move({600, 960});
  h_.Drive().Move({740, 960});
  h_.Drive().Release();
  EXPECT_NEAR(target->LocalPosition().x, 140, 0.5) << "moved as far as the finger, in canvas units";
  EXPECT_EQ(target->LocalPosition().y, 0);
}

TEST(ToastTest, ToastsStackAndEachVanishesTwoSecondsAfterItsStart) {
  test::UiHarness ui;
  ASSERT_NE(ui.Canvas(), nullptr);
  ToastManager::ShowToast("too early");  // before the toast component's first frame
  Node* stack = ui.Canvas()->Find("ToastRoot");
  ASSERT_NE(stack, nullptr);
  ui.Frames(1);
  // The counts below are relative to this one. Had the early call left a toast here, it would
  // expire during the waits and pull the later counts too low.
  int before = stack->ChildCount();
  ToastManager::ShowToast("一");
  ui.Wait(0.5);
  ToastManager::ShowToast("二");
  ui.Wait(0.5);
  ToastManager::ShowToast("三");
  EXPECT_EQ(stack->ChildCount(), before + 3);
  EXPECT_EQ(stack->GetChild(before + 2)->GetChild(0)->GetComponent<Text>()->text(), "三");
  // The toasts start at 0, 0.5 and 1.0 s and so end at 2.0, 2.5 and 3.0 s; the checks fall 0.05 s
  // after each end.
  ui.Wait(1.05);  // 2.05 s after the first
  EXPECT_EQ(stack->ChildCount(), before + 2);
  ui.Wait(0.5);
  EXPECT_EQ(stack->ChildCount(), before + 1);
  ui.Wait(0.5);
  EXPECT_EQ(stack->ChildCount(), before);
}

}  // namespace
}  // namespace vz
