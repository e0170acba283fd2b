/*
 * Runs one generic callable once per record type, in a fixed sequence on the calling thread. The
 * type travels as an explicit template argument and no value is passed, so the callable keeps its
 * input and shared state in its captures. What one call leaves in global state is there for the
 * next, so a callable that needs a clean start resets it itself.
 */
#pragma once
// Every configuration table type, for targets that feed one input to all of them.

#include "config/tables/AttCfg.h"
#include "config/tables/AttRandomCfg.h"
#include "config/tables/ChapterCfg.h"
#include "config/tables/ComboCfg.h"
#include "config/tables/ComboFastKeyCfg.h"
#include "config/tables/ComboShowCfg.h"
#include "config/tables/ConsumeCfg.h"
#include "config/tables/DisorderlyCfg.h"
#include "config/tables/DropCfg.h"
#include "config/tables/EquipmentCfg.h"
#include "config/tables/FieldCfg.h"
#include "config/tables/ItemCfg.h"
#include "config/tables/LanguageCfg.h"
#include "config/tables/LevelCfg.h"
#include "config/tables/LimitCfg.h"
#include "config/tables/MonsterCfg.h"
#include "config/tables/MonsterGroupCfg.h"
#include "config/tables/SignCfg.h"
#include "config/tables/SkillCfg.h"
#include "config/tables/SkillLvCfg.h"
#include "config/tables/WeaponCfg.h"

namespace vz::fuzz {

/// Calls f.template operator()<T>() for each table record type T.
template <class F>
void ForEachTable(F&& f) {
  // The template keyword is required because the type of f depends on F; without it the < would be
  // read as less-than. f is called as an lvalue and not forwarded, so one object serves the whole
  // list.
  f.template operator()<AttCfg>();
  f.template operator()<AttRandomCfg>();
  f.template operator()<ChapterCfg>();
  f.template operator()<ComboCfg>();
  f.template operator()<ComboFastKeyCfg>();
  f.template operator()<ComboShowCfg>();
  f.template operator()<ConsumeCfg>();
  f.template operator()<DisorderlyCfg>();
  f.template operator()<DropCfg>();
  f.template operator()<EquipmentCfg>();
  f.template operator()<FieldCfg>();
  f.template operator()<ItemCfg>();
  f.template operator()<LanguageCfg>();
  f.template operator()<LevelCfg>();
  f.template operator()<LimitCfg>();
  f.template operator()<MonsterCfg>();
  f.template operator()<MonsterGroupCfg>();
  f.template operator()<SignCfg>();
  f.template operator()<SkillCfg>();
  f.template operator()<SkillLvCfg>();
  f.template operator()<WeaponCfg>();
}

}  // namespace vz::fuzz
