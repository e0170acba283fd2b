// The view manager and base view, played through small templates of our own on the real
// main canvas.

#include <gtest/gtest.h>

#include <string>

#include "engine/foundation/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/scene/ComponentRegistry.h"
#include "support/ErrorLineGuard.h"
#include "support/UiTestSupport.h"
#include "ui/ViewManager.h"
#include "ui/ViewMaskTouch.h"

namespace vz {
namespace {

// Plays the view manager with a probe view that records which hooks it received and with what
// data. Fixture tests write view templates as JSON, open them by type, let frames pass so that the
// template can arrive and the sort can run, and then read the probe's counters and the node tree.
// The fixture registers the probe before a template naming it is opened, and writes default
// templates that a test may replace before it first opens that view. The remaining tests cover the
// screen-ratio rule, the scaling of the canvas and the address of a template.
class ProbeView : public BaseView {
  VZ_COMPONENT(ProbeView)
 public:
  int opens = 0, tops = 0, offTops = 0, aniEnds = 0;
  std::string lastData;
  std::string dataWhenShown;  // what the shown hook saw: the data must arrive first
  // The first item must be a std::string, or std::any_cast throws std::bad_any_cast. Opening
  // without data clears lastData, so a reopened view cannot pass on an old value.
  void OnOpen(const ViewData& data) override {
    ++opens;
    lastData = data.empty() ? "" : std::any_cast<std::string>(data[0]);
  }
  // Copies what OnOpen has stored so far. If the view were shown before its data arrived,
  // dataWhenShown would keep the older value and the stacking test would fail.
  void OnEnable() override {
    BaseView::OnEnable();
    dataWhenShown = lastData;
  }
  void OnTop() override { ++tops; }
  void OffTop() override { ++offTops; }
  void OnWindowOpenAniEnd() override { ++aniEnds; }
};

// `flags` is raw JSON members without a leading comma, put in after the layer: layer 2 with
// "isMask": true ends the component as "viewLayer": 2, "isMask": true. The root starts inactive,
// so OnEnable runs when the manager shows the view and not when the template is built.
std::string ViewJson(const std::string& name, int layer, const std::string& flags = "") {
  return R"({"name": ")" + name + R"(", "active": false, "rect": {"fill": true}, "components": [
    {"type": "Image", "color": "#ffffff80"},
    {"type": "ProbeView", "viewLayer": )" +
         std::to_string(layer) + (flags.empty() ? "" : ", " + flags) + "}]}";
}

class ViewManagerTest : public ::testing::Test {
 protected:
  ViewManagerTest() {
    // The templates name the component by this string, so it has to be known before the first of
    // them is opened. Base links it to BaseView, the type the manager looks for.
    ComponentRegistry::Register<ProbeView>("ProbeView").Base<BaseView>();
    // Three windows and two content views.
    ui_.WriteView(ViewType::RoleMapView, ViewJson("A", 2));
    ui_.WriteView(ViewType::SettingInfoView, ViewJson("B", 2));
    ui_.WriteView(ViewType::GameSuccessView, ViewJson("C", 2));
    ui_.WriteView(ViewType::MainView, ViewJson("Main", 0));
    ui_.WriteView(ViewType::Level01, ViewJson("Level", 0));
  }
  // The cast is unchecked, so use this only for types whose template carries a ProbeView. The
  // result is null if the view did not open.
  ProbeView* Open(ViewType t, const ViewData& data = {}) {
    ViewManager::OpenView(t, data);
    ui_.Frames(2);  // the template arrives in a later frame; the sort runs at its end
    return static_cast<ProbeView*>(ViewManager::GetView(t));
  }
  Node* Mask() { return ViewManager::instance->windowsMask; }
  int MaskIndex() { return Mask()->SiblingIndex(); }
  test::UiHarness ui_;
};

TEST_F(ViewManagerTest, OpensStackInOpeningOrderAcrossLayers) {
  ASSERT_NE(ViewManager::instance, nullptr);
  ProbeView* a = Open(ViewType::RoleMapView, {std::string("hello")});
  ProbeView* b = Open(ViewType::SettingInfoView);
  ProbeView* c = Open(ViewType::GameSuccessView);
  ASSERT_TRUE(a && b && c);
  // Each opening takes a number 3 above the last, starting from 1: 4, 7, 10, and 13 for the
  // reopening below.
  EXPECT_EQ(a->viewSiblingIndex, 4);
  EXPECT_EQ(b->viewSiblingIndex, 7);
  EXPECT_EQ(c->viewSiblingIndex, 10);
  EXPECT_EQ(a->lastData, "hello");
  EXPECT_EQ(a->dataWhenShown, "hello") << "the data arrives before the view is shown";
  EXPECT_EQ(a->GetNode()->Parent(), ViewManager::GetLayerGameObject(ViewLayer::Window));
  EXPECT_LT(b->GetNode()->SiblingIndex(), c->GetNode()->SiblingIndex());
  Open(ViewType::RoleMapView);
  EXPECT_EQ(a->viewSiblingIndex, 13);
  EXPECT_EQ(a->opens, 2);
  EXPECT_GT(a->GetNode()->SiblingIndex(), c->GetNode()->SiblingIndex());
  EXPECT_TRUE(ViewManager::IsViewOpened(ViewType::RoleMapView));
  // Still three, so reopening moved the existing view to the front and made no second one.
  EXPECT_EQ(ViewManager::GetViewListByViewLayer(ViewLayer::Window).size(), 3u);
}

TEST_F(ViewManagerTest, WindowMaskSitsBeneathTheLatestMaskedWindow) {
  // Replaces the fixture's template, which works because this view has not been opened yet in this
  // test.
  ui_.WriteView(ViewType::RoleMapView, ViewJson("A", 2, R"("isMask": true)"));
  ui_.WriteView(ViewType::SettingInfoView, ViewJson("B", 2, R"("isMask": true)"));
  ProbeView* a = Open(ViewType::RoleMapView);
  ProbeView* b = Open(ViewType::SettingInfoView);
  EXPECT_TRUE(Mask()->ActiveSelf());
  EXPECT_EQ(MaskIndex(), b->GetNode()->SiblingIndex() - 1) << "directly beneath the later one";
  EXPECT_GT(MaskIndex(), a->GetNode()->SiblingIndex());
  // The mask lies beneath the window, so a backdrop that caught raycasts would keep taps from ever
  // reaching it.
  EXPECT_FALSE(b->GetNode()->GetComponent<Graphic>()->raycastTarget) << "taps on its backdrop reach the mask";

  ViewManager::CloseView(ViewType::SettingInfoView);
  ui_.Frames(1);
  EXPECT_TRUE(Mask()->ActiveSelf());
  EXPECT_EQ(MaskIndex(), a->GetNode()->SiblingIndex() - 1) << "moved beneath the other";
  ViewManager::CloseView(ViewType::RoleMapView);
  ui_.Frames(1);
  EXPECT_FALSE(Mask()->ActiveSelf());
}

TEST_F(ViewManagerTest, ContentViewsReplaceEachOtherAndRecordThePreviousOne) {
  ProbeView* main = Open(ViewType::MainView);
  ProbeView* level = Open(ViewType::Level01);
  EXPECT_FALSE(main->GetNode()->ActiveSelf());
  EXPECT_TRUE(level->GetNode()->ActiveSelf());
  EXPECT_EQ(ViewManager::PreContentViewType(), ViewType::MainView);
  EXPECT_EQ(ViewManager::CurrentContentView(), level);
  // Opening the current one again neither hides it nor changes the record.
  Open(ViewType::Level01);
  EXPECT_TRUE(level->GetNode()->ActiveSelf());
  EXPECT_EQ(ViewManager::PreContentViewType(), ViewType::MainView);
  // Going back is itself a switch: the main view returns, the level hides, and the record now
  // names the level.
  ViewManager::ReturnPreContentView();
  ui_.Frames(1);
  EXPECT_TRUE(main->GetNode()->ActiveSelf());
  EXPECT_FALSE(level->GetNode()->ActiveSelf());
  EXPECT_EQ(ViewManager::PreContentViewType(), ViewType::Level01);
}

TEST_F(ViewManagerTest, AContentViewThatCannotHideStaysAndSkipsOnOpenWhenReopened) {
  ui_.WriteView(ViewType::MainView, ViewJson("Main", 0, R"("CanHide": false)"));
  ProbeView* main = Open(ViewType::MainView);
  Open(ViewType::Level01);
  EXPECT_TRUE(main->GetNode()->ActiveSelf());
  Open(ViewType::MainView);
  // The view was never hidden, so OnOpen is not called again; openCount still counts both
  // requests.
  EXPECT_EQ(main->opens, 1);
  EXPECT_EQ(main->openCount, 2);
}

TEST_F(ViewManagerTest, MaskTapClosesOnlyTheTopMostShownWindowThatAllowsIt) {
  // Without the animations a closed window is inactive right away. With them, a check one frame
  // after the tap would land in the middle of the pop-out.
  ui_.WriteView(ViewType::RoleMapView, ViewJson("A", 2, R"("isMask": true, "IsWindowOpenAni": false)"));
  ui_.WriteView(ViewType::SettingInfoView,
                ViewJson("B", 2, R"("isMask": true, "IsWindowOpenAni": false, "touchMaskClose": false)"));
  ProbeView* a = Open(ViewType::RoleMapView);
  ProbeView* b = Open(ViewType::SettingInfoView);
  // B covers the screen; with touchMaskClose false its backdrop still catches the tap.
  ui_.Drive().Press({540, 960});
  ui_.Drive().Release();
  ui_.Frames(1);
  EXPECT_TRUE(b->GetNode()->ActiveSelf());
  EXPECT_TRUE(a->GetNode()->ActiveSelf());
  // A tap that reaches the mask while B is top-most leaves both: B does not allow it.
  ViewMaskTouch* touch = Mask()->GetComponent<ViewMaskTouch>();
  PointerEventData e;
  // The click is handed to the mask directly, because a real tap would stop at B's backdrop.
  touch->OnPointerClick(e);
  EXPECT_TRUE(b->GetNode()->ActiveSelf());
  // touchMaskClose concerns taps on the mask only; closing B by type still works.
  ViewManager::CloseView(ViewType::SettingInfoView);
  ui_.Frames(1);
  // Now A is on top, with the mask beneath it; A's backdrop lets the tap through.
  ui_.Drive().Press({540, 960});
  ui_.Drive().Release();
  ui_.Frames(1);
  EXPECT_FALSE(a->GetNode()->ActiveSelf());
}

TEST_F(ViewManagerTest, CleanUpDestroysAndReopeningLoadsAgain) {
  ProbeView* a = Open(ViewType::RoleMapView);
  // The raw pointer cannot tell whether its view still exists; the Ref turns false once the view
  // is destroyed.
  Ref<ProbeView> old(a);
  ViewManager::CloseView(ViewType::RoleMapView, true);
  // The manager forgets the view at once, while the object itself is checked a frame later. No
  // pop-out is waited for, although this template leaves the window animation on.
  EXPECT_EQ(ViewManager::GetView(ViewType::RoleMapView), nullptr);
  ui_.Frames(1);
  EXPECT_FALSE(old);
  ProbeView* again = Open(ViewType::RoleMapView);
  ASSERT_NE(again, nullptr);
  // A reused view would count 2 here, so the 1 shows that a fresh one was loaded.
  EXPECT_EQ(again->opens, 1);
  EXPECT_EQ(again->openCount, 1);
}

TEST_F(ViewManagerTest, TopTracking) {
  ui_.WriteView(ViewType::RoleMapView, ViewJson("A", 2, R"("IsWindowOpenAni": false)"));
  ui_.WriteView(ViewType::SettingInfoView, ViewJson("B", 2, R"("IsWindowOpenAni": false)"));
  ProbeView* a = Open(ViewType::RoleMapView);
  EXPECT_TRUE(a->isTop);
  EXPECT_EQ(a->tops, 1);
  ProbeView* b = Open(ViewType::SettingInfoView);
  EXPECT_FALSE(a->isTop);
  // The change of top goes to both views: A gets a single OffTop as B takes over.
  EXPECT_EQ(a->offTops, 1);
  EXPECT_TRUE(b->isTop);
  // Closed but still the latest opened: keeps top, nobody else becomes top.
  ViewManager::CloseView(ViewType::SettingInfoView);
  ui_.Frames(1);
  EXPECT_TRUE(b->isTop);
  EXPECT_FALSE(a->isTop);
}

TEST_F(ViewManagerTest, MissingTemplateOrViewComponentIsLogged) {
  test::ExpectErrorLines();
  LogCapture log;
  // No template has been written for this type.
  ViewManager::OpenView(ViewType::FindHoleView);
  ui_.Frames(2);
  // The message says that the view's template does not exist.
  EXPECT_TRUE(log.Has(LogLevel::Error, "界面预设不存在"));
  // This template loads, but its root carries only an Image and no view component, so it fails at
  // the next step.
  ui_.WriteView(ViewType::Level05View, R"({"name": "NoView", "components": [{"type": "Image"}]})");
  ViewManager::OpenView(ViewType::Level05View);
  ui_.Frames(2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "界面未挂载BaseView脚本"));
  EXPECT_EQ(ViewManager::GetView(ViewType::Level05View), nullptr);
  // Failed openings take no stacking number; the seed is still at its starting value.
  EXPECT_EQ(ViewManager::SeqSeed(), 1) << "nothing opened";
  ViewManager::CloseView(ViewType::Level05View);  // unregistered: ignored
}

TEST_F(ViewManagerTest, PopInAndPopOutTiming) {
  ProbeView* a = nullptr;
  ViewManager::OpenView(ViewType::RoleMapView);
  // Open() is not used here, as its second frame would shift all the timings below.
  ui_.Frames(1);  // arrives, opens and starts the pop-in in this frame
  a = static_cast<ProbeView*>(ViewManager::GetView(ViewType::RoleMapView));
  ASSERT_NE(a, nullptr);
  Node* n = a->GetNode();
  EXPECT_FLOAT_EQ(n->LocalScale().x, 0.0f);
  ui_.Frames(12);  // 0.2 s
  a->Close();      // falls inside the pop-in: dropped
  ui_.Frames(6);   // 0.3 s
  // The pop-in grows from 0 to 1.2 in 0.3 s, then settles back to 1.0 by 0.4 s. The end hook waits
  // for the second part.
  EXPECT_NEAR(n->LocalScale().x, 1.2f, 1e-3);
  EXPECT_EQ(a->aniEnds, 0);
  ui_.Frames(6);  // 0.4 s
  EXPECT_NEAR(n->LocalScale().x, 1.0f, 1e-3);
  EXPECT_EQ(a->aniEnds, 1);
  EXPECT_TRUE(n->ActiveSelf()) << "the close request during the pop-in was dropped";

  a->Close(false);
  ui_.Frames(6);
  // Falls 0.1 s into the pop-out. The first call asked only to hide the view; this one turns the
  // ending into a destruction.
  a->Close(true);  // during the pop-out: only its clean-up flag counts
  Ref<Node> ref(n);
  // With the 6 frames before, this makes 0.5 s, enough for the pop-out to finish and the node to
  // be destroyed.
  ui_.Frames(24);
  EXPECT_FALSE(ref) << "destroyed";
  EXPECT_EQ(ViewManager::GetView(ViewType::RoleMapView), nullptr);
}

TEST_F(ViewManagerTest, ContentViewsAndUnanimatedWindowsCloseAtOnce) {
  ProbeView* main = Open(ViewType::MainView);
  main->Close();
  EXPECT_FALSE(main->GetNode()->ActiveSelf());
  ui_.WriteView(ViewType::RoleMapView, ViewJson("A", 2, R"("IsWindowOpenAni": false)"));
  ProbeView* a = Open(ViewType::RoleMapView);
  // Without the pop-in the scale is not started from 0, so two frames after opening it is already
  // full.
  EXPECT_FLOAT_EQ(a->GetNode()->LocalScale().x, 1.0f);
  a->Close();
  EXPECT_FALSE(a->GetNode()->ActiveSelf());
  EXPECT_FLOAT_EQ(a->GetNode()->LocalScale().x, 1.0f);
}

// The limit is height / width = 31 / 18. At a width of 1080 that is a height of 1860: exactly 1860
// matches the height (1), one pixel more matches the width (0).
TEST(ViewManagerRatioTest, MatchesHeightFromEighteenThirtyFirsts) {
  struct Case {
    Vec2 screen;
    float match;
  } cases[] = {{{1080, 1920}, 0}, {{1080, 1860}, 1}, {{1080, 1861}, 0}, {{1536, 2048}, 1}, {{720, 1600}, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ViewManager::MatchForScreen(c.screen), c.match) << c.screen.x << "x" << c.screen.y;
}

TEST(ViewManagerCanvasTest, CanvasScalingFollowsTheScreenRatio) {
  test::UiHarness wide(test::UiHarness::Options{.width = 1080, .height = 1860});
  EXPECT_EQ(wide.Canvas()->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);
  // This screen sits right on the limit, so the height is matched: its 1860 pixels become 1920
  // units, and the width grows to about 1115 units.
  EXPECT_NEAR(ViewManager::GetCanvasSize().y, 1920, 0.5);
}

TEST(ViewManagerCanvasTest, AResizedWindowKeepsTheCanvasRules) {
  test::UiHarness ui;
  auto* scaler = ui.Canvas()->GetComponent<CanvasScaler>();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  ui.H().App().SetScreenSize({1200, 900});  // the window dragged wide
  // The new size is picked up as a frame runs, so it is checked only after one.
  ui.Frames(1);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
  EXPECT_NEAR(ViewManager::GetCanvasSize().y, 1920, 0.5) << "the full reference height stays in view";
  ui.H().App().SetScreenSize({540, 960});
  ui.Frames(1);
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  // 960 / 540 is about 1.78, above the limit of about 1.72, so the width is matched and 540 pixels
  // span 1080 units.
  EXPECT_NEAR(ViewManager::GetCanvasSize().x, 1080, 0.5);
}

// The type name serves as both folder and file name, so renaming a ViewType also moves the address
// its template is loaded from.
TEST(ViewManagerCanvasTest, AddressesFollowTheTypeName) {
  EXPECT_EQ(ViewManager::GetPrefabPathByGViewType(ViewType::Level02View),
            "Views/Level02View/Prefabs/Level02View.prefab.json");
}

}  // namespace
}  // namespace vz
