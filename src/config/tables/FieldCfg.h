#pragma once
// FieldCfg: the records of Field.txt (columns below, Id first).

#include <cstdint>
#include <string>

#include "config/BaseCfg.h"

namespace vz {

class FieldCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "FieldCfg";
  static constexpr const char* kFileName = "Field.txt";

  explicit FieldCfg(CfgLine& line);

  const int32_t fieldType;      ///< column 1
  const int32_t fieldLevel;     ///< column 2
  const int32_t consumeId;      ///< column 3
  const int32_t attId;          ///< column 4
  const std::string fieldIcon;  ///< column 5

  /// Requests Field.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
