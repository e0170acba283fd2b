#pragma once

#include <cstdint>

namespace vz {

class MathHelper {
 public:
  /// Raises `val` to `min`, then lowers it to `max`: with min > max the result is max.
  static int32_t InArea(int32_t val, int32_t min, int32_t max) {
    if (val < min) val = min;
    if (val > max) val = max;
    return val;
  }
  static float InArea(float val, float min, float max) {
    if (val < min) val = min;
    if (val > max) val = max;
    return val;
  }
};

}  // namespace vz
