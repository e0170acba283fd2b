#pragma once
// SkillCfg: the records of Skill.txt (columns below, Id first).

#include <cstdint>
#include <string>

#include "config/BaseCfg.h"

namespace vz {

class SkillCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "SkillCfg";
  static constexpr const char* kFileName = "Skill.txt";

  explicit SkillCfg(CfgLine& line);

  const int32_t SkillType;      ///< column 1, SkillType value
  const std::string Animation;  ///< column 2
  const int32_t ConsumePower;   ///< column 3
  const int32_t GetPower;       ///< column 4
  const int32_t HitPower;       ///< column 5
  const int32_t Weapon;         ///< column 6
  const int32_t WeaponLevel;    ///< column 7
  const int32_t SkillDesc;      ///< column 8

  /// Requests Skill.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
