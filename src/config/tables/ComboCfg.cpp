/*
 * Builds combo records, which carry a two-part text key besides their Id, and queues the loading
 * of their table.
 */
#include "config/tables/ComboCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

ComboCfg::ComboCfg(CfgLine& line)
    : BaseCfg(line),
      ComboId(line.Int(1, "ComboId")),
      SubId(line.Int(2, "SubId")),
      ComboSkillId(line.Int(3, "ComboSkillId")),
      ComboStar(line.Int(4, "ComboStar")),
      skillValue2(line.Int(5, "skillValue2")) {}

// The dash keeps number pairs apart: 1 with 12 gives 1-12 and 11 with 2 gives 11-2, while bare
// digits would give 112 for both.
std::string ComboCfg::GetUniqueKey() const { return std::to_string(ComboId) + "-" + std::to_string(SubId); }

void ComboCfg::LoadTask() { CfgManager::LoadTable<ComboCfg>(); }

void ComboCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&ComboCfg::LoadTask)); }

}  // namespace vz
