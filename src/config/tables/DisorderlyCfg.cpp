/*
 * Builds records that hold a single integer list each and queues their loading.
 */
#include "config/tables/DisorderlyCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// The record's Id decides how the list is to be read; DisorderlyType names the Ids 1 to 3.
DisorderlyCfg::DisorderlyCfg(CfgLine& line) : BaseCfg(line), mixedValue(line.IntList(1, "mixedValue")) {}

void DisorderlyCfg::LoadTask() { CfgManager::LoadTable<DisorderlyCfg>(); }

void DisorderlyCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&DisorderlyCfg::LoadTask)); }

}  // namespace vz
