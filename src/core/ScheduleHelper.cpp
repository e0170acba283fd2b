/*
 * Runs timed callbacks from one shared table. New entries wait in preAddList and finished ids in
 * toRemoveList; each Pass merges the former, erases the latter, then walks the table in id order,
 * which is the order of scheduling. CreateAtStartup sets up the driver component, whose Update
 * feeds Pass with the frame time.
 */
#include "core/ScheduleHelper.h"

#include "engine/foundation/Time.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {
struct State {
  std::map<int32_t, ScheduleHelper::ScheduleDate> scheduleDateDic;
  std::vector<ScheduleHelper::ScheduleDate> preAddList;
  std::vector<int32_t> toRemoveList;
  int32_t seedNum = 1;
};
State& S() {
  static State s;
  return s;
}
constexpr float kForever = static_cast<float>(ScheduleHelper::Repeatforever);
}  // namespace

int32_t ScheduleHelper::Schedule(Action action, float interval, int32_t repeatCount, float delay) {
  State& s = S();
  ScheduleDate d;
  d.id = ++s.seedNum;
  d.action = std::move(action);
  d.interval = interval;
  d.repeatCount = static_cast<float>(repeatCount);
  d.delay = delay;
  d.intervalTiemr = delay > 0 ? interval - delay : interval;
  if (d.intervalTiemr < 0) d.intervalTiemr = 0;
  s.preAddList.push_back(std::move(d));
  return s.seedNum;
}

int32_t ScheduleHelper::ScheduleOnce(Action action, float delay) {
  State& s = S();
  // The interval and repeatCount stay 0: the timer counts as full once the delay is gone, and one
  // run takes the count to -1, which ends the entry.
  ScheduleDate d;
  d.id = ++s.seedNum;
  d.action = std::move(action);
  d.delay = delay;
  s.preAddList.push_back(std::move(d));
  return s.seedNum;
}

void ScheduleHelper::UnSchedule(int32_t id) {
  auto& table = S().scheduleDateDic;
  // Only marks the entry, since erasing here would invalidate the iterator Pass holds when a
  // callback cancels itself.
  if (auto it = table.find(id); it != table.end()) it->second.isValid = false;
}

void ScheduleHelper::UnSchedule(const Action& action) {
  for (auto& [id, d] : S().scheduleDateDic)
    if (d.action == action) d.isValid = false;
}

void ScheduleHelper::Pass(float dt) {
  State& s = S();
  for (auto& d : s.preAddList) s.scheduleDateDic.insert_or_assign(d.id, std::move(d));
  s.preAddList.clear();
  // Erasing before the walk keeps an entry that used up its runs in the last pass from running
  // again.
  for (int32_t id : s.toRemoveList) s.scheduleDateDic.erase(id);
  s.toRemoveList.clear();

  // Callbacks add to preAddList and only mark entries, so the table itself does not
  // change while it is walked.
  for (auto& [id, d] : s.scheduleDateDic) {
    if (!d.isValid) {
      s.toRemoveList.push_back(id);
      continue;
    }
    if (d.delay > 0) {
      d.delay -= dt;
      continue;
    }
    d.intervalTiemr += dt;
    if (d.intervalTiemr < d.interval) continue;
    if (d.action) {
      Action run = d.action;  // the callback may cancel its own entry
      run();
    }
    // Overshoot is dropped, not carried over: with interval 1 and steps of 0.4 the timer reaches
    // 1.2, runs once and restarts at 0.
    d.intervalTiemr = 0;
    // Exact float equality works because kForever went through the same int32-to-float conversion
    // as the stored count.
    if (d.repeatCount == kForever) continue;
    d.repeatCount -= 1;
    if (d.repeatCount <= 0) s.toRemoveList.push_back(id);
  }
}

void ScheduleHelper::CreateAtStartup() {
  Node* node = Node::Create("[ScheduleHelper]");
  node->AddComponent<ScheduleHelperDriver>();
  node->SetPersistent(true);
}

const std::map<int32_t, ScheduleHelper::ScheduleDate>& ScheduleHelper::ActiveTable() { return S().scheduleDateDic; }
size_t ScheduleHelper::PendingCount() { return S().preAddList.size(); }
size_t ScheduleHelper::ToRemoveCount() { return S().toRemoveList.size(); }
void ScheduleHelper::ResetForTests() { S() = State{}; }

void ScheduleHelperDriver::Update() { ScheduleHelper::Pass(Time::deltaTime); }

}  // namespace vz
