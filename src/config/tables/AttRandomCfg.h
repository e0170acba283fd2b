#pragma once
// AttRandomCfg: the records of AttRandom.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class AttRandomCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "AttRandomCfg";
  static constexpr const char* kFileName = "AttRandom.txt";

  explicit AttRandomCfg(CfgLine& line);

  const int32_t RandomId;                 ///< column 1
  const int32_t subId;                    ///< column 2
  const std::vector<int32_t> attType;     ///< column 3, RoleAttType values
  const std::vector<int32_t> attNumber1;  ///< column 4
  const std::vector<int32_t> attNumber2;  ///< column 5
  const int32_t weight;                   ///< column 6

  /// RandomId-subId
  std::string GetUniqueKey() const override;
  /// Requests AttRandom.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
