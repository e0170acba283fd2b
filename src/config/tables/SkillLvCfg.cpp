/*
 * Builds one record for a skill at a given level, keyed by those two numbers, and queues the
 * table's loading.
 */
#include "config/tables/SkillLvCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

SkillLvCfg::SkillLvCfg(CfgLine& line)
    : BaseCfg(line),
      skillId(line.Int(1, "skillId")),
      skillLv(line.Int(2, "skillLv")),
      SkillDps(line.IntList(3, "SkillDps")),
      BuffType(line.IntList(4, "BuffType")),
      BuffValue(line.IntList(5, "BuffValue")) {}

// A caller that knows skill 12 and level 3 can form the key 12-3 without knowing the record's Id.
std::string SkillLvCfg::GetUniqueKey() const { return std::to_string(skillId) + "-" + std::to_string(skillLv); }

void SkillLvCfg::LoadTask() { CfgManager::LoadTable<SkillLvCfg>(); }

void SkillLvCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&SkillLvCfg::LoadTask)); }

}  // namespace vz
