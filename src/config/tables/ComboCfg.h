#pragma once
// ComboCfg: the records of Combo.txt (columns below, Id first).

#include <cstdint>
#include <string>

#include "config/BaseCfg.h"

namespace vz {

class ComboCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "ComboCfg";
  static constexpr const char* kFileName = "Combo.txt";

  explicit ComboCfg(CfgLine& line);

  const int32_t ComboId;       ///< column 1
  const int32_t SubId;         ///< column 2
  const int32_t ComboSkillId;  ///< column 3
  const int32_t ComboStar;     ///< column 4
  const int32_t skillValue2;   ///< column 5

  /// ComboId-SubId
  std::string GetUniqueKey() const override;
  /// Requests Combo.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
