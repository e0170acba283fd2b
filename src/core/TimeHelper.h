#pragma once

#include <string>

namespace vz {

/// Time stamps and time texts. Day numbers use the local wall clock (engine/Clock.h),
/// so they change at local midnight.
class TimeHelper {
 public:
  /// Whole seconds of local wall-clock time since 1970-01-01 00:00:00.
  static double GetNowSecond();
  /// Whole days of local wall-clock time since 1970-01-01.
  static double GetNowDay();
  /// "HH:MM:SS"; the hours are not wrapped and may have more than two digits.
  static std::string GetFormatTime(int time);
  /// "MM:SS", the hours dropped.
  static std::string GetFormatTimeMinute(int time);
  /// The number's text with a "0" in front when it is one character long.
  static std::string timeFillZero(int time);
};

}  // namespace vz
