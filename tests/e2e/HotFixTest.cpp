// The shipped hot-fix package, as the game runs it from its main canvas.

#include <gtest/gtest.h>

#include "engine/foundation/Log.h"
#include "engine/foundation/Time.h"
#include "engine/scene/Scene.h"
#include "hotfix/HelloWorld.h"
#include "support/GameTestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {

// Matches the start of an Info line only, since rfind with position 0 can find the text nowhere
// else; whatever follows the greeting is ignored.
bool Greeted(const LogCapture& log) {
  for (const auto& line : log.Lines())
    if (line.level == LogLevel::Info && line.text.rfind("[HotFix] 你好, Vazurur!", 0) == 0) return true;
  return false;
}

TEST(HotFixTest, TheShippedGameGreetsFromItsSignedPackageASecondAfterStart) {
  // Made before the harness, so that lines logged while the game starts are captured too.
  LogCapture log;
  test::GameHarness g;
  ASSERT_TRUE(g.WaitUntil([] { return ViewManager::instance != nullptr; }, 3));
  Node* canvas = ViewManager::instance->GetNode();
  Node* hotfix = canvas->Find("HotFix");
  ASSERT_NE(hotfix, nullptr) << "the main canvas carries the loader";
  ASSERT_NE(hotfix->GetComponent<HelloWorld>(), nullptr);
  ASSERT_TRUE(g.WaitUntil([&log] { return log.Has(LogLevel::Info, "LoadHotFixAsset"); }, 1));
  // Game time, taken on the wait's first look that finds the load line; the greeting must come 1.0
  // to 1.3 seconds later.
  const double loadedAt = Time::time;
  EXPECT_FALSE(Greeted(log));
  ASSERT_TRUE(g.WaitUntil([&log] { return Greeted(log); }, 2));
  EXPECT_GE(Time::time - loadedAt, 1.0) << "the entry waits a second after the package loads";
  EXPECT_LE(Time::time - loadedAt, 1.3);
}

}  // namespace
}  // namespace vz
