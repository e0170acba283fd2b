#pragma once
// CfgLine: one record line of a table, split into "^" columns, with typed readers.
// A reader that meets a missing column or a value that does not parse remembers the
// first such problem and returns a zero value; the loader rejects the record then.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

class CfgLine {
 public:
  /// Splits at every "^"; empty columns count (a trailing "^" gives a trailing empty one).
  explicit CfgLine(std::string_view text);

  size_t ColumnCount() const { return columns_.size(); }
  const std::string& Column(size_t index) const { return columns_[index]; }

  // Readers by column position; `field` names the column in error texts.
  int32_t Int(size_t column, const char* field);
  float Float(size_t column, const char* field);
  std::string String(size_t column, const char* field);
  /// "|"-separated, empty elements included, so never empty.
  std::vector<int32_t> IntList(size_t column, const char* field);
  std::vector<std::string> StringList(size_t column, const char* field);

  bool Ok() const { return error_.empty(); }
  /// What was wrong with the first column that failed; empty when all went well.
  const std::string& Error() const { return error_; }

  /// Decimal integer with optional sign and surrounding white space, in 32-bit range.
  static bool ParseInt(std::string_view text, int32_t& out, std::string* why = nullptr);
  /// Decimal number with optional sign, fraction, exponent and "," digit groups, as a
  /// 32-bit float.
  static bool ParseFloat(std::string_view text, float& out, std::string* why = nullptr);

 private:
  const std::string* Get(size_t column, const char* field);
  void Fail(size_t column, const char* field, const std::string& what);

  std::vector<std::string> columns_;
  std::string error_;
};

}  // namespace vz
