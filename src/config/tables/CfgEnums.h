#pragma once
// Enumerations that name the integer values of table columns. Records store the plain
// integers.

#include <cstdint>

namespace vz {

/// Role attributes; the values double as LanguageCfg ids of the attribute names.
enum class RoleAttType : int32_t {
  Hp = 1,
  Attack = 2,
  Strength = 3,
  Crit = 11,
  ResistCrit = 12,
  Score = 13,
  Dodge = 14,
  CritHurt = 15,
  Power = 16,
  PowerReply = 17,
  Penetrate = 18,
};

/// Record ids of DisorderlyCfg.
enum class DisorderlyType : int32_t { PhysicalStrengthMax = 1, PhysicalStrengthTime = 2, RoleLevel = 3 };

enum class SkillType : int32_t { NormalSkill = 1, ComboSkill = 2 };
enum class BuffType : int32_t { AttChange = 1 };
enum class ItemType : int32_t { Coins = 1, Item = 2 };
enum class CoinType : int32_t { GameCoins = 1, Golds = 2 };
enum class MonsterType : int32_t { MeleeMonster = 1, RemoteMmonster = 2, EliteMmonster = 3, Boss = 4 };
enum class MonsterRefreshType : int32_t { RefreshMode1 = 1, RefreshMode2 = 2, RefreshMode3 = 3, RefreshMode4 = 4 };
enum class RefreshType : int32_t { Randomposition = 0, Visible = 1, Invisible = 2, Fixedposition = 3 };
enum class EquipmentType : int32_t { Low = 1, Middle = 2, High = 3, Epic = 4, Legend = 5, Myth = 6 };
enum class SignType : int32_t { SingleDay = 1, Cycle = 2 };

}  // namespace vz
