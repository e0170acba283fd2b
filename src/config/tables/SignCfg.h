#pragma once
// SignCfg: the records of Sign.txt (columns below, Id first).

#include <cstdint>
#include <string>

#include "config/BaseCfg.h"

namespace vz {

class SignCfg : public BaseCfg {
 public:
  static constexpr const char* kTableName = "SignCfg";
  static constexpr const char* kFileName = "Sign.txt";

  explicit SignCfg(CfgLine& line);

  const int32_t signType;  ///< column 1, SignType value
  const int32_t subId;     ///< column 2
  const int32_t dropId;    ///< column 3

  /// signType-subId
  std::string GetUniqueKey() const override;
  /// Requests Sign.txt and files its records.
  static void LoadTask();
  /// Adds LoadTask to the tasks that Init starts.
  static void InitializeOnLoadMethod();
};

}  // namespace vz
