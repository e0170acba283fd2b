#pragma once
// DropCfg: the records of Drop.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class DropCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "DropCfg";
  static constexpr const char* kFileName = "Drop.txt";

  explicit DropCfg(CfgLine& line);

  const int32_t dropId;                 ///< column 1
  const int32_t subId;                  ///< column 2
  const std::vector<int32_t> dropType;  ///< column 3
  const std::vector<int32_t> value1;    ///< column 4
  const std::vector<int32_t> value2;    ///< column 5
  const int32_t weight;                 ///< column 6

  /// dropId-subId
  std::string GetUniqueKey() const override;
  /// Requests Drop.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
