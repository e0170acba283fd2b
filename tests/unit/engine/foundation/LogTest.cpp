/*
 * Checks that a log capture finds messages by level and exact text, and that captures nest: the
 * inner one sees only what is logged during its life, while the outer one sees everything.
 */
#include <gtest/gtest.h>

#include "engine/foundation/Log.h"
#include "support/ErrorLineGuard.h"

namespace vz {
namespace {

TEST(LogTest, CaptureSeesExactLinesAndNests) {
  test::ExpectErrorLines();
  LogCapture outer;
  Log::Info("one");
  {
    LogCapture inner;
    Log::Error("二");
    EXPECT_TRUE(inner.Has(LogLevel::Error, "二"));
    EXPECT_FALSE(inner.Has(LogLevel::Info, "one"));
  }
  Log::Warning("three");
  EXPECT_TRUE(outer.Has(LogLevel::Info, "one"));
  EXPECT_TRUE(outer.Has(LogLevel::Error, "二")) << "the inner capture forwards to the outer";
  EXPECT_TRUE(outer.Has(LogLevel::Warning, "three"));
  // Logged as a warning, so the level must match too.
  EXPECT_FALSE(outer.Has(LogLevel::Error, "three"));
  EXPECT_TRUE(outer.Contains("hre"));
}

}  // namespace
}  // namespace vz
