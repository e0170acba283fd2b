// The table text rules for single lines: columns, lists, numbers, and what makes a line
// malformed.

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <optional>

#include "config/CfgLine.h"
#include "config/tables/AttCfg.h"
#include "config/tables/ItemCfg.h"
#include "config/tables/LanguageCfg.h"
#include "config/tables/LimitCfg.h"

namespace vz {
namespace {

// ParseInt allows white space around the number, one sign and leading zeros. Everything else must
// be digits, and the value must fit 32 bits: 2147483647 passes and 2147483648 is malformed, not
// wrapped or clamped.
TEST(CfgLineNumbers, Integers) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;  // nullopt: malformed
  } cases[] = {
      {"12", 12},
      {" 12 ", 12},
      {"\t\v\f\r\n7\r", 7},
      {"-3", -3},
      {"+7", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"3.5", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"1,000", std::nullopt},
      {"0x10", std::nullopt},
      {"1e2", std::nullopt},
      {"\xd9\xa1", std::nullopt},  // an Arabic-Indic digit
  };
  for (const Case& c : cases) {
    // No case expects -99, so a parser that reports success without writing the value fails the
    // comparison.
    int32_t v = -99;
    bool ok = CfgLine::ParseInt(c.text, v);
    EXPECT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
    if (ok && c.value) {
      EXPECT_EQ(v, *c.value) << '"' << c.text << '"';
    }
  }
}

// Floats also take an exponent and commas after a leading digit, so "1,000.5" gives 1000.5, while
// ",5" and a comma after the point are refused. The range is treated unevenly: a value too small
// becomes 0, a value too large is malformed.
TEST(CfgLineNumbers, Floats) {
  struct Case {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"1.5", 1.5f},
      {"1e2", 100.0f},
      {"-2.5E-1", -0.25f},
      {"+3", 3.0f},
      {" 4.25\t", 4.25f},
      {"1,000.5", 1000.5f},
      {"1,234,567", 1234567.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"0", 0.0f},
      {"1e-60", 0.0f},  // underflows to zero
      {"3.4e38", 3.4e38f},
      {"3.4028235e38", FLT_MAX},  // the largest float's own text
      {"-3.4028235e38", -FLT_MAX},
      {"3.40282356e38", FLT_MAX},      // under half a step past it still rounds down
      {"3.4028236e38", std::nullopt},  // rounds to infinity
      {"1e39", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {",5", std::nullopt},
      {"1.5.2", std::nullopt},
      {"1.5,0", std::nullopt},
      {"abc", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1 .5", std::nullopt},
  };
  for (const Case& c : cases) {
    float v = -99;
    bool ok = CfgLine::ParseFloat(c.text, v);
    EXPECT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
    if (ok && c.value) {
      // EXPECT_FLOAT_EQ accepts a difference of up to four units in the last place.
      EXPECT_FLOAT_EQ(v, *c.value) << '"' << c.text << '"';
    }
  }
}

TEST(CfgLineColumns, EmptyColumnsCount) {
  struct Case {
    const char* text;
    size_t columns;
  } cases[] = {{"a", 1}, {"", 1}, {"a^b", 2}, {"a^^b", 3}, {"a^", 2}, {"^", 2}, {"a|b^c", 2}};
  // The count is the number of carets plus one, so "a^" has two columns and an empty line still
  // has one. A pipe separates list elements, not columns.
  for (const Case& c : cases) EXPECT_EQ(CfgLine(c.text).ColumnCount(), c.columns) << c.text;
  // Splits into "x", "", "y" and "". Columns are numbered from 0, so 1 and 3 are the empty ones.
  CfgLine line("x^^y^");
  EXPECT_EQ(line.Column(1), "");
  EXPECT_EQ(line.Column(3), "");
}

// Record lines against the record they give, or the error that rejects them.
template <class T>
struct RecordCase {
  const char* line;
  std::function<void(const T&)> check;  // empty: the line is malformed
  // Compared with the whole error text, so column number, name and quoted value must all match.
  // Unused when check is set.
  const char* error = "";
};

template <class T>
void RunCases(const std::vector<RecordCase<T>>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CfgLine line(c.line);
    // The record's constructor reads its columns from the line and leaves the first problem there
    // instead of throwing, so Ok and Error mean something only after this step.
    T record(line);
    // An empty std::function, given as nullptr in the tables below, converts to false and selects
    // the malformed branch.
    if (c.check) {
      EXPECT_TRUE(line.Ok()) << line.Error();
      c.check(record);
    } else {
      EXPECT_FALSE(line.Ok());
      EXPECT_EQ(line.Error(), c.error);
    }
  }
}

TEST(CfgRecordLines, AttCfg) {
  using V = std::vector<int32_t>;
  // AttCfg needs six columns, numbered 0 to 5 in the messages, whereas list elements are numbered
  // from 1: in "5|" the empty text after the pipe is element 2. A line with five columns lacks
  // column 5.
  RunCases<AttCfg>({
      {"7^1^2^1|2^100|200^5|5",
       [](const AttCfg& r) {
         EXPECT_EQ(r.Id, 7);
         EXPECT_EQ(r.attId, 1);
         EXPECT_EQ(r.subId, 2);
         EXPECT_EQ(r.attType, (V{1, 2}));
         EXPECT_EQ(r.attNumber1, (V{100, 200}));
         EXPECT_EQ(r.attNumber2, (V{5, 5}));
         // The key joins attId and subId with a dash and leaves out Id, here 7.
         EXPECT_EQ(r.GetUniqueKey(), "1-2");
       }},
      {"7^1^2^1|2^100|200^5|5^",
       [](const AttCfg& r) {
         // The final caret opens a seventh, empty column. Columns beyond those the record needs
         // are not an error.
         EXPECT_EQ(r.attNumber2, (V{5, 5}));
       }},
      {"7^1^2^1^1^1^extra^columns", [](const AttCfg& r) { EXPECT_EQ(r.attType, V{1}); }},
      {"8^ 12 ^-3^5^+6^ 7 ",
       [](const AttCfg& r) {
         // Integer columns lose the spaces around them, unlike the string columns tested further
         // down.
         EXPECT_EQ(r.attId, 12);
         EXPECT_EQ(r.subId, -3);
         EXPECT_EQ(r.attType, V{5});
         EXPECT_EQ(r.GetUniqueKey(), "12--3");  // a negative sub id keeps its sign
       }},
      {"7^1^2^1|2^100|200", nullptr, "too few columns: the line has 5, column 5 (attNumber2) is missing"},
      {"7", nullptr, "too few columns: the line has 1, column 1 (attId) is missing"},
      {"7^3.5^2^1^1^1", nullptr, "column 1 (attId): \"3.5\" is not an integer"},
      {"x^1^2^1^1^1", nullptr, "column 0 (Id): \"x\" is not an integer"},
      {"7^1^9999999999^1^1^1", nullptr, "column 2 (subId): \"9999999999\" does not fit a 32-bit integer"},
      {"7^1^2^5|^1^1", nullptr, "column 3 (attType): element 2 of \"5|\", \"\", is not an integer"},
      {"7^1^2^^1^1", nullptr, "column 3 (attType): element 1 of \"\", \"\", is not an integer"},
      // The first problem is reported, even when later columns are bad too.
      {"7^1^2^1^a^b", nullptr, "column 4 (attNumber1): element 1 of \"a\", \"a\", is not an integer"},
  });
}

TEST(CfgRecordLines, OtherColumnTypes) {
  // Twelve columns, with the icon in column 4, the price in column 6 and the link list in column
  // 9. The price follows the float rules, so "1e2" and "1,000" are accepted here though an integer
  // column would refuse them.
  RunCases<ItemCfg>({
      {"1^2^3^4^icon^5^1.5^6^7^a|b^8^9",
       [](const ItemCfg& r) {
         EXPECT_FLOAT_EQ(r.diamondsPrice, 1.5f);
         EXPECT_EQ(r.itemIcon, "icon");
         EXPECT_EQ(r.linkType, (std::vector<std::string>{"a", "b"}));
       }},
      {"1^2^3^4^icon^5^1e2^6^7^a^8^9", [](const ItemCfg& r) { EXPECT_FLOAT_EQ(r.diamondsPrice, 100.0f); }},
      {"1^2^3^4^ icon ^5^1,000^6^7^^8^9",
       [](const ItemCfg& r) {
         EXPECT_EQ(r.itemIcon, " icon ");  // strings are not trimmed
         EXPECT_FLOAT_EQ(r.diamondsPrice, 1000.0f);
         // An empty column still makes a list of one element. For strings that element is "", for
         // integer lists the same text is malformed.
         EXPECT_EQ(r.linkType, std::vector<std::string>{""});
       }},
      {"1^2^3^4^icon^5^cheap^6^7^a^8^9", nullptr, "column 6 (diamondsPrice): \"cheap\" is not a number"},
  });
  RunCases<LimitCfg>({
      {"1^1^2^3^4^", [](const LimitCfg& r) { EXPECT_EQ(r.limitIcon, std::vector<std::string>{""}); }},
      {"1^1^2^3^4^a||b",
       [](const LimitCfg& r) {
         // An empty element between two pipes keeps its place and is not dropped.
         EXPECT_EQ(r.limitIcon, (std::vector<std::string>{"a", "", "b"}));
       }},
      {"1^1^^3^4^a", nullptr, "column 2 (limitValue1): element 1 of \"\", \"\", is not an integer"},
  });
  RunCases<LanguageCfg>({
      {"5^1^连击|暴走^Combo|Frenzy",
       [](const LanguageCfg& r) {
         // A plain string column is not a list, so the pipe stays part of the text.
         EXPECT_EQ(r.chs, "连击|暴走");
         EXPECT_EQ(r.en, "Combo|Frenzy");
         // The key is empty even though the record is filled, so it cannot tell two lines of this
         // table apart.
         EXPECT_EQ(r.GetUniqueKey(), "");
       }},
      {"5^1^^", [](const LanguageCfg& r) { EXPECT_EQ(r.chs, ""); }},
      {"5^1^text", nullptr, "too few columns: the line has 3, column 3 (en) is missing"},
  });
}

}  // namespace
}  // namespace vz
