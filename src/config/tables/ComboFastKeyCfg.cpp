/*
 * Builds records of two text fields, name and key, and queues the loading of their table.
 */
#include "config/tables/ComboFastKeyCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

ComboFastKeyCfg::ComboFastKeyCfg(CfgLine& line)
    : BaseCfg(line), name(line.String(1, "name")), key(line.String(2, "key")) {}

void ComboFastKeyCfg::LoadTask() { CfgManager::LoadTable<ComboFastKeyCfg>(); }

// LoadTask is static, so its address can be stored before a record exists.
void ComboFastKeyCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&ComboFastKeyCfg::LoadTask)); }

}  // namespace vz
