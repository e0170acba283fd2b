#pragma once
// AttCfg: the records of Att.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class AttCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "AttCfg";
  static constexpr const char* kFileName = "Att.txt";

  explicit AttCfg(CfgLine& line);

  const int32_t attId;                    ///< column 1
  const int32_t subId;                    ///< column 2
  const std::vector<int32_t> attType;     ///< column 3, RoleAttType values
  const std::vector<int32_t> attNumber1;  ///< column 4
  const std::vector<int32_t> attNumber2;  ///< column 5

  /// attId-subId
  std::string GetUniqueKey() const override;
  /// Requests Att.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
