#pragma once
// DisorderlyCfg: the records of Disorderly.txt (columns below, Id first).

#include <cstdint>
#include <vector>

#include "config/BaseCfg.h"

namespace vz {

class DisorderlyCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "DisorderlyCfg";
  static constexpr const char* kFileName = "Disorderly.txt";

  explicit DisorderlyCfg(CfgLine& line);

  const std::vector<int32_t> mixedValue;  ///< column 1, record 1: the vitality cap first

  /// Requests Disorderly.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
