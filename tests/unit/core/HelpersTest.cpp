/*
 * Checks small core helpers: time text, clamping, weighted choice, sorting, shortened numbers and
 * enum names. Most tests feed fixed inputs and compare the exact result. Two of them touch state
 * that outlives a call: the day test swaps the source behind Clock and has to put it back, and the
 * weight test seeds Random so that its draws repeat. The enum test brings its own small enum with
 * a name table, which must be declared before its first use.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ArrayHelper.h"
#include "core/EnumHelper.h"
#include "core/GEventType.h"
#include "core/MathHelper.h"
#include "core/RandomWeightHelper.h"
#include "core/TimeHelper.h"
#include "core/UIHelper.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/Random.h"
#include "support/ErrorLineGuard.h"

namespace vz {

enum class Fruit { Apple = 1, Pear = 2 };
// Stands outside the unnamed namespace, because a specialization has to be declared in a namespace
// that encloses the template.
template <>
struct EnumNames<Fruit> {
  static constexpr const char* typeName = "Fruit";
  static constexpr std::pair<std::string_view, Fruit> entries[] = {{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}};
};

namespace {

TEST(TimeHelperTest, Formatting) {
  // Hours do not wrap at a day: 360000 s is 100 hours. The minute form drops whole hours, so 3725
  // s, which is 1 h 2 min 5 s, gives 02:05 and 3600 s gives 00:00.
  struct Case {
    int seconds;
    const char* full;
    const char* minute;
  } cases[] = {
      {3725, "01:02:05", "02:05"}, {360000, "100:00:00", "00:00"}, {0, "00:00:00", "00:00"},
      {59, "00:00:59", "00:59"},   {3600, "01:00:00", "00:00"},    {60, "00:01:00", "01:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeHelper::GetFormatTime(c.seconds), c.full) << c.seconds;
    EXPECT_EQ(TimeHelper::GetFormatTimeMinute(c.seconds), c.minute) << c.seconds;
  }
  EXPECT_EQ(TimeHelper::timeFillZero(7), "07");
  EXPECT_EQ(TimeHelper::timeFillZero(123), "123");
  // Filling only lengthens single digits; a negative number passes through with its sign.
  EXPECT_EQ(TimeHelper::timeFillZero(-1), "-1");
}

TEST(TimeHelperTest, DayNumberChangesAtLocalMidnightAndFollowsTheClockBack) {
  double day = 20000 * 86400.0;
  double now = day - 1.5;  // 23:59:58.5 local time
  // The lambda reads now by reference, so each assignment below moves the clock without setting
  // the source again.
  Clock::SetSource([&now] { return now; });
  EXPECT_EQ(TimeHelper::GetNowDay(), 19999);
  // The fraction is cut off downwards: day - 1.5 becomes day - 2.
  EXPECT_EQ(TimeHelper::GetNowSecond(), day - 2);
  now = day;
  EXPECT_EQ(TimeHelper::GetNowDay(), 20000);
  now = day - 3600;  // clock set back an hour
  EXPECT_EQ(TimeHelper::GetNowDay(), 19999);
  // Has to happen before now goes out of scope, since the source still refers to it.
  Clock::SetSource(nullptr);
  EXPECT_GT(TimeHelper::GetNowDay(), 19000);  // the real clock is back
}

TEST(MathHelperTest, InAreaRaisesThenLowers) {
  // The limits are the wrong way round on purpose: 5 is raised to 10 first and then lowered to 1.
  // Lowering first would give 10.
  EXPECT_EQ(MathHelper::InArea(5, 10, 1), 1);
  EXPECT_EQ(MathHelper::InArea(-3, 0, 9), 0);
  EXPECT_EQ(MathHelper::InArea(12, 0, 9), 9);
  EXPECT_EQ(MathHelper::InArea(4, 0, 9), 4);
  EXPECT_FLOAT_EQ(MathHelper::InArea(5.5f, 10.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(MathHelper::InArea(0.5f, 0.0f, 1.0f), 0.5f);
}

TEST(RandomWeightHelperTest, ChoosesByWeight) {
  Random::Seed(7);
  std::map<int, int> counts;
  for (int i = 0; i < 40000; ++i) ++counts[RandomWeightHelper::RandomWeight({0, 3, 1})];
  EXPECT_EQ(counts[0], 0);
  // Weights 3 and 1 out of 4 make about 30000 and 10000 of the 40000 draws, hence a ratio near 3.
  EXPECT_NEAR(static_cast<double>(counts[1]) / counts[2], 3.0, 0.2);
  // With no positive weight, or no weights at all, the result is index 0, which a caller cannot
  // tell from a real choice of the first entry.
  EXPECT_EQ(RandomWeightHelper::RandomWeight({0, 0}), 0);
  EXPECT_EQ(RandomWeightHelper::RandomWeight({}), 0);
  EXPECT_EQ(RandomWeightHelper::RandomWeight({0, 0, 5}), 2);
  // The two weights add up to 4294967294, which is more than a 32-bit int can hold.
  EXPECT_LT(RandomWeightHelper::RandomWeight({2147483647, 2147483647}), 2) << "large sums do not overflow";
}

TEST(ArrayHelperTest, SortIsStable) {
  std::vector<std::pair<int, char>> v = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}};
  // The comparison is <=, true for equal elements, meaning that a may stay in front of b.
  // std::sort requires a strict comparison, so this lambda could not be handed to it.
  ArrayHelper::Sort<std::pair<int, char>>(v, [](const auto& a, const auto& b) { return a.first <= b.first; });
  std::vector<std::pair<int, char>> want = {{1, 'b'}, {1, 'e'}, {2, 'd'}, {3, 'a'}, {3, 'c'}};
  EXPECT_EQ(v, want);
  std::vector<int> empty;
  ArrayHelper::Sort<int>(empty, [](int a, int b) { return a <= b; });
  EXPECT_TRUE(empty.empty());
}

TEST(UIHelperTest, CurrencyText) {
  // One decimal is kept and the rest cut, not rounded: 999999 / 10000 is 99.9999 and shows as
  // 99.9W. A zero decimal is dropped, so 1050000 gives 1B.
  struct Case {
    double num;
    const char* text;
  } cases[] = {
      {1234567, "1.2B"}, {1050000, "1B"}, {1000000, "1B"}, {25000, "2.5W"}, {10000, "1W"},
      {999999, "99.9W"}, {9999, "9999"},  {0, "0"},        {12.5, "12.5"},  {123456789, "123.4B"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIHelper::CurrencyNumFormat(c.num), c.text) << c.num;
}

// The counter pills: plain up to 99999, then short, and never longer than seven characters.
TEST(UIHelperTest, NumberTextFitsACounterPill) {
  // 9.99e9f is stored as 9989999616, so cutting gives 9989.9B, which is exactly seven characters.
  // From the 1e10f case on, a fixed text takes over to keep within that width.
  struct Case {
    float num;
    const char* text;
  } cases[] = {
      {0, "0"},
      {100, "100"},
      {12.5f, "12.5"},
      {99999, "99999"},
      {100000, "10W"},
      {123456789.0f, "123.4B"},
      {2147483647.0f, "2147.4B"},
      {9.99e9f, "9989.9B"},
      {1e10f, "9999B+"},
      {3.4028235e38f, "9999B+"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIHelper::NumberText(c.num), c.text) << c.num;
    EXPECT_LE(std::string(UIHelper::NumberText(c.num)).size(), 7u);
  }
}

TEST(EnumHelperTest, ParsesNamesCaseSensitively) {
  test::ExpectErrorLines();
  EXPECT_EQ(EnumHelper::ToEnum<Fruit>("Pear"), Fruit::Pear);
  LogCapture log;
  // An unknown name gives nullopt instead of a default value, and the rejected text appears in the
  // log.
  EXPECT_EQ(EnumHelper::ToEnum<Fruit>("pear"), std::nullopt);
  EXPECT_TRUE(log.Contains("pear"));
  EXPECT_EQ(EnumHelper::ToName(Fruit::Apple), "Apple");
}

}  // namespace
}  // namespace vz
