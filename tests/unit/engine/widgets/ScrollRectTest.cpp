// Scroll views: dragging moves the content within its limits, a drag that starts on a
// button scrolls instead of clicking, and the position can be read and set.

#include <cmath>
#include <vector>

#include "WidgetFixture.h"
#include "engine/render/CanvasGroup.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Slider.h"

namespace vz::test {
namespace {

class ScrollRectTest : public WidgetTest {
 protected:
  // An 800 x 800 view at the centre (y -400..400) over a 2000-high list hung from its top:
  // the content's y runs from 0 (top in view) to 1200 (bottom in view).
  ScrollRectTest() {
    view_ = Panel("Scroll View", {0, 0}, {800, 800});
    view_->AddComponent<RectMask2D>();
    content_ = Box("Content", {0, 0}, {0, 2000}, view_);
    RectData& r = content_->Rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    scroll_ = view_->AddComponent<ScrollRect>();
    scroll_->content = content_;
    scroll_->horizontal = false;
    scroll_->onValueChanged.AddListener([this](Vec2 p) { positions_.push_back(p); });
  }
  float Y() const { return content_->AnchoredPosition().y; }

  Node* view_;
  Node* content_;
  ScrollRect* scroll_;
  std::vector<Vec2> positions_;
};

struct DragCase {
  const char* name;
  ScrollRect::MovementType type;
  float start;           // content y before the drag
  float from, to;        // finger y, canvas world
  float heldLo, heldHi;  // content y while still held: exactly heldLo when they are equal
  float settled;         // content y a while after release
};

using MT = ScrollRect::MovementType;
const DragCase kDragCases[] = {
    {"clamped, up a little", MT::Clamped, 0, -100, 200, 300, 300, 300},
    {"clamped, up past the end", MT::Clamped, 600, -300, 500, 1200, 1200, 1200},
    {"clamped, down past the top", MT::Clamped, 0, 300, 0, 0, 0, 0},
    {"elastic, down past the top springs back", MT::Elastic, 0, 200, -200, -400, 0, 0},
    {"elastic, up past the end springs back", MT::Elastic, 1000, -300, 300, 1200, 1600, 1200},
    {"unrestricted, down past the top stays", MT::Unrestricted, 0, 200, -200, -400, -400, -400},
};

TEST_F(ScrollRectTest, DragMovesContentWithinItsLimits) {
  scroll_->inertia = false;
  for (const DragCase& c : kDragCases) {
    SCOPED_TRACE(c.name);
    scroll_->movementType = c.type;
    content_->SetAnchoredPosition({0, c.start});
    h_.Frames(1);
    h_.Drive().Press(D({0, c.from}));
    for (int i = 1; i <= 4; ++i) h_.Drive().Move(D({0, c.from + (c.to - c.from) * i / 4}));
    if (c.heldLo == c.heldHi) {
      EXPECT_NEAR(Y(), c.heldLo, 1e-3);
    } else {
      EXPECT_GT(Y(), c.heldLo);
      EXPECT_LT(Y(), c.heldHi);
    }
    h_.Drive().Release();
    h_.Wait(1.5);
    EXPECT_NEAR(Y(), c.settled, 0.5);
  }
}

TEST_F(ScrollRectTest, DragStartingOnAButtonScrollsAndDoesNotClick) {
  scroll_->inertia = false;
  Node* item = Panel("Item", {0, -500}, {600, 150}, content_);
  item->Rect().anchorMin = item->Rect().anchorMax = {0.5f, 1};
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h_.Frames(1);
  // The item sits at y -100 (500 below the view's top).
  Stroke({{0, -100}, {0, -50}, {0, 50}, {0, 150}});
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(Y(), 250);
  EXPECT_FALSE(button->IsPressed()) << "the drag took the touch from the button";

  // A plain tap on it still clicks, and leaves the list where it is.
  Tap({0, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(Y(), 250);
}

TEST_F(ScrollRectTest, ASliderInsideTakesTheDragItself) {
  Node* track = Panel("Slider", {0, -400}, {600, 80}, content_);
  track->Rect().anchorMin = track->Rect().anchorMax = {0.5f, 1};
  auto* slider = track->AddComponent<Slider>();
  slider->handleRect = Panel("Handle", {0, 0}, {40, 40}, track);
  slider->SetValueWithoutNotify(0);
  h_.Frames(1);
  // Across and a little up, as a thumb does: the slider moves, the list does not.
  Stroke({{-150, 0}, {-50, 20}, {50, 40}, {150, 60}});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-3);
  EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, FlickCoastsSlowsDownAndStaysInside) {
  scroll_->movementType = MT::Elastic;
  h_.Drive().Press(D({0, -350}));
  for (float y : {-250.0f, -150.0f, -50.0f, 50.0f}) h_.Drive().Move(D({0, y}));
  h_.Drive().Release();
  float released = Y();
  float speed = scroll_->velocity().y;
  EXPECT_GT(speed, 1000) << "a quick flick leaves the list moving";
  h_.Wait(0.2);
  EXPECT_GT(Y(), released + 50);
  EXPECT_LT(scroll_->velocity().y, speed);
  h_.Wait(4);
  EXPECT_EQ(scroll_->velocity().y, 0);
  EXPECT_GE(Y(), 0);
  EXPECT_LE(Y(), 1200 + 0.5f);
}

TEST_F(ScrollRectTest, TouchStopsACoastingList) {
  scroll_->SetVelocity({0, 3000});
  h_.Frames(2);
  ASSERT_GT(scroll_->velocity().y, 0);
  h_.Drive().Press(D({0, 0}));
  EXPECT_EQ(scroll_->velocity().y, 0);
  float y = Y();
  h_.Frames(5);
  EXPECT_FLOAT_EQ(Y(), y);
  h_.Drive().Release();
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndSets) {
  h_.Frames(1);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1) << "the top is in view";
  scroll_->SetNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(Y(), 1200);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0, 1e-5);
  scroll_->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(Y(), 900);
  positions_.clear();
  h_.Frames(1);
  ASSERT_EQ(positions_.size(), 1u) << "the move is announced once";
  EXPECT_NEAR(positions_[0].y, 0.25f, 1e-5);

  // A list shorter than the view has nowhere to go.
  content_->SetSizeDelta({0, 300});
  content_->SetAnchoredPosition({0, 0});
  scroll_->SetNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrives) {
  Node* track = Panel("Scrollbar", {450, 0}, {40, 800});
  Node* handle = Panel("Handle", {0, 0}, {0, 0}, track);
  auto* bar = track->AddComponent<Scrollbar>();
  bar->handleRect = handle;
  bar->direction = Scrollbar::Direction::BottomToTop;
  scroll_->SetVerticalScrollbar(bar);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  h_.Frames(1);
  EXPECT_NEAR(bar->size(), 0.4f, 1e-5);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5);
  bar->SetValue(0);
  EXPECT_FLOAT_EQ(Y(), 1200);

  // Dragging the handle scrolls too: its 320 units of 800 leave 480 of travel.
  Stroke({{450, -240}, {450, -120}, {450, 0}});
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3);
  EXPECT_NEAR(Y(), 600, 0.5);

  // Told to hide when not needed, it goes while everything fits.
  scroll_->verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
  content_->SetSizeDelta({0, 500});
  h_.Frames(1);
  EXPECT_FALSE(track->ActiveSelf());
  content_->SetSizeDelta({0, 1500});
  h_.Frames(1);
  EXPECT_TRUE(track->ActiveSelf());
}

}  // namespace
}  // namespace vz::test
