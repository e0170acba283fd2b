/*
 * Builds skill records from an animation text and seven integers and queues the loading of their
 * table.
 */
#include "config/tables/SkillCfg.h"

#include "config/CfgLine.h"
#include "config/CfgManager.h"

namespace vz {

// The field SkillType hides the enum of that name inside the class, so the enum needs
// vz::SkillType there. A stored 2 matches ComboSkill.
SkillCfg::SkillCfg(CfgLine& line)
    : BaseCfg(line),
      SkillType(line.Int(1, "SkillType")),
      Animation(line.String(2, "Animation")),
      ConsumePower(line.Int(3, "ConsumePower")),
      GetPower(line.Int(4, "GetPower")),
      HitPower(line.Int(5, "HitPower")),
      Weapon(line.Int(6, "Weapon")),
      WeaponLevel(line.Int(7, "WeaponLevel")),
      SkillDesc(line.Int(8, "SkillDesc")) {}

void SkillCfg::LoadTask() { CfgManager::LoadTable<SkillCfg>(); }

void SkillCfg::InitializeOnLoadMethod() { CfgManager::AddLoadTask(Action(&SkillCfg::LoadTask)); }

}  // namespace vz
