// The find-the-clues level, played through the real game from the map: taps on the picture,
// its clue spots and the buttons of the real template.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "audio/AudioManager.h"
#include "engine/app/Driver.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "levels/clues/FindHoleView.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
using test::EndTipsRemark;
using test::SoundCount;

// A point of the picture (its own pixels, y down) that no clue covers: the wall between
// the clock and the window.
constexpr Vec2 kWallPoint{640, 250};
// Size of the picture in its own pixels. Half of each turns a point measured from the top left, y
// down, into the node's local space, which is centred with y up.
constexpr float kPictureW = 1040, kPictureH = 1140;

// Each test begins inside the level with the first prompt just starting to type. The helpers act
// through the driver's taps and read the state back from the level's nodes, so the tests see what
// a player would, plus a few public fields of the view.
class FindHoleTest : public ::testing::Test {
 protected:
  explicit FindHoleTest(test::GameHarness::Options o = {}) : g_(std::move(o)) {}

  // Done here and not in the constructor so that a failed ASSERT stops the test before its body
  // runs. The level number is read before anything is won, and later progress is compared with it.
  void SetUp() override {
    ASSERT_TRUE(g_.ToMap());
    startLevel_ = PlayerPrefsManager::GetLevel();
    OpenFromMap();
  }
  // Also used to reopen the level after closing it, so level_ is fetched again each time instead
  // of keeping the earlier pointer.
  void OpenFromMap() {
    ASSERT_TRUE(g_.Tap("Pin_clues"));
    g_.Wait(0.2);
    level_ = static_cast<FindHoleView*>(ViewManager::GetView(ViewType::FindHoleView));
    ASSERT_NE(level_, nullptr);
    // The first prompt comes when the start tips have gone.
    ASSERT_TRUE(g_.WaitUntil([&] { return level_->textTips->ActiveSelf(); }, 5));
    g_.Wait(0.1);
  }

  Node* Find(const std::string& path) const { return level_->GetNode()->Find(path); }
  // True only if the node and all its parents are active. A node that is not found counts as not
  // shown.
  bool Shown(const std::string& path) const {
    Node* n = Find(path);
    return n && n->ActiveInHierarchy();
  }
  // Returns the text as it stands, which is only the beginning of the prompt while the typewriter
  // runs.
  std::string Prompt() const { return level_->textTips->GetComponent<Text>()->text(); }
  /// The prompt once the typewriter is done.
  std::string TypedPrompt() {
    g_.Wait(3);
    return Prompt();
  }
  // Lists the clue indexes whose "Found" or "Highlight" node is visible, in ascending order, so
  // results can be compared directly with a written-out vector.
  std::vector<int> ShownOf(const char* prefix) const {
    std::vector<int> out;
    for (int i = 0; i < FindHoleView::kClueCount; ++i)
      if (Shown(std::string("Picture/") + prefix + std::to_string(i))) out.push_back(i);
    return out;
  }
  /// Where a point of the picture is on the driver's canvas (1080 wide, y down).
  Vec2 PicturePoint(Vec2 px) const {
    Node* pic = Find("Picture");
    // For the wall point (640, 250) the local point is (640 - 520, 570 - 250) = (120, 320): right
    // of the centre and above it.
    Vec3 world = pic->LocalToWorld().MultiplyPoint(Vec3{px.x - kPictureW / 2, kPictureH / 2 - px.y, 0});
    Vec2 screen = Canvas::Of(pic)->WorldToScreen(world.xy());
    // The cast is needed because this helper is const while Drive() is not. Only the driver's
    // coordinate conversion is used through it.
    return const_cast<test::GameHarness&>(g_).Drive().ScreenToCanvas(screen);
  }
  // A frame runs after the press and another after the release, so the game handles them as two
  // separate events.
  void TapCanvas(Vec2 p) {
    g_.Drive().Press(p);
    g_.Frames(1);
    g_.Drive().Release();
    g_.Frames(1);
  }
  void TapWall() { TapCanvas(PicturePoint(kWallPoint)); }
  /// Finds clue i by tapping its spot, checks, and goes on to the next prompt.
  void Solve(int i) {
    ASSERT_TRUE(g_.Tap("Clue" + std::to_string(i)));
    ASSERT_TRUE(g_.Tap("CheckBtn"));
    g_.Frames(1);
    ASSERT_TRUE(Shown("RightPanel")) << "clue " << i;
    ASSERT_TRUE(g_.Tap("ContinueBtn"));
    g_.Frames(1);
  }

  test::GameHarness g_;
  FindHoleView* level_ = nullptr;
  int startLevel_ = 0;
};

TEST_F(FindHoleTest, TheFirstPromptIsTypedWhenTheStartTipsGo) {
  EXPECT_EQ(level_->showTipsIndex, 0);
  // SetUp waits only 0.1 s after the prompt appears, so the text is still shorter than the full
  // prompt. TypedPrompt then waits long enough to see all of it.
  EXPECT_LT(Prompt().size(), std::string(FindHoleView::Prompts()[0]).size()) << "still typing";
  EXPECT_EQ(TypedPrompt(), FindHoleView::Prompts()[0]);
  EXPECT_FALSE(Shown("RightPanel"));
  EXPECT_FALSE(Shown("WrongPanel"));
  EXPECT_EQ(ShownOf("Found"), std::vector<int>{});
  EXPECT_EQ(ShownOf("Highlight"), std::vector<int>{});
}

// Opening the level leaves both the selection and the prompt index at 0, so a check without any
// tap already matches the first clue.
TEST_F(FindHoleTest, CheckingStraightAwayCountsAsTheFirstClue) {
  ASSERT_TRUE(g_.Tap("CheckBtn"));
  g_.Frames(1);
  EXPECT_TRUE(Shown("RightPanel"));
  EXPECT_EQ(SoundCount("Sound200415"), 1);
  EXPECT_EQ(Find("RightPanel/Card/Punch")->GetComponent<Text>()->text(), FindHoleView::PunchLines()[0]);
}

TEST_F(FindHoleTest, ABackgroundTapThenCheckIsWrongAndRetryStartsThePromptAgain) {
  // The wall tap replaces the opening selection of 0 with kNoSelection. Without it the check below
  // would be right, not wrong.
  TapWall();
  EXPECT_TRUE(Shown("Picture/Marker"));
  EXPECT_EQ(level_->currentSelectTipsIndex, FindHoleView::kNoSelection);
  ASSERT_TRUE(g_.Tap("CheckBtn"));
  g_.Frames(1);
  EXPECT_TRUE(Shown("WrongPanel"));
  EXPECT_FALSE(Shown("RightPanel"));
  EXPECT_EQ(SoundCount("Sound200416"), 1);
  // The panel takes the screen: a check beneath it does nothing more.
  level_->OnCheckTheAnswer();
  // The count stays at 1 because the direct call, which bypasses the panel covering the button,
  // must not give a second verdict.
  EXPECT_EQ(SoundCount("Sound200416"), 1);
  ASSERT_TRUE(g_.Tap("RetryBtn"));
  g_.Frames(1);
  EXPECT_FALSE(Shown("WrongPanel"));
  EXPECT_FALSE(Shown("Picture/Marker"));
  EXPECT_LT(Prompt().size(), std::string(FindHoleView::Prompts()[0]).size()) << "typed again";
  EXPECT_EQ(TypedPrompt(), FindHoleView::Prompts()[0]);
  EXPECT_EQ(level_->showTipsIndex, 0);
}

TEST_F(FindHoleTest, AWrongClueIsWrong) {
  // The level is still at prompt 0, so clue 3 is a real clue but not the one asked for.
  ASSERT_TRUE(g_.Tap("Clue3"));
  EXPECT_EQ(ShownOf("Highlight"), std::vector<int>{3});
  ASSERT_TRUE(g_.Tap("CheckBtn"));
  g_.Frames(1);
  EXPECT_TRUE(Shown("WrongPanel"));
  EXPECT_EQ(ShownOf("Highlight"), std::vector<int>{}) << "the verdict hides the highlight";
}

// The help can be reached from the wrong panel or from the level itself. The first pass solves
// prompt 0 through HelpBtn and the second solves prompt 1 through HintBtn, which is why the test
// ends at index 2 with clues 0 and 1 found.
TEST_F(FindHoleTest, HelpThenCheckIsRight) {
  struct Case {
    const char* help;
    bool fromWrongPanel;
  } cases[] = {{"HelpBtn", true}, {"HintBtn", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.help);
    // Clears the selection first, so that only the help can make the check right. In the first
    // pass it is also what makes the wrong panel appear.
    TapWall();
    if (c.fromWrongPanel) {
      ASSERT_TRUE(g_.Tap("CheckBtn"));
      g_.Frames(1);
      ASSERT_TRUE(Shown("WrongPanel"));
    }
    ASSERT_TRUE(g_.Tap(c.help));
    g_.Frames(1);
    EXPECT_FALSE(Shown("WrongPanel"));
    EXPECT_FALSE(Shown("Picture/Marker"));
    // The expected spot is read from showTipsIndex, so the same line holds for 0 in the first pass
    // and 1 in the second.
    EXPECT_EQ(ShownOf("Highlight"), std::vector<int>{level_->showTipsIndex}) << "the right spot lights up";
    ASSERT_TRUE(g_.Tap("CheckBtn"));
    g_.Frames(1);
    EXPECT_TRUE(Shown("RightPanel"));
    ASSERT_TRUE(g_.Tap("ContinueBtn"));
    g_.Frames(1);
  }
  EXPECT_EQ(level_->showTipsIndex, 2);
  EXPECT_EQ(ShownOf("Found"), (std::vector<int>{0, 1}));
}

// After clue 0 is solved the prompt asks for clue 1. Checking without a new tap must fail here,
// unlike on opening, where the untouched selection happens to match.
TEST_F(FindHoleTest, TheOldSelectionDoesNotAnswerTheNextPrompt) {
  Solve(0);
  ASSERT_TRUE(g_.Tap("CheckBtn"));
  g_.Frames(1);
  EXPECT_TRUE(Shown("WrongPanel"));
}

// Plays the whole level and then follows the win through to the map: progress is saved once, the
// success screen replaces the level, and its back button pays the gold.
TEST_F(FindHoleTest, TheSixCluesFoundInOrderWinOnce) {
  const float gold = PlayerPrefsManager::userData().gold;
  for (int i = 0; i < FindHoleView::kClueCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TypedPrompt(), FindHoleView::Prompts()[i]);
    ASSERT_TRUE(g_.Tap("Clue" + std::to_string(i)));
    EXPECT_EQ(ShownOf("Highlight"), std::vector<int>{i});
    ASSERT_TRUE(g_.Tap("CheckBtn"));
    g_.Frames(1);
    ASSERT_TRUE(Shown("RightPanel"));
    EXPECT_EQ(Find("RightPanel/Card/Punch")->GetComponent<Text>()->text(), FindHoleView::PunchLines()[i]);
    g_.MaybeShot("clues_right_" + std::to_string(i));
    ASSERT_TRUE(g_.Tap("ContinueBtn"));
    g_.Frames(1);
    std::vector<int> found;
    // Found marks add up: after i = 2 the list is {0, 1, 2}.
    for (int k = 0; k <= i; ++k) found.push_back(k);
    EXPECT_EQ(ShownOf("Found"), found);
  }
  EXPECT_TRUE(level_->IsWon());
  EXPECT_EQ(Prompt(), "") << "no prompt after the last";
  // Gives a typewriter still running from the last prompt time to write over the emptied text, if
  // it had not been stopped.
  g_.Wait(0.5);
  EXPECT_EQ(Prompt(), "") << "and the typewriter does not bring the last one back";
  EXPECT_EQ(SoundCount("Sound200415"), 6);
  // The level number runs from 1 to 5 and wraps around: 3 becomes 4, and 5 becomes 1.
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), startLevel_ % 5 + 1) << "one level of progress";
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameSuccessView); }, 3));
  g_.Frames(2);
  EXPECT_FALSE(g_.IsOpen(ViewType::FindHoleView)) << "the level makes way for the success screen";
  g_.MaybeShot("clues_success");
  Vec2 p;
  ASSERT_TRUE(g_.Drive().FindTapPoint("BackBtn", p));
  // The tap point is in canvas coordinates and the raycast takes screen ones, hence the
  // conversion. The topmost hit has to be the button itself.
  EXPECT_EQ(EventSystem::RaycastTop(g_.Drive().CanvasToScreen(p)),
            ViewManager::GetView(ViewType::GameSuccessView)->GetNode()->Find("BackBtn"))
      << "nothing covers the success screen's buttons";
  ASSERT_TRUE(g_.Tap("BackBtn"));
  g_.Wait(0.2);
  EXPECT_FLOAT_EQ(PlayerPrefsManager::userData().gold, gold + 100);
  EXPECT_TRUE(g_.IsOpen(ViewType::MainView));
  // Checked again because the success screen's back button pays gold but must not move the level
  // on a second time.
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), startLevel_ % 5 + 1);
}

TEST_F(FindHoleTest, ADoubleTapOnContinueAdvancesOnePrompt) {
  ASSERT_TRUE(g_.Tap("Clue0"));
  ASSERT_TRUE(g_.Tap("CheckBtn"));
  g_.Frames(1);
  // Both taps of a quick double tap reach the button before the panel is gone.
  auto* button = Find("RightPanel/Card/ContinueBtn")->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  // Invoke runs the handlers at once and no frame passes between the two calls. If the second one
  // counted, the prompt index would be 2 and clue 1 would be marked as found.
  button->onClick.Invoke();
  button->onClick.Invoke();
  g_.Frames(1);
  EXPECT_EQ(level_->showTipsIndex, 1);
  EXPECT_EQ(ShownOf("Found"), std::vector<int>{0});
  EXPECT_EQ(TypedPrompt(), FindHoleView::Prompts()[1]);
}

TEST_F(FindHoleTest, TheLastContinueDoubleTappedSavesOneLevelAndOpensOneSuccessScreen) {
  // Solves clues 0 to 4, leaving clue 5 for the double tap.
  for (int i = 0; i < FindHoleView::kClueCount - 1; ++i) Solve(i);
  ASSERT_TRUE(g_.Tap("Clue5"));
  ASSERT_TRUE(g_.Tap("CheckBtn"));
  g_.Frames(1);
  auto* button = Find("RightPanel/Card/ContinueBtn")->GetComponent<Button>();
  button->onClick.Invoke();
  button->onClick.Invoke();
  // Read with no frame in between: progress is saved by the click itself, before the success
  // screen opens, and the second click adds nothing.
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), startLevel_ % 5 + 1);
  ASSERT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameSuccessView); }, 3));
  const int opens = ViewManager::GetView(ViewType::GameSuccessView)->openCount;
  // Leaves time for a second, delayed opening to show up in openCount.
  g_.Wait(2);
  EXPECT_EQ(ViewManager::GetView(ViewType::GameSuccessView)->openCount, opens);
  EXPECT_EQ(opens, 1);
}

// Covers the short time between the win and the success screen, when the level's buttons can still
// be tapped although no prompt is left.
TEST_F(FindHoleTest, HelpAndCheckAfterTheSixthAnswerDoNothingHarmful) {
  for (int i = 0; i < FindHoleView::kClueCount; ++i) Solve(i);
  ASSERT_TRUE(level_->IsWon());
  ASSERT_TRUE(g_.Tap("HintBtn"));
  ASSERT_TRUE(g_.Tap("CheckBtn"));
  // Valid indexes are 0 to 5, so kClueCount is the first one past the end.
  level_->onTipsPointClick(FindHoleView::kClueCount);
  g_.Frames(1);
  EXPECT_EQ(ShownOf("Highlight"), std::vector<int>{});
  EXPECT_FALSE(Shown("WrongPanel"));
  EXPECT_FALSE(Shown("RightPanel"));
  EXPECT_EQ(ShownOf("Found"), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(g_.WaitUntil([&] { return g_.IsOpen(ViewType::GameSuccessView); }, 3));
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), startLevel_ % 5 + 1);
}

// The level is left with two clues found, a hint used and the marker on the picture, so that
// reopening has something of each kind to reset.
TEST_F(FindHoleTest, CloseReturnsToTheMapAndReopeningStartsAtTheFirstPrompt) {
  Solve(0);
  Solve(1);
  ASSERT_TRUE(g_.Tap("HintBtn"));
  TapWall();
  ASSERT_TRUE(Shown("Picture/Marker"));
  ASSERT_TRUE(g_.Tap("CloseBtn"));
  g_.Wait(0.2);
  EXPECT_FALSE(g_.IsOpen(ViewType::FindHoleView));
  EXPECT_TRUE(g_.IsOpen(ViewType::MainView));
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), startLevel_) << "leaving early saves nothing";
  // Long enough for anything the closed level had still scheduled to bring it back.
  g_.Wait(5);
  EXPECT_FALSE(g_.IsOpen(ViewType::FindHoleView));
  OpenFromMap();
  // Both indexes must be 0 again. A leftover kNoSelection from the wall tap would make an
  // immediate check wrong on the second visit.
  EXPECT_EQ(level_->showTipsIndex, 0);
  EXPECT_EQ(level_->currentSelectTipsIndex, 0);
  EXPECT_EQ(ShownOf("Found"), std::vector<int>{});
  EXPECT_EQ(ShownOf("Highlight"), std::vector<int>{});
  EXPECT_FALSE(Shown("Picture/Marker"));
  EXPECT_EQ(TypedPrompt(), FindHoleView::Prompts()[0]);
}

// The marker lands under the finger at every window shape (width- and height-matched canvas).
class FindHoleMarkerTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// The window size has to be set before the harness starts the game, so this test builds its own
// harness for each shape instead of using the fixture above.
TEST_P(FindHoleMarkerTest, TheMarkerSitsUnderTheTappedPoint) {
  test::GameHarness::Options o;
  o.width = GetParam().first;
  o.height = GetParam().second;
  test::GameHarness g(o);
  ASSERT_TRUE(g.ToMap());
  ASSERT_TRUE(g.Tap("Pin_clues"));
  g.Wait(0.2);
  auto* level = static_cast<FindHoleView*>(ViewManager::GetView(ViewType::FindHoleView));
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(g.WaitUntil([&] { return level->textTips->ActiveSelf(); }, 5));
  Node* pic = level->GetNode()->Find("Picture");
  Node* marker = level->GetNode()->Find("Picture/Marker");
  // The wall point plus one point near the bottom left corner and one near the top right, at local
  // (-460, -530) and (480, 530). An error in scale or a flipped axis shows most away from the
  // centre.
  for (Vec2 px : {kWallPoint, Vec2{60, 1100}, Vec2{1000, 40}}) {
    Vec3 world = pic->LocalToWorld().MultiplyPoint(Vec3{px.x - kPictureW / 2, kPictureH / 2 - px.y, 0});
    Vec2 at = g.Drive().ScreenToCanvas(Canvas::Of(pic)->WorldToScreen(world.xy()));
    g.Drive().Press(at);
    g.Frames(1);
    g.Drive().Release();
    g.Frames(1);
    ASSERT_TRUE(marker->ActiveInHierarchy());
    // The marker's own origin is taken back to canvas coordinates by the same route as the tap, so
    // the two can be compared within one canvas unit.
    Vec3 mw = marker->LocalToWorld().MultiplyPoint(Vec3{0, 0, 0});
    Vec2 shown = g.Drive().ScreenToCanvas(Canvas::Of(marker)->WorldToScreen(mw.xy()));
    EXPECT_NEAR(shown.x, at.x, 1.0) << px.x << "," << px.y;
    EXPECT_NEAR(shown.y, at.y, 1.0) << px.x << "," << px.y;
  }
}

// The two shapes have clearly different proportions, width to height 0.5625 and 0.8.
INSTANTIATE_TEST_SUITE_P(WindowShapes, FindHoleMarkerTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(800, 1000)));

// A spot bound with an index past the clues selects nothing that exists.
TEST(FindHoleTemplateTest, ASpotWithABadIndexIsHarmless) {
  test::GameHarness g;
  std::ifstream in(std::string(VZ_TEST_SOURCE_DIR) + "/assets/Views/FindHoleView/Prefabs/FindHoleView.prefab.json");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string json = ss.str();
  const std::string bound = "\"arg\": 0";
  // Finds the first such binding in the template, which is Clue0's: the tap on it below selects 9.
  // The ASSERT stops the test if the template no longer contains this exact text.
  size_t at = json.find(bound);
  ASSERT_NE(at, std::string::npos);
  json.replace(at, bound.size(), "\"arg\": 9");
  // The altered template has to be in place before the game gets to the map and opens the level.
  g.WriteView(ViewType::FindHoleView, json);
  ASSERT_TRUE(g.ToMap());
  ASSERT_TRUE(g.Tap("Pin_clues"));
  g.Wait(0.2);
  auto* level = static_cast<FindHoleView*>(ViewManager::GetView(ViewType::FindHoleView));
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(g.WaitUntil([&] { return level->textTips->ActiveSelf(); }, 5));
  ASSERT_TRUE(g.Tap("Clue0"));
  // The index is stored as given, without clamping. What matters is that no highlight is looked up
  // with it.
  EXPECT_EQ(level->currentSelectTipsIndex, 9);
  for (Image* h : level->imagePointList) EXPECT_FALSE(h->GetNode()->ActiveSelf());
  ASSERT_TRUE(g.Tap("CheckBtn"));
  g.Frames(1);
  // Selection 9 differs from prompt 0, so the check gives the ordinary wrong verdict.
  EXPECT_TRUE(level->wrongObj->ActiveSelf());
}

}  // namespace
}  // namespace vz
