/*
 * Builds limit records made up entirely of lists and queues the loading of their table.
 */
#include "config/tables/LimitCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// Each column is split on its own, and no check here makes the five lists equally long.
LimitCfg::LimitCfg(CfgLine& line)
    : BaseCfg(line),
      limitType(line.IntList(1, "limitType")),
      limitValue1(line.IntList(2, "limitValue1")),
      limitValue2(line.IntList(3, "limitValue2")),
      limitDesc(line.IntList(4, "limitDesc")),
      limitIcon(line.StringList(5, "limitIcon")) {}

void LimitCfg::LoadTask() { CfgManager::LoadTable<LimitCfg>(); }

void LimitCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&LimitCfg::LoadTask)); }

}  // namespace vz
