#pragma once
// EquipmentCfg: the records of Equipment.txt (columns below, Id first).

#include <cstdint>
#include <string>

#include "config/BaseCfg.h"

namespace vz {

class EquipmentCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "EquipmentCfg";
  static constexpr const char* kFileName = "Equipment.txt";

  explicit EquipmentCfg(CfgLine& line);

  const int32_t name;               ///< column 1
  const int32_t desc;               ///< column 2
  const int32_t equipmentType;      ///< column 3, EquipmentType value
  const int32_t equipmentLevel;     ///< column 4
  const int32_t normalProperty;     ///< column 5
  const int32_t randomProperty;     ///< column 6
  const int32_t equipmentRank;      ///< column 7
  const std::string equipmentIcon;  ///< column 8
  const int32_t dropId;             ///< column 9

  /// Requests Equipment.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
