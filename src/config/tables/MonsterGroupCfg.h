#pragma once
// MonsterGroupCfg: the records of MonsterGroup.txt (columns below, Id first).

#include <cstdint>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class MonsterGroupCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "MonsterGroupCfg";
  static constexpr const char* kFileName = "MonsterGroup.txt";

  explicit MonsterGroupCfg(CfgLine& line);

  const int32_t GroupId;                 ///< column 1
  const int32_t MonsterRefreshType;      ///< column 2, MonsterRefreshType value
  const int32_t MonsterRefreshValue1;    ///< column 3
  const int32_t delaytime;               ///< column 4
  const int32_t RefreshQuantity;         ///< column 5
  const std::vector<int32_t> MonsterId;  ///< column 6
  const int32_t RefreshType;             ///< column 7, RefreshType value
  const int32_t RefreshValue1;           ///< column 8

  /// Requests MonsterGroup.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
