#pragma once
// MonsterCfg: the records of Monster.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class MonsterCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "MonsterCfg";
  static constexpr const char* kFileName = "Monster.txt";

  explicit MonsterCfg(CfgLine& line);

  const int32_t MonsterType;             ///< column 1, MonsterType value
  const std::string Monster;             ///< column 2
  const int32_t attId;                   ///< column 3
  const std::vector<int32_t> SkillList;  ///< column 4
  const int32_t CacheNum;                ///< column 5

  /// Requests Monster.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
