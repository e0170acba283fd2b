// Who answers the back key: overlays first, then the shown views from the top layer down and
// the latest opened first; a view's back buttons, or a window's closing; content screens
// without buttons pass it on. Small templates of our own on the real main canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "support/UiTestSupport.h"
#include "ui/BackKey.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

// A view on `layer`, without the pop-in so it closes at once; with `button`, a close button
// the back key presses (named so, with a click that closes the view).
std::string View(const std::string& name, int layer, bool button = false, bool buttonShown = true) {
  std::string buttons = button ? R"(, "backButtons": ["Close"])" : "";
  std::string children = button ? std::string(R"(, "children": [{"name": "Close", "active": )") +
                                      (buttonShown ? "true" : "false") +
                                      R"(, "rect": {"size": [100, 100]}, "components": [{"type": "Image"},
                 {"type": "Button", "onClick": [{"call": "BaseView.Close", "arg": false}]}]}])"
                                : "";
  return R"({"name": ")" + name + R"(", "active": false, "rect": {"fill": true}, "components": [
    {"type": "Image", "color": "#ffffff80"},
    {"type": "BaseView", "IsWindowOpenAni": false, "viewLayer": )" +
         std::to_string(layer) + buttons + "}]" + children + "}";
}

TEST(BackKeyDispatch, TheTopMostAnswersAndContentWithoutButtonsPassesItOn) {
  // What is opened (in order), and which of them one press leaves shown.
  using V = ViewType;
  struct Case {
    const char* name;
    std::vector<std::pair<V, std::string>> views;
    bool answered;
    std::vector<V> shownAfter;
  } cases[] = {
      {"a screen without buttons", {{V::MainView, View("Main", 0)}}, false, {V::MainView}},
      {"a screen's back button", {{V::MainView, View("Main", 0, true)}}, true, {}},
      {"a window without buttons over it closes",
       {{V::MainView, View("Main", 0, true)}, {V::SettingInfoView, View("W", 2)}},
       true,
       {V::MainView}},
      {"the window opened last first",
       {{V::SettingInfoView, View("W1", 2, true)}, {V::RoleMapView, View("W2", 2, true)}},
       true,
       {V::SettingInfoView}},
      {"a higher layer first, though opened earlier",
       {{V::StartTipsView, View("Tips", 3)}, {V::SettingInfoView, View("W", 2)}},
       true,
       {V::SettingInfoView}},
      {"a view whose button is hidden takes the key and does nothing",
       {{V::MainView, View("Main", 0, true)}, {V::Level01, View("Level", 0, true, false)}},
       true,
       {V::Level01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::UiHarness ui;
    std::vector<V> opened;
    for (const auto& [type, json] : c.views) {
      ui.WriteView(type, json);
      ViewManager::OpenView(type);
      ui.Frames(2);
      opened.push_back(type);
    }
    EXPECT_EQ(BackKey::Press(), c.answered);
    ui.Frames(2);
    for (V t : opened) {
      bool expected = std::find(c.shownAfter.begin(), c.shownAfter.end(), t) != c.shownAfter.end();
      EXPECT_EQ(ViewManager::IsViewOpened(t), expected) << EnumHelper::ToName(t);
    }
  }
}

TEST(BackKeyDispatch, OverlaysComeFirstNewestFirstAndMayLetItPass) {
  test::UiHarness ui;
  ui.WriteView(ViewType::SettingInfoView, View("W", 2));
  ViewManager::OpenView(ViewType::SettingInfoView);
  ui.Frames(2);
  std::vector<std::string> asked;
  bool older = true, newer = false;
  int a = BackKey::AddOverlay([&] {
    asked.push_back("older");
    return older;
  });
  int b = BackKey::AddOverlay([&] {
    asked.push_back("newer");
    return newer;
  });
  EXPECT_TRUE(BackKey::Press());
  EXPECT_EQ(asked, (std::vector<std::string>{"newer", "older"}));
  EXPECT_TRUE(ViewManager::IsViewOpened(ViewType::SettingInfoView)) << "taken by the older overlay";
  BackKey::RemoveOverlay(a);
  asked.clear();
  EXPECT_TRUE(BackKey::Press());
  EXPECT_EQ(asked, std::vector<std::string>{"newer"});
  ui.Frames(1);
  EXPECT_FALSE(ViewManager::IsViewOpened(ViewType::SettingInfoView)) << "passed on to the window";
  BackKey::RemoveOverlay(b);
}

}  // namespace
}  // namespace vz
