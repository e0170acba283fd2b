#pragma once

#include <cstdint>

namespace vz {

/// Kinds of event on the event bus.
enum class GEventType : int32_t {
  None = 0,
  Test = 1,
  GameRestart = 2,
  WarehouseGetNewItem = 3,
  WarehouseItemCountChanged = 4,  ///< payload: the item id (int)
  WarehouseItemDelete = 5,        ///< payload: the item id (int)
  GoldChange = 6,
  MoneyChange = 7,
  DayReset = 8,
  VitalityChange = 9,
  VitalityTimeChange = 10,
  GamePause = 11,
  GameResume = 12,
  AttackBoxStateReset = 13,
  BindHpBar = 14,
  ShowJumpStr = 15,
  RefreshHeroPower = 16,
  MonsterBeAttack = 17,
  MonsterDeath = 18,
  CreateMonster = 19,
  HeroRelive = 20,
  UpdateEquip = 21,
  SelectEquip = 22,
  OnEquipRankToggle = 23,
  OnEquipResloveSelect = 24,
  OnEquipCountChange = 25,
  RefreshAttByEquip = 26,
  zeriv01walk = 27,
  HidePoint = 28,
  HideAllPoint = 29,
  AnserWrong = 30,
};

}  // namespace vz
