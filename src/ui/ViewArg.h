#pragma once

#include <any>
#include <string>
#include <type_traits>

#include "ui/ViewType.h"

namespace vz {

/// The open data's item `i` as a T, or `fallback` when it is missing or of another type;
/// a string item may also be handed in as a C string.
template <class T>
T ViewArg(const ViewData& data, size_t i, T fallback = T{}) {
  if (i >= data.size()) return fallback;
  if (const T* v = std::any_cast<T>(&data[i])) return *v;
  if constexpr (std::is_same_v<T, std::string>) {
    if (const char* const* c = std::any_cast<const char*>(&data[i])) return *c;
  }
  return fallback;
}

}  // namespace vz
