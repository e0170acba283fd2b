/*
 * Builds equipment records, which are integers apart from the icon text, and queues the loading of
 * their table.
 */
#include "config/tables/EquipmentCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// The columns name and desc hold numbers, not text. The type stays a plain integer that must be
// cast for comparison with the enum; 4, for example, matches EquipmentType::Epic.
EquipmentCfg::EquipmentCfg(CfgLine& line)
    : BaseCfg(line),
      name(line.Int(1, "name")),
      desc(line.Int(2, "desc")),
      equipmentType(line.Int(3, "equipmentType")),
      equipmentLevel(line.Int(4, "equipmentLevel")),
      normalProperty(line.Int(5, "normalProperty")),
      randomProperty(line.Int(6, "randomProperty")),
      equipmentRank(line.Int(7, "equipmentRank")),
      equipmentIcon(line.String(8, "equipmentIcon")),
      dropId(line.Int(9, "dropId")) {}

void EquipmentCfg::LoadTask() { CfgManager::LoadTable<EquipmentCfg>(); }

void EquipmentCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&EquipmentCfg::LoadTask)); }

}  // namespace vz
