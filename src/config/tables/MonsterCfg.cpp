/*
 * Builds monster records and queues the loading of their table.
 */
#include "config/tables/MonsterCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// Inside this class the plain name MonsterType means the field, so the enum has to be written
// vz::MonsterType. A stored 4 matches its Boss value.
MonsterCfg::MonsterCfg(CfgLine& line)
    : BaseCfg(line),
      MonsterType(line.Int(1, "MonsterType")),
      Monster(line.String(2, "Monster")),
      attId(line.Int(3, "attId")),
      SkillList(line.IntList(4, "SkillList")),
      CacheNum(line.Int(5, "CacheNum")) {}

void MonsterCfg::LoadTask() { CfgManager::LoadTable<MonsterCfg>(); }

void MonsterCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&MonsterCfg::LoadTask)); }

}  // namespace vz
