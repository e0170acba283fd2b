/*
 * Builds sign records that lead from a type and a sub id to a dropId, and queues their loading.
 */
#include "config/tables/SignCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

SignCfg::SignCfg(CfgLine& line)
    : BaseCfg(line), signType(line.Int(1, "signType")), subId(line.Int(2, "subId")), dropId(line.Int(3, "dropId")) {}

// Type 2, which is SignType::Cycle, with subId 7 gives 2-7.
std::string SignCfg::GetUniqueKey() const { return std::to_string(signType) + "-" + std::to_string(subId); }

void SignCfg::LoadTask() { CfgManager::LoadTable<SignCfg>(); }

void SignCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&SignCfg::LoadTask)); }

}  // namespace vz
