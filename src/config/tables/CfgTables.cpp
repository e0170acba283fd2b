/*
 * Gathers the start-up registration of 21 configuration tables in one function. Each table class
 * hands its own load task to CfgManager, and CfgManager::Init starts the collected tasks later, so
 * registration has to be finished before Init runs. A new table needs both its include and its
 * call here.
 */
#include "config/tables/CfgTables.h"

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

namespace vz {

// The calls follow the alphabetical order of the class names, and none uses a result of another.
// Running this function a second time would pass the load tasks to CfgManager again.
void RegisterCfgTables() {
  AttCfg::InitializeOnLoadMethod();
  AttRandomCfg::InitializeOnLoadMethod();
  ChapterCfg::InitializeOnLoadMethod();
  ComboCfg::InitializeOnLoadMethod();
  ComboFastKeyCfg::InitializeOnLoadMethod();
  ComboShowCfg::InitializeOnLoadMethod();
  ConsumeCfg::InitializeOnLoadMethod();
  DisorderlyCfg::InitializeOnLoadMethod();
  DropCfg::InitializeOnLoadMethod();
  EquipmentCfg::InitializeOnLoadMethod();
  FieldCfg::InitializeOnLoadMethod();
  ItemCfg::InitializeOnLoadMethod();
  LanguageCfg::InitializeOnLoadMethod();
  LevelCfg::InitializeOnLoadMethod();
  LimitCfg::InitializeOnLoadMethod();
  MonsterCfg::InitializeOnLoadMethod();
  MonsterGroupCfg::InitializeOnLoadMethod();
  SignCfg::InitializeOnLoadMethod();
  SkillCfg::InitializeOnLoadMethod();
  SkillLvCfg::InitializeOnLoadMethod();
  WeaponCfg::InitializeOnLoadMethod();
}

}  // namespace vz
