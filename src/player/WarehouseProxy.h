#pragma once
// WarehouseProxy: the player's items, indexed by id over the saved record's list. The
// entries are the record's own objects, so a count changed here is what the next save
// writes.

#include <cstdint>
#include <map>
#include <memory>

#include "player/WarehouseItemInfo.h"

namespace vz {

class UserData;

class WarehouseProxy {
 public:
  /// Takes the live record and indexes its items; PlayerPrefsManager::Init calls it.
  static void Init();
  /// The count held, 0 when the id is not held.
  static int32_t GetItemCount(int32_t id);
  /// Adds `count` of item `id`. Raises WarehouseGetNewItem for a new id, then
  /// WarehouseItemCountChanged.
  static void GetItem(int32_t id, int32_t count);
  /// Consumes `count` of item `id`, removing the entry at 0. Raises
  /// WarehouseItemCountChanged, then WarehouseItemDelete when the entry went.
  static void ReduceItemCount(int32_t id, int32_t count);

  static const std::map<int32_t, std::shared_ptr<WarehouseItemInfo>>& itemDic();
  static void ResetForTests();
};

}  // namespace vz
