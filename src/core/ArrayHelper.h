#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vz {

class ArrayHelper {
 public:
  /// True when `a` may stay before `b`.
  template <class T>
  using Condition = std::function<bool(const T& a, const T& b)>;

  /// In-place bubble sort; items for which the condition holds keep their order.
  template <class T>
  static void Sort(std::vector<T>& list, const Condition<T>& condition) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n - 1; ++i)
      for (int j = 0; j < n - 1 - i; ++j)
        if (!condition(list[j], list[j + 1])) std::swap(list[j], list[j + 1]);
  }
};

}  // namespace vz
