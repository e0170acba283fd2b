#pragma once
// AndroidBridge: the game's way to the phone's current Android activity, whose methods it
// calls by name. The phone build puts its activity here; a desktop build has none, and
// callers must cope with that.

#include <memory>
#include <string>

namespace vz {

/// An activity of the phone's native side.
class AndroidActivity {
 public:
  virtual ~AndroidActivity() = default;
  /// Calls the activity's method `method` without arguments.
  virtual void Call(const std::string& method) = 0;
};

class AndroidBridge {
 public:
  /// The current activity; null when there is none (desktop, iOS, not yet started).
  static AndroidActivity* CurrentActivity();
  /// Puts in (or, with null, takes away) the current activity.
  static void SetCurrentActivity(std::shared_ptr<AndroidActivity> activity);
  static void ResetForTests();
};

}  // namespace vz
