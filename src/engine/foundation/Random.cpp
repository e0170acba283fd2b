/*
 * Draws from one Mersenne Twister, created on first use with a clock seed that Seed can replace.
 */
#include "engine/foundation/Random.h"

#include <chrono>

namespace vz {

std::mt19937& Random::Engine() {
  static std::mt19937 engine(
      static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return engine;
}

void Random::Seed(uint64_t seed) {
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  Engine().seed(seq);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both ends, so hi - 1 keeps hi out: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(lo, hi - 1)(Engine());
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(Engine());
}

}  // namespace vz
