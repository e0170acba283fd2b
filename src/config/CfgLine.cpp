/*
 * Cuts one "^"-separated table line into cells and turns the cells into numbers, texts and "|"
 * lists. Each typed reader asks Get for its cell and parses it, and what goes wrong ends up in
 * error_. Once that is set, Get hands out no more cells, so the remaining reads of the line yield
 * zero values until the caller checks Ok(). ParseInt and ParseFloat keep no state and write their
 * result only on success.
 */
#include "config/CfgLine.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace vz {
namespace {

// Gives at least one part: "a||b" becomes "a", "" and "b", and an empty text becomes one empty
// part.
std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Power of ten of the leading non-zero digit of a cleaned number ("123.4e5" gives 7).
long DecimalOrder(const std::string& n) {
  size_t e = n.find_first_of("eE");
  std::string mant = n.substr(0, e);
  long exp = 0;
  if (e != std::string::npos) {
    std::string_view ev(n.c_str() + e + 1);
    bool neg = !ev.empty() && ev.front() == '-';
    if (!ev.empty() && (ev.front() == '-' || ev.front() == '+')) ev.remove_prefix(1);
    // The cap keeps a long run of exponent digits from overflowing exp.
    for (char c : ev) exp = std::min(exp * 10 + (c - '0'), 100000L);
    if (neg) exp = -exp;
  }
  size_t dot = mant.find('.');
  std::string ip = mant.substr(0, dot), fp = dot == std::string::npos ? "" : mant.substr(dot + 1);
  size_t nz = ip.find_first_not_of('0');
  if (nz != std::string::npos) return exp + static_cast<long>(ip.size() - nz) - 1;
  size_t fz = fp.find_first_not_of('0');
  if (fz == std::string::npos) return -100000;  // zero
  // For "0.005e1" fz is 2, so the result is 1 - 2 - 1 = -2, as in 5e-2.
  return exp - static_cast<long>(fz) - 1;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

CfgLine::CfgLine(std::string_view text) : columns_(Split(text, '^')) {}

bool CfgLine::ParseInt(std::string_view text, int32_t& out, std::string* why) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) {
    if (why) *why = "is not an integer";
    return false;
  }
  for (char c : s)
    if (!IsDigit(c)) {
      if (why) *why = "is not an integer";
      return false;
    }
  int64_t value = 0;
  for (char c : s) {
    value = value * 10 + (c - '0');
    // The bound is one above INT32_MAX so that the digits of -2147483648 pass whole; the range
    // check after the negation then rejects 2147483648 without a minus.
    if (value > int64_t{INT32_MAX} + 1) break;  // already too large, and no overflow of value
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) {
    if (why) *why = "does not fit a 32-bit integer";
    return false;
  }
  out = static_cast<int32_t>(value);
  return true;
}

bool CfgLine::ParseFloat(std::string_view text, float& out, std::string* why) {
  // Grammar: [sign] digits-with-groups [. digits] [e|E [sign] digits], at least one
  // mantissa digit; "," may only stand between integer-part digits.
  std::string_view s = Trim(text);
  std::string clean;
  size_t i = 0;
  bool negative = false;
  // The sign stays out of `clean`, because from_chars accepts no leading "+"; it is put back at
  // the very end.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  size_t mantissaDigits = 0;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      clean += s[i];
      ++mantissaDigits;
    } else if (s[i] == ',' && mantissaDigits > 0) {
      // Group commas are dropped without looking at the group size: "1,234.5" becomes "1234.5".
      continue;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    clean += s[i++];
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      clean += s[i];
      ++mantissaDigits;
    }
  }
  bool ok = mantissaDigits > 0;
  if (ok && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean += s[i++];
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) clean += s[i++];
    size_t expDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++expDigits) clean += s[i];
    ok = expDigits > 0;
  }
  // Any character left over spoils the whole cell, as the second point in "1.2.3" does.
  if (!ok || i != s.size()) {
    if (why) *why = "is not a number";
    return false;
  }
  // Past FLT_MAX by less than half a step still rounds to FLT_MAX: "3.4028235e38", the
  // largest float's own shortest text, is such a value.
  constexpr double kFloatLimit = static_cast<double>(FLT_MAX) + 0x1p103;
  double value = 0;
  auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // from_chars reports the same error for too large and too small, so the decimal order tells them
  // apart: "1e400" has order 400 and fails, "1e-400" has order -400 and becomes 0.
  if (r.ec == std::errc::result_out_of_range || (r.ec == std::errc() && std::fabs(value) >= kFloatLimit)) {
    // Only a huge magnitude is out of range; a tiny one underflows to zero like any reader.
    if (DecimalOrder(clean) >= 0) {
      if (why) *why = "does not fit a 32-bit float";
      return false;
    }
    value = 0;
  } else if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
    if (why) *why = "is not a number";
    return false;
  }
  // Values between FLT_MAX and kFloatLimit are pulled down to FLT_MAX before the cast narrows
  // them.
  value = std::min(std::fabs(value), static_cast<double>(FLT_MAX));
  out = static_cast<float>(negative ? -value : value);
  return true;
}

const std::string* CfgLine::Get(size_t column, const char* field) {
  if (!Ok()) return nullptr;
  if (column >= columns_.size()) {
    error_ = "too few columns: the line has " + std::to_string(columns_.size()) + ", column " + std::to_string(column) +
             " (" + field + ") is missing";
    return nullptr;
  }
  return &columns_[column];
}

// Overwrites error_ without a check. The first problem survives because the readers call this only
// with a cell from Get, which gives one only while no error is recorded.
void CfgLine::Fail(size_t column, const char* field, const std::string& what) {
  error_ = "column " + std::to_string(column) + " (" + field + "): " + what;
}

int32_t CfgLine::Int(size_t column, const char* field) {
  const std::string* cell = Get(column, field);
  if (!cell) return 0;
  // Stays 0 when parsing fails, since ParseInt then leaves it untouched.
  int32_t v = 0;
  std::string why;
  if (!ParseInt(*cell, v, &why)) Fail(column, field, Quoted(*cell) + " " + why);
  return v;
}

float CfgLine::Float(size_t column, const char* field) {
  const std::string* cell = Get(column, field);
  if (!cell) return 0;
  float v = 0;
  std::string why;
  if (!ParseFloat(*cell, v, &why)) Fail(column, field, Quoted(*cell) + " " + why);
  return v;
}

std::string CfgLine::String(size_t column, const char* field) {
  const std::string* cell = Get(column, field);
  return cell ? *cell : std::string();
}

std::vector<int32_t> CfgLine::IntList(size_t column, const char* field) {
  const std::string* cell = Get(column, field);
  if (!cell) return {};
  std::vector<int32_t> values;
  // An empty cell splits into one empty element, which is no integer, so it counts as an error and
  // not as an empty list.
  std::vector<std::string> parts = Split(*cell, '|');
  for (size_t i = 0; i < parts.size(); ++i) {
    int32_t v = 0;
    std::string why;
    if (!ParseInt(parts[i], v, &why)) {
      // Elements count from 1 in the message, columns from 0: in "10|x|30" the bad one is element
      // 2.
      Fail(column, field,
           "element " + std::to_string(i + 1) + " of " + Quoted(*cell) + ", " + Quoted(parts[i]) + ", " + why);
      // Drops the values already read, so a list is either complete or empty.
      return {};
    }
    values.push_back(v);
  }
  return values;
}

// Takes the elements as they stand: an empty cell gives one empty string, and an empty list comes
// back only when Get has no cell to give.
std::vector<std::string> CfgLine::StringList(size_t column, const char* field) {
  const std::string* cell = Get(column, field);
  return cell ? Split(*cell, '|') : std::vector<std::string>{};
}

}  // namespace vz
