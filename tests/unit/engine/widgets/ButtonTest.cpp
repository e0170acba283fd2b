// Buttons: a click needs a press and a release on the button while it may react; the
// pressed tint darkens the button's picture and gives its own colour back afterwards.

#include <vector>

#include "WidgetFixture.h"
#include "engine/render/CanvasGroup.h"
#include "engine/widgets/Button.h"

namespace vz::test {
namespace {

// Each test gets one button of 400 by 200 centred on the canvas, with a listener that counts into
// the fixture. The listener holds this, so it may only be called while the fixture is alive.
class ButtonTest : public WidgetTest {
 protected:
  ButtonTest() {
    node_ = Panel("Button", {0, 0}, {400, 200});
    button_ = node_->AddComponent<Button>();
    button_->onClick.AddListener([this] { ++clicks_; });
  }
  Node* node_;
  Button* button_;
  int clicks_ = 0;
};

struct ClickCase {
  const char* name;
  std::vector<Vec2> stroke;  // press, moves, release at the last point
  bool interactable = true;
  bool groupInteractable = true;
  // Has no default and comes last, so each row has to spell out both flags before it.
  int clicks;
};

// The button covers x -200..200, y -100..100.
const ClickCase kClickCases[] = {
    {"tap", {{0, 0}}, true, true, 1},
    {"small wobble stays a tap", {{0, 0}, {6, 4}, {0, 0}}, true, true, 1},
    {"slide off before release", {{0, 0}, {150, 0}, {350, 0}}, true, true, 0},
    {"press outside, release on it", {{350, 0}, {0, 0}}, true, true, 0},
    {"slide off and back", {{0, 0}, {400, 0}, {0, 0}}, true, true, 1},
    {"not interactable", {{0, 0}}, false, true, 0},
    {"canvas group not interactable", {{0, 0}}, true, false, 0},
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOnIt) {
  // The group sits on the canvas above the button, so its flag has to reach the button through the
  // parent. All rows share this button and group, which is why the loop sets the counter and both
  // flags each time.
  auto* group = canvas_->AddComponent<CanvasGroup>();
  for (const ClickCase& c : kClickCases) {
    SCOPED_TRACE(c.name);
    clicks_ = 0;
    button_->interactable = c.interactable;
    group->interactable = c.groupInteractable;
    h_.Drive().Press(D(c.stroke.front()));
    // Starts at 1 because the first point was the press. A stroke of one point is a plain tap with
    // no move, and the release happens wherever the last move ended.
    for (size_t i = 1; i < c.stroke.size(); ++i) h_.Drive().Move(D(c.stroke[i]));
    h_.Drive().Release();
    EXPECT_EQ(clicks_, c.clicks);
  }
}

TEST_F(ButtonTest, HiddenButtonLetsTouchesThrough) {
  Node* below = Panel("Below", {0, 0}, {600, 600});
  // Moves the larger panel to the front of the sibling list, so it lies behind the button and gets
  // the tap only if the hidden button lets it through.
  below->SetSiblingIndex(0);
  auto* under = below->AddComponent<Button>();
  int underClicks = 0;
  under->onClick.AddListener([&] { ++underClicks; });
  node_->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(underClicks, 1);
}

TEST_F(ButtonTest, AClickInCodeGoesThroughOnlyWhenATapWould) {
  auto* group = canvas_->AddComponent<CanvasGroup>();
  struct Case {
    const char* name;
    bool shown, enabled, interactable, groupInteractable;
    bool clicks;
  } cases[] = {
      {"ready", true, true, true, true, true},
      {"hidden", false, true, true, true, false},
      {"switched off", true, false, true, true, false},
      {"not interactable", true, true, false, true, false},
      {"canvas group not interactable", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    node_->SetActive(c.shown);
    button_->SetEnabled(c.enabled);
    button_->interactable = c.interactable;
    group->interactable = c.groupInteractable;
    clicks_ = 0;
    // The return value and the listener count are checked separately, so a Click that reports
    // success without calling the listener fails, and so does the opposite.
    EXPECT_EQ(button_->Click(), c.clicks);
    EXPECT_EQ(clicks_, c.clicks ? 1 : 0);
  }
}

TEST_F(ButtonTest, ACopiedGroupHoldsItsCopiedButtonsBackAfterTheOriginalIsGone) {
  auto* group = node_->AddComponent<CanvasGroup>();
  group->interactable = false;
  // Copied while the group holds the button back, so the copy gets a group of its own that is also
  // switched off.
  Node* copy = Node::Instantiate(node_, canvas_);
  auto* copied = copy->GetComponent<Button>();
  Node::Destroy(node_);
  h_.Frames(1);  // the original group is freed
  ASSERT_NE(copied, nullptr);
  // Still refused with the original gone, so the copied button obeys the copied group. Switching
  // that group on below is enough to release it.
  EXPECT_FALSE(copied->Click());
  copy->GetComponent<CanvasGroup>()->interactable = true;
  EXPECT_TRUE(copied->Click());
}

TEST_F(ButtonTest, TintsWhilePressedAndGreysWhenNotInteractable) {
  Image* img = node_->GetComponent<Image>();
  const Color own = Color::Rgb8(255, 128, 0);
  img->SetColor(own);
  // With no fade the tint applies at once, so the colour can be read straight after the press and
  // the release.
  button_->colors.fadeDuration = 0;
  h_.Frames(1);

  h_.Drive().Press(D({0, 0}));
  Color pressed = img->color();
  EXPECT_LT(pressed.r, own.r);
  // The tint multiplies the picture's own colour: the green of 128 / 255 is scaled by the green of
  // the pressed colour, not replaced by it.
  EXPECT_NEAR(pressed.g, own.g * button_->colors.pressedColor.g, 1e-4);
  h_.Drive().Release();
  EXPECT_EQ(img->color(), own) << "the tint must not stick to the picture";

  button_->interactable = false;
  h_.Frames(1);
  EXPECT_LT(img->color().a, 1.0f);
  // A colour set by game code while greyed becomes the picture's own colour.
  const Color blue = Color::Rgb8(0, 0, 255);
  img->SetColor(blue);
  button_->interactable = true;
  h_.Frames(1);
  EXPECT_EQ(img->color(), blue);
}

TEST_F(ButtonTest, TintFadesOverItsDuration) {
  Image* img = node_->GetComponent<Image>();
  button_->colors.fadeDuration = 0.1f;
  h_.Drive().Press(D({0, 0}));
  float early = img->color().r;
  // Twice the fade time, so the tint has settled on its final value.
  h_.Wait(0.2);
  float settled = img->color().r;
  EXPECT_GT(early, settled) << "the press darkens gradually";
  EXPECT_NEAR(settled, button_->colors.pressedColor.r, 1e-4);
  h_.Drive().Release();
}

TEST_F(ButtonTest, CopiesKeepTheirOwnPictureAndDropCodeListeners) {
  Node* copy = Node::Instantiate(node_, canvas_);
  // The copy now covers y 400..600 and the original -100..100, so the tap further down can hit
  // only the copy.
  copy->SetAnchoredPosition({0, 500});
  auto* b = copy->GetComponent<Button>();
  ASSERT_NE(b, nullptr);
  // The reference has to point to the copy's own image. If it still pointed to the original's,
  // pressing the copy would tint the wrong button.
  EXPECT_EQ(b->targetGraphic, copy->GetComponent<Image>());
  // The fixture's listener was added in code and is not carried over, so a tap on the copy leaves
  // clicks_ at 0.
  EXPECT_EQ(b->onClick.ListenerCount(), 0);
  int copyClicks = 0;
  b->onClick.AddListener([&] { ++copyClicks; });
  Tap({0, 500});
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace vz::test
