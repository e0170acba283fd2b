/*
 * Builds a record from columns 0 to 5 and hooks its table into CfgManager's loading.
 */
#include "config/tables/AttCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

AttCfg::AttCfg(CfgLine& line)
    : BaseCfg(line),
      attId(line.Int(1, "attId")),
      subId(line.Int(2, "subId")),
      attType(line.IntList(3, "attType")),
      attNumber1(line.IntList(4, "attNumber1")),
      attNumber2(line.IntList(5, "attNumber2")) {}

// attId 3 and subId 2 give "3-2", the form GetCfgByUniqueKey builds from the same two numbers.
std::string AttCfg::GetUniqueKey() const { return std::to_string(attId) + "-" + std::to_string(subId); }

void AttCfg::LoadTask() { CfgManager::LoadTable<AttCfg>(); }

void AttCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&AttCfg::LoadTask)); }

}  // namespace vz
