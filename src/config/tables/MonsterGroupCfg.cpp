/*
 * Builds records that describe how a monster group is refreshed and queues the loading of their
 * table.
 */
#include "config/tables/MonsterGroupCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// The two type columns count differently: 0 in RefreshType matches Randomposition, while
// MonsterRefreshType values start at 1, so 0 there matches no enumerator. Both fields hide the
// enums of the same name inside the class.
MonsterGroupCfg::MonsterGroupCfg(CfgLine& line)
    : BaseCfg(line),
      GroupId(line.Int(1, "GroupId")),
      MonsterRefreshType(line.Int(2, "MonsterRefreshType")),
      MonsterRefreshValue1(line.Int(3, "MonsterRefreshValue1")),
      delaytime(line.Int(4, "delaytime")),
      RefreshQuantity(line.Int(5, "RefreshQuantity")),
      MonsterId(line.IntList(6, "MonsterId")),
      RefreshType(line.Int(7, "RefreshType")),
      RefreshValue1(line.Int(8, "RefreshValue1")) {}

void MonsterGroupCfg::LoadTask() { CfgManager::LoadTable<MonsterGroupCfg>(); }

void MonsterGroupCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&MonsterGroupCfg::LoadTask)); }

}  // namespace vz
