#pragma once
// SkillLvCfg: the records of SkillLv.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class SkillLvCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "SkillLvCfg";
  static constexpr const char* kFileName = "SkillLv.txt";

  explicit SkillLvCfg(CfgLine& line);

  const int32_t skillId;                 ///< column 1
  const int32_t skillLv;                 ///< column 2
  const std::vector<int32_t> SkillDps;   ///< column 3
  const std::vector<int32_t> BuffType;   ///< column 4, BuffType values
  const std::vector<int32_t> BuffValue;  ///< column 5

  /// skillId-skillLv
  std::string GetUniqueKey() const override;
  /// Requests SkillLv.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
