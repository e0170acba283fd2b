/*
 * Checks the type and range of a JSON value before converting it. Each reader writes to out only
 * on success, so a default the caller put there survives a failure.
 */
#include "engine/foundation/JsonRead.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vz {

std::string JsonRead::Value(const json& j, bool& out) {
  if (!j.is_boolean()) return "expects true or false";
  out = j.get<bool>();
  return {};
}

std::string JsonRead::Value(const json& j, int32_t& out) {
  static const std::string kExpects = "expects a whole number";
  // Must come before the signed test, which is also true for unsigned values: a number above
  // INT64_MAX read as int64_t would turn negative and could pass as a small one.
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT32_MAX)) return kExpects;
    out = static_cast<int32_t>(u);
    return {};
  }
  if (j.is_number_integer()) {
    auto i = j.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return kExpects;
    out = static_cast<int32_t>(i);
    return {};
  }
  if (j.is_number_float()) {
    // Some writers give every number a fraction ("10.0"); whole values count.
    double d = j.get<double>();
    // The range is checked before the cast, because converting a double that does not fit is
    // undefined. 10.5 fails the floor test, and so does NaN, which equals nothing.
    if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return kExpects;
    out = static_cast<int32_t>(d);
    return {};
  }
  return kExpects;
}

std::string JsonRead::Value(const json& j, float& out) {
  if (!j.is_number()) return "expects a number";
  double d = j.get<double>();
  // Past FLT_MAX by less than half a step still rounds to FLT_MAX: "3.4028235e+38", the
  // shortest text of the largest float and what a writer gives for it, is such a value.
  constexpr double kFloatLimit = static_cast<double>(FLT_MAX) + 0x1p103;
  // Floats near FLT_MAX are 2^104 apart, so the limit lies half a step above it. A value exactly
  // on the limit would round to infinity, hence >=.
  if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit) return "expects a number";
  // The clamp brings values between FLT_MAX and the limit back into range before the narrowing.
  out = static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
  return {};
}

std::string JsonRead::Value(const json& j, double& out) {
  if (!j.is_number()) return "expects a number";
  double d = j.get<double>();
  if (!std::isfinite(d)) return "expects a number";
  out = d;
  return {};
}

std::string JsonRead::Value(const json& j, std::string& out) {
  if (!j.is_string()) return "expects a string";
  out = j.get<std::string>();
  return {};
}

std::string JsonRead::Floats(const json& j, float* out, size_t n, const char* form) {
  if (!j.is_array() || j.size() != n) return std::string("expects ") + form;
  // Values gather here first, so a bad third element does not leave out half filled.
  float v[8];
  if (n > 8) return std::string("expects ") + form;
  for (size_t i = 0; i < n; ++i)
    if (!Value(j[i], v[i]).empty()) return std::string("expects ") + form;
  for (size_t i = 0; i < n; ++i) out[i] = v[i];
  return {};
}

std::string JsonRead::Key(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}

std::string JsonRead::Index(const std::string& parent, size_t i) { return parent + "[" + std::to_string(i) + "]"; }

}  // namespace vz
