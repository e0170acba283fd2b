#pragma once
// Every test fails on an error-level log line it did not declare: errors are what the
// game shows for faults, so one that appears unasked is a fault the test would miss.

#include <string_view>

namespace vz::test {

/// Declares that the running test provokes error lines on purpose (bad data, a misuse it
/// checks is refused); they no longer fail it. Lasts until the test ends.
void ExpectErrorLines();
/// Declares error lines that start with `prefix` as part of what the running test drives
/// (a trace the game writes at error level by design); others still fail it.
void ExpectErrorLinesStartingWith(std::string_view prefix);

}  // namespace vz::test
