#pragma once

#include <string>

namespace vz {

class UIHelper {
 public:
  /// Compact currency text: 1.2B for 1,234,567 (units of a million), 2.5W for 25,000
  /// (units of ten thousand), the plain number below 10,000.
  static std::string CurrencyNumFormat(double num);
  /// A number in general format, without trailing zeros: 100 reads 100, 12.5 reads 12.5.
  /// From 100,000 on it is shortened as CurrencyNumFormat does (12.3W, 4.5B), and from ten
  /// thousand million on it reads 9999B+, so it always fits a counter pill.
  static std::string NumberText(float num);
};

}  // namespace vz
