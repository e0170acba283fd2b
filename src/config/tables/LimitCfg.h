#pragma once
// LimitCfg: the records of Limit.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class LimitCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "LimitCfg";
  static constexpr const char* kFileName = "Limit.txt";

  explicit LimitCfg(CfgLine& line);

  const std::vector<int32_t> limitType;      ///< column 1
  const std::vector<int32_t> limitValue1;    ///< column 2
  const std::vector<int32_t> limitValue2;    ///< column 3
  const std::vector<int32_t> limitDesc;      ///< column 4
  const std::vector<std::string> limitIcon;  ///< column 5

  /// Requests Limit.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
