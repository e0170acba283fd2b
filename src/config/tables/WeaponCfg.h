#pragma once
// WeaponCfg: the records of Weapon.txt (columns below, Id first).

#include <cstdint>
#include <string>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class WeaponCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "WeaponCfg";
  static constexpr const char* kFileName = "Weapon.txt";

  explicit WeaponCfg(CfgLine& line);

  const std::string Icon;                  ///< column 1
  const std::string Model;                 ///< column 2
  const int32_t Property;                  ///< column 3
  const int32_t ConsumeId;                 ///< column 4
  const int32_t FieldLevel;                ///< column 5
  const std::string ShowAction;            ///< column 6
  const std::vector<int32_t> ComboShowId;  ///< column 7

  /// Requests Weapon.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
