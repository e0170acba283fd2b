#pragma once
// BaseCfg: base of every table record. A record is built from one line and never changes.

#include <cstdint>
#include <string>

namespace vz {

class CfgLine;

class BaseCfg {
 public:
  /// Reads `Id` from column 0.
  explicit BaseCfg(CfgLine& line);
  virtual ~BaseCfg() = default;

  const int32_t Id;

  /// The record's composite key; "" for tables without one.
  virtual std::string GetUniqueKey() const { return {}; }
};

}  // namespace vz
