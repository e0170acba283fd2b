/*
 * Builds a record from columns 0 to 6 and hooks its table into CfgManager's loading.
 */
#include "config/tables/AttRandomCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// Members initialise in the order the header declares them, so the leftmost bad column is the one
// reported.
AttRandomCfg::AttRandomCfg(CfgLine& line)
    : BaseCfg(line),
      RandomId(line.Int(1, "RandomId")),
      subId(line.Int(2, "subId")),
      attType(line.IntList(3, "attType")),
      attNumber1(line.IntList(4, "attNumber1")),
      attNumber2(line.IntList(5, "attNumber2")),
      weight(line.Int(6, "weight")) {}

std::string AttRandomCfg::GetUniqueKey() const { return std::to_string(RandomId) + "-" + std::to_string(subId); }

void AttRandomCfg::LoadTask() { CfgManager::LoadTable<AttRandomCfg>(); }

// Must name the function that LoadTable later passes to FinishLoadTask.
void AttRandomCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&AttRandomCfg::LoadTask)); }

}  // namespace vz
