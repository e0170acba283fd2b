#pragma once
// One seedable source for every random draw in the game, so a run with --seed repeats.

#include <cstdint>
#include <random>

namespace vz {

class Random {
 public:
  static std::mt19937& Engine();
  static void Seed(uint64_t seed);
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
};

}  // namespace vz
