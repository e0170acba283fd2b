/*
 * Builds text records that keep both languages side by side and queues their loading.
 */
#include "config/tables/LanguageCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// Both texts are read at once, so choosing the other one needs no second load.
LanguageCfg::LanguageCfg(CfgLine& line)
    : BaseCfg(line), type(line.Int(1, "type")), chs(line.String(2, "chs")), en(line.String(3, "en")) {}

void LanguageCfg::LoadTask() { CfgManager::LoadTable<LanguageCfg>(); }

void LanguageCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&LanguageCfg::LoadTask)); }

}  // namespace vz
