/*
 * Builds records that join three single integers with three integer lists and have a key made from
 * the first two integers.
 */
#include "config/tables/ConsumeCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// The lists are read one by one and their lengths are not compared here, so code that pairs
// entries by index depends on the table's data.
ConsumeCfg::ConsumeCfg(CfgLine& line)
    : BaseCfg(line),
      consumeId(line.Int(1, "consumeId")),
      subId(line.Int(2, "subId")),
      modeType(line.Int(3, "modeType")),
      consumeType(line.IntList(4, "consumeType")),
      itemId(line.IntList(5, "itemId")),
      consumeNumber(line.IntList(6, "consumeNumber")) {}

// The record's Id plays no part: consumeId 3 with subId 2 gives 3-2.
std::string ConsumeCfg::GetUniqueKey() const { return std::to_string(consumeId) + "-" + std::to_string(subId); }

void ConsumeCfg::LoadTask() { CfgManager::LoadTable<ConsumeCfg>(); }

void ConsumeCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&ConsumeCfg::LoadTask)); }

}  // namespace vz
