#include "core/RandomWeightHelper.h"

#include <cstdint>

#include "engine/foundation/Random.h"

namespace vz {

int RandomWeightHelper::RandomWeight(const std::vector<int>& weightList) {
  int64_t sum = 0;
  for (int w : weightList) sum += w;
  if (sum <= 0) return 0;
  // A sum beyond the int range would overflow the draw; the weights are summed in 64 bits.
  int64_t r = std::uniform_int_distribution<int64_t>(0, sum - 1)(Random::Engine());
  int64_t running = 0;
  for (size_t i = 0; i < weightList.size(); ++i) {
    if (weightList[i] <= 0) continue;
    running += weightList[i];
    if (running > r) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace vz
