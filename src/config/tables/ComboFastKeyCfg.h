#pragma once
// ComboFastKeyCfg: the records of ComboFastKey.txt (columns below, Id first).

#include <cstdint>
#include <string>

#include "config/BaseCfg.h"

namespace vz {

class ComboFastKeyCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "ComboFastKeyCfg";
  static constexpr const char* kFileName = "ComboFastKey.txt";

  explicit ComboFastKeyCfg(CfgLine& line);

  const std::string name;  ///< column 1
  const std::string key;   ///< column 2

  /// Requests ComboFastKey.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
