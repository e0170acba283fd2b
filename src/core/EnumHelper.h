#pragma once
// Enumeration values by name. An enumeration takes part by specialising EnumNames<T>
// with a static `entries` array of {name, value} pairs.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/foundation/Log.h"

namespace vz {

template <class T>
struct EnumNames;

class EnumHelper {
 public:
  /// The value named `name` (case-sensitive); a name the enumeration lacks is logged as an
  /// error and gives nothing.
  template <class T>
  static std::optional<T> ToEnum(std::string_view name) {
    for (const auto& [n, v] : EnumNames<T>::entries)
      if (n == name) return v;
    Log::Error(std::string("Requested value '") + std::string(name) + "' was not found in " + EnumNames<T>::typeName);
    return std::nullopt;
  }
  /// The name of a value, or "" for a value without one.
  template <class T>
  static std::string_view ToName(T value) {
    for (const auto& [n, v] : EnumNames<T>::entries)
      if (v == value) return n;
    return {};
  }
};

}  // namespace vz
