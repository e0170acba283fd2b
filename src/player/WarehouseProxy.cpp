/*
 * Keeps a map from item id to the entry objects of the saved record, so lookups avoid scanning the
 * list and count changes land in the record itself. Init must run first; until then changes are
 * refused with an error and counts read as 0. Adding or removing an id has to touch both the map
 * and the record's list, or the two drift apart.
 */
#include "player/WarehouseProxy.h"

#include <algorithm>

#include "core/ListenerManager.h"
#include "core/MathHelper.h"
#include "engine/foundation/Log.h"
#include "player/PlayerPrefsManager.h"
#include "player/UserData.h"

namespace vz {
namespace {

struct State {
  std::map<int32_t, std::shared_ptr<WarehouseItemInfo>> itemDic;
  // Null until Init, which is what Ready tests.
  std::shared_ptr<UserData> userData;
};

State& S() {
  static State s;
  return s;
}

bool Ready(const char* what) {
  if (S().userData) return true;
  Log::Error(std::string("WarehouseProxy.") + what + " before WarehouseProxy.Init: ignored");
  return false;
}

}  // namespace

void WarehouseProxy::Init() {
  State& s = S();
  // Holds the record object that is live now. Loading a stored record makes a new object, so Init
  // has to come after that load.
  s.userData = PlayerPrefsManager::SharedUserData();
  s.itemDic.clear();
  for (const auto& entry : s.userData->warehouseItems)
    if (entry) s.itemDic[entry->id] = entry;
}

int32_t WarehouseProxy::GetItemCount(int32_t id) {
  const auto& dic = S().itemDic;
  auto it = dic.find(id);
  return it == dic.end() ? 0 : it->second->count;
}

void WarehouseProxy::GetItem(int32_t id, int32_t count) {
  if (!Ready("GetItem")) return;
  State& s = S();
  if (auto it = s.itemDic.find(id); it != s.itemDic.end()) {
    // Saturating, so a huge gain stops at the limit instead of overflowing.
    it->second->count = MathHelper::SaturatingAdd(it->second->count, count);
  } else {
    auto entry = std::make_shared<WarehouseItemInfo>(id, count);
    s.itemDic[id] = entry;
    s.userData->warehouseItems.push_back(entry);
    // Raised once the entry is in both map and list, so a listener can already look it up.
    ListenerManager::Trigger(GEventType::WarehouseGetNewItem);
  }
  ListenerManager::Trigger(GEventType::WarehouseItemCountChanged, {id});
  PlayerPrefsManager::Save();
}

void WarehouseProxy::ReduceItemCount(int32_t id, int32_t count) {
  if (!Ready("ReduceItemCount")) return;
  State& s = S();
  auto it = s.itemDic.find(id);
  if (it != s.itemDic.end()) {
    WarehouseItemInfo& entry = *it->second;
    // Compared before subtracting, so the count never drops below 0 here: 5 less 3 leaves 2, while
    // 5 less 5 or 5 less 9 gives 0.
    if (count < entry.count) {
      entry.count -= count;
    } else {
      entry.count = 0;
    }
  }
  // Raised even when the id is not held.
  ListenerManager::Trigger(GEventType::WarehouseItemCountChanged, {id});
  // A listener may have changed the warehouse; look again.
  it = s.itemDic.find(id);
  if (it == s.itemDic.end()) return;
  // A listener that added the item again has brought the count above 0, so the entry stays.
  if (it->second->count > 0) {
    PlayerPrefsManager::Save();
    return;
  }
  s.itemDic.erase(it);
  // Removes by id, so duplicates the map never pointed to go too and cannot return at the next
  // Init.
  std::erase_if(s.userData->warehouseItems, [id](const auto& e) { return !e || e->id == id; });
  ListenerManager::Trigger(GEventType::WarehouseItemDelete, {id});
  PlayerPrefsManager::Save();
}

const std::map<int32_t, std::shared_ptr<WarehouseItemInfo>>& WarehouseProxy::itemDic() { return S().itemDic; }
void WarehouseProxy::ResetForTests() { S() = State{}; }

}  // namespace vz
