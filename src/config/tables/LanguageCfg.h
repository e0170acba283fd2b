#pragma once
// LanguageCfg: the records of Language.txt (columns below, Id first).

#include <cstdint>
#include <string>

#include "config/BaseCfg.h"

namespace vz {

class LanguageCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "LanguageCfg";
  static constexpr const char* kFileName = "Language.txt";

  explicit LanguageCfg(CfgLine& line);

  const int32_t type;     ///< column 1
  const std::string chs;  ///< column 2, Chinese text
  const std::string en;   ///< column 3, English text, loaded and not shown

  /// Requests Language.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
