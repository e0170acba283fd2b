/*
 * Gives local wall time from the replacement source when one is set, otherwise from the system
 * clock.
 */
#include "engine/foundation/Clock.h"

#include <chrono>
#include <ctime>

namespace vz {
namespace {
std::function<double()>& Source() {
  static std::function<double()> source;
  return source;
}
}  // namespace

double Clock::LocalSecondsSinceEpoch() {
  if (auto& s = Source()) return s();
  auto now = std::chrono::system_clock::now();
  double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
  std::time_t t = static_cast<std::time_t>(utc);
  std::tm local{};
  localtime_r(&t, &local);
  // The offset is the one in force at t, daylight saving included: two hours ahead of UTC adds
  // 7200.
  return utc + static_cast<double>(local.tm_gmtoff);
}

void Clock::SetSource(std::function<double()> source) { Source() = std::move(source); }

}  // namespace vz
