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
  /// a + b, held at the int32 limits instead of overflowing.
  static int32_t SaturatingAdd(int32_t a, int32_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
  }
  static float InArea(float val, float min, float max) {
    if (val < min) val = min;
    if (val > max) val = max;
    return val;
  }
};

}  // namespace vz
