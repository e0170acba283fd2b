/*
 * Builds field records from four integers and an icon text and queues the loading of their table.
 */
#include "config/tables/FieldCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// Column numbers start at 1 here because the Id takes the first place in the line.
FieldCfg::FieldCfg(CfgLine& line)
    : BaseCfg(line),
      fieldType(line.Int(1, "fieldType")),
      fieldLevel(line.Int(2, "fieldLevel")),
      consumeId(line.Int(3, "consumeId")),
      attId(line.Int(4, "attId")),
      fieldIcon(line.String(5, "fieldIcon")) {}

void FieldCfg::LoadTask() { CfgManager::LoadTable<FieldCfg>(); }

void FieldCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&FieldCfg::LoadTask)); }

}  // namespace vz
