/*
 * Builds weapon records from texts, integers and one list, and queues the loading of their table.
 */
#include "config/tables/WeaponCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// The fields are const, so a loaded record cannot be changed or assigned to; changing values have
// to be kept elsewhere.
WeaponCfg::WeaponCfg(CfgLine& line)
    : BaseCfg(line),
      Icon(line.String(1, "Icon")),
      Model(line.String(2, "Model")),
      Property(line.Int(3, "Property")),
      ConsumeId(line.Int(4, "ConsumeId")),
      FieldLevel(line.Int(5, "FieldLevel")),
      ShowAction(line.String(6, "ShowAction")),
      ComboShowId(line.IntList(7, "ComboShowId")) {}

void WeaponCfg::LoadTask() { CfgManager::LoadTable<WeaponCfg>(); }

void WeaponCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&WeaponCfg::LoadTask)); }

}  // namespace vz
