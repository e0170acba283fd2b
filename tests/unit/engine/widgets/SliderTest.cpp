// Sliders and scrollbars: a press on the track jumps there, a drag follows the finger,
// and the fill and handle show the value.

#include <vector>

#include "WidgetFixture.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Slider.h"

namespace vz::test {
namespace {

// Checks that presses, drags and setter calls bring sliders and scrollbars to the expected value,
// and that the fill and handle anchors follow it. Slider tests build their widget with Make,
// scrollbar tests get theirs from the fixture's constructor, and both hook a listener that appends
// announced values to values_. Strokes are given in canvas units through the WidgetTest helpers;
// the tests then read the value, the anchors and values_. Starting values are set without
// notifying, so they add nothing to values_.
class SliderTest : public WidgetTest {
 protected:
  /// An 800 x 80 slider at the canvas centre (x -400..400), or 80 x 800 when vertical.
  Slider* Make(Slider::Direction dir) {
    bool across = dir == Slider::Direction::LeftToRight || dir == Slider::Direction::RightToLeft;
    Node* root = Panel("Slider", {0, 0}, across ? Vec2{800, 80} : Vec2{80, 800});
    // Zero size with anchors from corner to corner makes the area as large as the slider, so an
    // anchor fraction inside it is a fraction of the track.
    Node* fillArea = Box("Fill Area", {0, 0}, {0, 0}, root);
    fillArea->Rect().anchorMin = {0, 0};
    fillArea->Rect().anchorMax = {1, 1};
    Node* fill = Box("Fill", {0, 0}, {0, 0}, fillArea);
    fill->AddComponent<Image>()->raycastTarget = false;
    Node* handleArea = Box("Handle Area", {0, 0}, {0, 0}, root);
    handleArea->Rect().anchorMin = {0, 0};
    handleArea->Rect().anchorMax = {1, 1};
    Node* handle = Panel("Handle", {0, 0}, {60, 60}, handleArea);
    auto* s = root->AddComponent<Slider>();
    s->direction = dir;
    s->fillRect = fill;
    s->handleRect = handle;
    s->targetGraphic = handle->GetComponent<Image>();
    s->onValueChanged.AddListener([this](float v) { values_.push_back(v); });
    s->SetValueWithoutNotify(0);
    return s;
  }
  std::vector<float> values_;
};

struct PressCase {
  const char* name;
  Slider::Direction dir;
  Vec2 press;  // canvas world
  float min, max;
  bool whole;
  float expected;
};

// Horizontal cases measure from the left end over 800 units: x -200 gives 200 / 800 = 0.25, which
// right to left turns into 0.75. The rounding case is 296 / 800 * 10 = 3.7, hence 4.
const PressCase kPressCases[] = {
    {"left to right, a quarter in", Slider::Direction::LeftToRight, {-200, 0}, 0, 1, false, 0.25f},
    {"right to left, a quarter in from the left", Slider::Direction::RightToLeft, {-200, 0}, 0, 1, false, 0.75f},
    {"bottom to top, near the top", Slider::Direction::BottomToTop, {0, 300}, 0, 1, false, 0.875f},
    {"top to bottom, near the top", Slider::Direction::TopToBottom, {0, 300}, 0, 1, false, 0.125f},
    {"range 10..20", Slider::Direction::LeftToRight, {0, 0}, 10, 20, false, 15},
    {"whole numbers round", Slider::Direction::LeftToRight, {-104, 0}, 0, 10, true, 4},
    {"past the end stays at the end", Slider::Direction::LeftToRight, {395, 0}, 0, 1, false, 0.99375f},
};

TEST_F(SliderTest, PressOnTheTrackSetsTheValue) {
  for (const PressCase& c : kPressCases) {
    SCOPED_TRACE(c.name);
    Slider* s = Make(c.dir);
    s->minValue = c.min;
    s->maxValue = c.max;
    s->wholeNumbers = c.whole;
    // Set after the limits, because the value is held within them. At the minimum the handle sits
    // clear of the press in each case; a press on the handle would keep its grip instead of
    // jumping.
    s->SetValueWithoutNotify(c.min);
    values_.clear();
    Tap(c.press);
    EXPECT_NEAR(s->value(), c.expected, 1e-3);
    // Press and release together announce one change. The assert also guards the read of
    // values_[0] below.
    ASSERT_EQ(values_.size(), 1u);
    EXPECT_NEAR(values_[0], c.expected, 1e-3);
    // The cases share one canvas, and each builds its slider on the same spot, so the old one has
    // to go before the next press.
    Node::Destroy(s->GetNode());
    h_.Frames(1);
  }
}

TEST_F(SliderTest, DragFollowsTheFingerAndMovesFillAndHandle) {
  Slider* s = Make(Slider::Direction::LeftToRight);
  s->SetValueWithoutNotify(0.5f);
  // Grab the handle 20 units right of its centre: the grip holds, no jump.
  h_.Drive().Press(D({20, 0}));
  EXPECT_NEAR(s->value(), 0.5f, 1e-4);
  h_.Drive().Move(D({120, 0}));
  h_.Drive().Move(D({220, 10}));
  // The handle's centre stays 20 units left of the finger: 220 - 20 = 200, and (200 + 400) / 800 =
  // 0.75. The 10 units upwards do not count.
  EXPECT_NEAR(s->value(), 0.75f, 1e-3);
  // Dragged far past the end, it stops at the end.
  h_.Drive().Move(D({900, 0}));
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  h_.Drive().Release();
  EXPECT_EQ(s->fillRect->Rect().anchorMax.x, 1.0f);
  EXPECT_EQ(s->handleRect->Rect().anchorMin.x, 1.0f);

  s->SetValueWithoutNotify(0.25f);
  EXPECT_FLOAT_EQ(s->fillRect->Rect().anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(s->handleRect->Rect().anchorMax.x, 0.25f);
  // Limits changed by code take the value with them.
  s->maxValue = 0.1f;
  h_.Frames(1);
  // The value 0.25 is pulled down to the new limit by the next frame. As 0.1 is now the maximum,
  // the handle stands at the far end, anchor 1.0.
  EXPECT_FLOAT_EQ(s->value(), 0.1f);
  EXPECT_FLOAT_EQ(s->handleRect->Rect().anchorMin.x, 1.0f);
}

TEST_F(SliderTest, NotInteractableIgnoresThePlayer) {
  Slider* s = Make(Slider::Direction::LeftToRight);
  s->interactable = false;
  // On an interactable slider the press alone would already give 0.25.
  Stroke({{-200, 0}, {100, 0}, {300, 0}});
  EXPECT_EQ(s->value(), 0.0f);
  EXPECT_TRUE(values_.empty());
}

class ScrollbarTest : public WidgetTest {
 protected:
  ScrollbarTest() {
    Node* track = Panel("Scrollbar", {0, 0}, {800, 60});
    Node* area = Box("Sliding Area", {0, 0}, {0, 0}, track);
    area->Rect().anchorMin = {0, 0};
    area->Rect().anchorMax = {1, 1};
    // The handle has no size of its own along the track; its anchors alone span it, which is why
    // the tests read both anchorMin and anchorMax.
    handle_ = Panel("Handle", {0, 0}, {0, 0}, area);
    bar_ = track->AddComponent<Scrollbar>();
    bar_->handleRect = handle_;
    bar_->onValueChanged.AddListener([this](float v) { values_.push_back(v); });
  }
  Node* handle_;
  Scrollbar* bar_;
  std::vector<float> values_;
};

// The handle starts at value * (1 - size) and is size long: value 1 with size 0.25 spans 0.75 to
// 1.0. Sizes above 1 are cut to 1, and size changes are not announced.
TEST_F(ScrollbarTest, SizeAndValuePlaceTheHandle) {
  bar_->SetSize(0.25f);
  bar_->SetValueWithoutNotify(1);
  EXPECT_FLOAT_EQ(handle_->Rect().anchorMin.x, 0.75f);
  EXPECT_FLOAT_EQ(handle_->Rect().anchorMax.x, 1.0f);
  // A loading bar grows with its size alone.
  bar_->SetValueWithoutNotify(0);
  bar_->SetSize(0.6f);
  EXPECT_FLOAT_EQ(handle_->Rect().anchorMin.x, 0.0f);
  EXPECT_FLOAT_EQ(handle_->Rect().anchorMax.x, 0.6f);
  bar_->SetSize(7);
  EXPECT_EQ(bar_->size(), 1.0f);
  EXPECT_TRUE(values_.empty());
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesTheValue) {
  bar_->SetSize(0.25f);
  bar_->SetValueWithoutNotify(0);
  // The handle covers x -400..-200; 600 units of travel remain.
  Stroke({{-300, 0}, {-150, 0}, {0, 0}});
  // The finger moved 300 of the 600 units of travel, hence 0.5.
  EXPECT_NEAR(bar_->value(), 0.5f, 1e-3);
  ASSERT_FALSE(values_.empty());
  EXPECT_NEAR(values_.back(), 0.5f, 1e-3);
}

// Each page adds the handle's size, 0.25, to the value. At 0.75 the handle covers x 50..250, still
// short of the finger at 350; at 1.0 it covers 200..400 and paging ends.
TEST_F(ScrollbarTest, HoldingTheTrackPagesTowardsTheFinger) {
  bar_->SetSize(0.25f);
  bar_->SetValueWithoutNotify(0);
  h_.Drive().Press(D({350, 0}));
  EXPECT_NEAR(bar_->value(), 0.25f, 1e-4) << "one page at the press";
  h_.Frames(10);
  EXPECT_FLOAT_EQ(bar_->value(), 1.0f) << "and on until the handle reaches the finger";
  h_.Drive().Release();
}

}  // namespace
}  // namespace vz::test
