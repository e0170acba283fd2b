#pragma once
// ConsumeCfg: the records of Consume.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class ConsumeCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "ConsumeCfg";
  static constexpr const char* kFileName = "Consume.txt";

  explicit ConsumeCfg(CfgLine& line);

  const int32_t consumeId;                   ///< column 1
  const int32_t subId;                       ///< column 2
  const int32_t modeType;                    ///< column 3
  const std::vector<int32_t> consumeType;    ///< column 4
  const std::vector<int32_t> itemId;         ///< column 5
  const std::vector<int32_t> consumeNumber;  ///< column 6

  /// consumeId-subId
  std::string GetUniqueKey() const override;
  /// Requests Consume.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
