/*
 * Holds one process-wide shared pointer to the activity; callers get a raw pointer, which is valid
 * only while some shared owner remains.
 */
#include "engine/app/AndroidBridge.h"

namespace vz {
namespace {
std::shared_ptr<AndroidActivity>& Current() {
  static std::shared_ptr<AndroidActivity> activity;
  return activity;
}
}  // namespace

AndroidActivity* AndroidBridge::CurrentActivity() { return Current().get(); }
void AndroidBridge::SetCurrentActivity(std::shared_ptr<AndroidActivity> activity) { Current() = std::move(activity); }
void AndroidBridge::ResetForTests() { Current().reset(); }

}  // namespace vz
