#pragma once
// ComboShowCfg: the records of ComboShow.txt (columns below, Id first).

#include <cstdint>
#include <string>

#include "config/BaseCfg.h"

namespace vz {

class ComboShowCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "ComboShowCfg";
  static constexpr const char* kFileName = "ComboShow.txt";

  explicit ComboShowCfg(CfgLine& line);

  const int32_t ComboId;   ///< column 1
  const std::string Icon;  ///< column 2
  const int32_t Desc;      ///< column 3
  const int32_t LimitIID;  ///< column 4

  /// Requests ComboShow.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
