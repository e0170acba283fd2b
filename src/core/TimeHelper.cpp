/*
 * Reads the local wall clock as whole seconds or days and turns second counts into zero-padded
 * clock texts.
 */
#include "core/TimeHelper.h"

#include <cmath>

#include "engine/foundation/Clock.h"

namespace vz {

double TimeHelper::GetNowSecond() { return std::floor(Clock::LocalSecondsSinceEpoch()); }

double TimeHelper::GetNowDay() { return std::floor(Clock::LocalSecondsSinceEpoch() / 86400.0); }

std::string TimeHelper::timeFillZero(int time) {
  std::string s = std::to_string(time);
  return s.size() == 1 ? "0" + s : s;
}

std::string TimeHelper::GetFormatTime(int time) {
  int hours = time / 3600;
  // Whole minutes less those in full hours: 3725 seconds give 62 - 60 = 2 minutes, so the text is
  // "01:02:05".
  int minutes = time / 60 - hours * 60;
  int seconds = time % 60;
  return timeFillZero(hours) + ":" + timeFillZero(minutes) + ":" + timeFillZero(seconds);
}

std::string TimeHelper::GetFormatTimeMinute(int time) {
  int minutes = time / 60 - (time / 3600) * 60;
  int seconds = time % 60;
  return timeFillZero(minutes) + ":" + timeFillZero(seconds);
}

}  // namespace vz
