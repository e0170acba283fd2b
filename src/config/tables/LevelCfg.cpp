/*
 * Builds level records from a prefab text, a list of monster groups and three integers, and queues
 * their loading.
 */
#include "config/tables/LevelCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// The first reward and the regular reward are separate columns, and neither is derived from the
// other.
LevelCfg::LevelCfg(CfgLine& line)
    : BaseCfg(line),
      LevelPrefab(line.String(1, "LevelPrefab")),
      MonsterGroup(line.IntList(2, "MonsterGroup")),
      MonsterLv(line.Int(3, "MonsterLv")),
      LevelFirstReward(line.Int(4, "LevelFirstReward")),
      LevelReward(line.Int(5, "LevelReward")) {}

void LevelCfg::LoadTask() { CfgManager::LoadTable<LevelCfg>(); }

void LevelCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&LevelCfg::LoadTask)); }

}  // namespace vz
