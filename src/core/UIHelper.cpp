#include "core/UIHelper.h"

#include <charconv>
#include <cmath>

namespace vz {
namespace {
std::string Compact(double num, double unit, const char* suffix) {
  double q = std::floor(num / unit);
  long long d = static_cast<long long>(std::floor(std::fmod(num, unit) / (unit / 10)));
  std::string text = std::to_string(static_cast<long long>(q));
  if (d != 0) text += "." + std::to_string(d);
  return text + suffix;
}
}  // namespace

std::string UIHelper::CurrencyNumFormat(double num) {
  if (num >= 1000000) return Compact(num, 1000000, "B");
  if (num >= 10000) return Compact(num, 10000, "W");
  // Shortest text that reads back as the same number: 9999, 12.5.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, num);
  return std::string(buf, r.ptr);
}

std::string UIHelper::NumberText(float num) {
  if (num >= 1e10f) return "9999B+";
  if (num >= 100000) return CurrencyNumFormat(num);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, num);
  return std::string(buf, r.ptr);
}

}  // namespace vz
