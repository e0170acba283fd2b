/*
 * Builds drop records from lists and single numbers and gives them a key of two columns.
 */
#include "config/tables/DropCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// The weight is one number for the whole record, not one for each entry of the lists.
DropCfg::DropCfg(CfgLine& line)
    : BaseCfg(line),
      dropId(line.Int(1, "dropId")),
      subId(line.Int(2, "subId")),
      dropType(line.IntList(3, "dropType")),
      value1(line.IntList(4, "value1")),
      value2(line.IntList(5, "value2")),
      weight(line.Int(6, "weight")) {}

// Two lines with dropId 5 and subId 1 both give 5-1, even if their Ids differ.
std::string DropCfg::GetUniqueKey() const { return std::to_string(dropId) + "-" + std::to_string(subId); }

void DropCfg::LoadTask() { CfgManager::LoadTable<DropCfg>(); }

void DropCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&DropCfg::LoadTask)); }

}  // namespace vz
