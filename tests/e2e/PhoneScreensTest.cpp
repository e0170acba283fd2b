// Every shell screen and the carriage level drawn off-screen at the default window and at
// phone sizes, as the screenshots the developers look at are taken. With VZ_SHOT_DIR set,
// the pictures are kept there as <screen>_<W>x<H>.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "player/PlayerPrefsManager.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

class PhoneScreensTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  // Saves the frame and checks it holds a picture: a frame of one colour compresses to a
  // few kilobytes, a drawn screen to hundreds.
  void Shot(test::GameHarness& g, const std::string& screen) {
    auto [w, h] = GetParam();
    const char* keep = std::getenv("VZ_SHOT_DIR");
    std::string dir = keep && *keep ? std::string(keep) : out_.Path();
    std::string path = dir + "/" + screen + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    std::string error = g.Drive().Shot(path);
    ASSERT_EQ(error, "") << screen;
    std::error_code ec;
    EXPECT_GT(fs::file_size(path, ec), 60u * 1024) << screen << " looks blank";
  }
  test::TempDir out_;
};

TEST_P(PhoneScreensTest, ShellAndCarriageScreensDraw) {
  auto [w, h] = GetParam();
  test::GameHarness g(test::GameHarness::Options{.width = w, .height = h});
  g.Wait(1);
  Shot(g, "loading");
  ASSERT_TRUE(g.ToMap());
  Shot(g, "map");
  ASSERT_TRUE(g.Tap("SettingBtn"));
  g.Wait(0.5);
  ASSERT_TRUE(g.IsOpen(ViewType::SettingInfoView));
  Shot(g, "settings");
  ViewManager::CloseView(ViewType::SettingInfoView);
  g.Wait(0.5);

  PlayerPrefsManager::userData().curLevelIndex = 4;
  ASSERT_TRUE(g.Tap("BlockBtn"));
  g.Wait(0.6);
  ASSERT_TRUE(g.IsOpen(ViewType::Level01));
  Shot(g, "carriage_start_tips");
  g.Wait(2.5);
  Shot(g, "carriage");
  ViewManager::OpenView(ViewType::GameFailView);
  g.Wait(0.6);
  Shot(g, "fail");
  ViewManager::CloseView(ViewType::GameFailView);
  ViewManager::OpenView(ViewType::GameSuccessView);
  g.Wait(0.6);
  Shot(g, "success");
}

// Where a node's rectangle lies, in the canvas's world units.
struct Box {
  Vec2 min, max;
  bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  bool Inside(const Box& o) const {
    return min.x >= o.min.x && max.x <= o.max.x && min.y >= o.min.y && max.y <= o.max.y;
  }
};
Box WorldBox(Node* n) {
  Vec2 min, size;
  n->LocalRect(min, size);
  Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (Vec2 c : {min, min + Vec2{size.x, 0}, min + Vec2{0, size.y}, min + size}) {
    Vec2 w = n->LocalToWorld().MultiplyPoint(Vec3(c)).xy();
    b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
    b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
  }
  return b;
}

TEST_P(PhoneScreensTest, LoadingScreenTextsStayReadable) {
  auto [w, h] = GetParam();
  test::GameHarness g(test::GameHarness::Options{.width = w, .height = h});
  Vec2 p;
  ASSERT_TRUE(g.WaitUntil([&] { return g.Drive().FindTapPoint("BeginGame", p); }, 6));
  g.Wait(0.5);  // the logo and the button have grown to their size
  Node* view = ViewManager::instance->GetNode()->Find("LoadingLayer/LoadingView");
  ASSERT_NE(view, nullptr);
  auto box = [&](const char* path) {
    Node* n = view->Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? WorldBox(n) : Box{};
  };
  EXPECT_FALSE(box("Hint").Overlaps(box("BeginGame"))) << "the hint pill is not covered by the start button";
  // The subtitle sits on the logo's cream plate, above its rim (the lowest fifth of the logo).
  Box logo = box("Logo"), subtitle = box("Logo/Subtitle");
  EXPECT_TRUE(subtitle.Inside(logo));
  EXPECT_GT(subtitle.min.y, logo.min.y + 0.2f * (logo.max.y - logo.min.y));
  // The legal lines read on their own dark card, not on the street's bushes and lamps.
  ASSERT_NE(view->Find("Links")->GetComponent<Image>(), nullptr);
  for (const char* line : {"Links/Note", "Links/AgreementBtn", "Links/PrivacyBtn"})
    EXPECT_TRUE(box(line).Inside(box("Links"))) << line;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhoneScreensTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1080, 2340}),
                         [](const auto& size) {
                           return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
                         });

}  // namespace
}  // namespace vz
