#include "support/ErrorLineGuard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/foundation/Log.h"

namespace vz::test {
namespace {

class ErrorLineGuard : public testing::EmptyTestEventListener {
 public:
  static ErrorLineGuard* instance;
  bool expected = false;
  std::vector<std::string> expectedPrefixes;

  void OnTestStart(const testing::TestInfo&) override {
    expected = false;
    expectedPrefixes.clear();
    errors_.clear();
    // Beneath every capture the test makes; lines still reach stderr as before.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors_.emplace_back(text);
      if (previous_) {
        previous_(level, text);
      } else {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
      }
    });
  }

  // Runs before the result is printed, while the test is still the current one.
  void OnTestEnd(const testing::TestInfo&) override {
    Log::SetSink(std::move(previous_));
    previous_ = nullptr;
    if (expected || errors_.empty()) return;
    std::string all;
    for (const std::string& e : errors_) {
      bool declared = false;
      for (const std::string& p : expectedPrefixes) declared = declared || e.rfind(p, 0) == 0;
      if (!declared) all += "\n  [error] " + e;
    }
    if (all.empty()) return;
    ADD_FAILURE() << "unexpected error lines (call test::ExpectErrorLines() if the test provokes them):" << all;
  }

 private:
  std::vector<std::string> errors_;
  Log::Sink previous_;
};

ErrorLineGuard* ErrorLineGuard::instance = nullptr;

// Installed when a test program starts; gtest owns it from then on.
const bool kInstalled = [] {
  ErrorLineGuard::instance = new ErrorLineGuard;
  testing::UnitTest::GetInstance()->listeners().Append(ErrorLineGuard::instance);
  return true;
}();

}  // namespace

void ExpectErrorLines() {
  if (ErrorLineGuard::instance) ErrorLineGuard::instance->expected = true;
}

void ExpectErrorLinesStartingWith(std::string_view prefix) {
  if (ErrorLineGuard::instance) ErrorLineGuard::instance->expectedPrefixes.emplace_back(prefix);
}

}  // namespace vz::test
