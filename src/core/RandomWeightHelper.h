#pragma once

#include <vector>

namespace vz {

class RandomWeightHelper {
 public:
  /// An index chosen with probability weight / sum; weights of 0 or below are never
  /// chosen, and 0 comes back when nothing can be.
  static int RandomWeight(const std::vector<int>& weightList);
};

}  // namespace vz
