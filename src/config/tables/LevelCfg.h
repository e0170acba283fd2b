#pragma once
// LevelCfg: the records of Level.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class LevelCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "LevelCfg";
  static constexpr const char* kFileName = "Level.txt";

  explicit LevelCfg(CfgLine& line);

  const std::string LevelPrefab;            ///< column 1
  const std::vector<int32_t> MonsterGroup;  ///< column 2
  const int32_t MonsterLv;                  ///< column 3
  const int32_t LevelFirstReward;           ///< column 4
  const int32_t LevelReward;                ///< column 5

  /// Requests Level.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
