#pragma once
// ScheduleHelper: the game's one timer service. Callbacks run once after a delay or
// repeatedly at an interval, in game time, from one pass per frame driven by the
// component on the persistent node "[ScheduleHelper]".

#include <cstdint>
#include <map>
#include <vector>

#include "engine/foundation/Delegate.h"
#include "engine/scene/Component.h"

namespace vz {

class ScheduleHelper {
 public:
  /// As a repeat count: never run out. Compared as a 32-bit float, where it becomes 2^31.
  static constexpr int32_t Repeatforever = 2147483647;

  struct ScheduleDate {
    int32_t id = 0;
    Action action;
    float interval = 0;       ///< seconds between two runs
    float intervalTiemr = 0;  ///< seconds accumulated towards the next run
    float repeatCount = 0;    ///< runs still allowed
    float delay = 0;          ///< start delay left, seconds
    bool isValid = true;
  };

  /// Runs `action` on the first pass that sees it (or after `delay`), then every `interval`
  /// seconds; `repeatCount` n >= 1 gives n runs, 0 or less one run. Returns the id.
  static int32_t Schedule(Action action, float interval = 0, int32_t repeatCount = 0, float delay = 0);
  /// Runs `action` once, after `delay` seconds. Returns the id.
  static int32_t ScheduleOnce(Action action, float delay = 0);
  /// Cancels the active entry with this id; anything else is ignored.
  static void UnSchedule(int32_t id);
  /// Cancels every active entry whose callback is the same callback.
  static void UnSchedule(const Action& action);

  /// Creates the persistent "[ScheduleHelper]" node that drives the passes (at start-up).
  static void CreateAtStartup();
  /// One pass; the driving component calls it every frame.
  static void Pass(float deltaTime);

  // Read access for tests and diagnostics.
  static const std::map<int32_t, ScheduleDate>& ActiveTable();
  static size_t PendingCount();
  static size_t ToRemoveCount();
  /// Forgets every entry and restarts ids at 2. Test harness only.
  static void ResetForTests();
};

/// The component on "[ScheduleHelper]": one scheduler pass per frame.
class ScheduleHelperDriver : public Component {
  VZ_COMPONENT(ScheduleHelperDriver)
 protected:
  void Update() override;
};

}  // namespace vz
