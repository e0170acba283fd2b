#pragma once
// Wall-clock time, replaceable so that day changes can be tested.

#include <cstdint>
#include <functional>

namespace vz {

class Clock {
 public:
  /// Seconds since 1970-01-01 00:00:00 of the local wall clock (UTC plus the zone offset).
  static double LocalSecondsSinceEpoch();
  /// Replaces the clock with `source` (local seconds since the epoch); empty restores it.
  static void SetSource(std::function<double()> source);
};

}  // namespace vz
