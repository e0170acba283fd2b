// The one set of reading rules for templates, skeletons and the saved record.

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine/foundation/JsonRead.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/skeleton/SkeletonData.h"
#include "player/UserData.h"

namespace vz {
namespace {

using json = nlohmann::json;

TEST(JsonRead, NumbersAreRangeChecked) {
  struct Case {
    const char* text;
    bool asInt, asFloat;
    int32_t wantInt;
  } cases[] = {
      {"7", true, true, 7},
      {"-2147483648", true, true, INT32_MIN},
      {"2147483647", true, true, INT32_MAX},
      {"2147483648", false, true, 0},
      {"-2147483649", false, true, 0},
      {"18446744073709551615", false, true, 0},
      {"10.0", true, true, 10},  // writers that give every number a fraction
      {"1.5", false, true, 0},
      {"1e39", false, false, 0},  // beyond float range
      // The largest float's shortest text lies past it by less than half a step: it rounds
      // to it. A whole step past is out of range.
      {"3.4028235e+38", false, true, 0},
      {"-3.4028235e38", false, true, 0},
      {"3.4028236e38", false, false, 0},
      {"\"3\"", false, false, 0},
      {"true", false, false, 0},
      {"null", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    json j = json::parse(c.text);
    // A value that no case expects, so a target that was written despite a refusal shows up.
    int32_t i = -99;
    float f = -99;
    // Value returns the error text, and an empty text means success. The same JSON is read into
    // both types, since a number such as 2147483648 is refused as an int but fits a float.
    EXPECT_EQ(JsonRead::Value(j, i).empty(), c.asInt);
    EXPECT_EQ(JsonRead::Value(j, f).empty(), c.asFloat);
    EXPECT_EQ(i, c.asInt ? c.wantInt : -99) << "a refused value leaves the target alone";
    if (!c.asFloat) {
      EXPECT_EQ(f, -99);
    }
  }
  // The table only checks whether a float is accepted, so the rounded result is checked here.
  float largest = 0;
  ASSERT_EQ(JsonRead::Value(json::parse("3.4028235e+38"), largest), "");
  EXPECT_EQ(largest, FLT_MAX);
}

TEST(JsonRead, MembersAndListsNameTheirPath) {
  json o = json::parse(R"({"x": "1", "size": [1, "b"], "ok": 2})");
  float f = 0;
  // The member is looked up by its name alone. The last argument is the path that goes in front of
  // the message.
  EXPECT_EQ(JsonRead::Member(o, "x", f, "bones.a.x"), "bones.a.x: expects a number");
  EXPECT_EQ(JsonRead::Member(o, "missing", f, "bones.a.missing"), "") << "an absent member is no error";
  EXPECT_EQ(JsonRead::Member(o, "ok", f, "ok"), "");
  EXPECT_EQ(f, 2);
  float v[2] = {5, 5};
  // The first element is a good number, yet v[0] stays 5, so the list is checked in full before
  // anything is stored.
  EXPECT_EQ(JsonRead::Floats(o["size"], v, 2, "[x, y]"), "expects [x, y]");
  EXPECT_EQ(v[0], 5) << "nothing written from a list that fails";
  EXPECT_EQ(JsonRead::Key("", "bones"), "bones");
  EXPECT_EQ(JsonRead::Key("bones", "a"), "bones.a");
  EXPECT_EQ(JsonRead::Index("warehouseItems", 1), "warehouseItems[1]");
}

// The three documents refuse the same out-of-range numbers.
TEST(JsonRead, TemplatesSkeletonsAndTheRecordShareTheRules) {
  int field = 0;
  // This is 2 to the power 32, which would turn into 0 if it were simply cut down to 32 bits.
  EXPECT_EQ(ComponentRegistry::ReadValue(json::parse("4294967296"), field), "expects a whole number");
  EXPECT_EQ(ComponentRegistry::ReadValue(json::parse("3.0"), field), "");
  EXPECT_EQ(field, 3);
  float number = 0;
  EXPECT_EQ(ComponentRegistry::ReadValue(json::parse("1e39"), number), "expects a number");

  std::string error;
  // One bad number makes the whole skeleton fail: the result is null, and the message leads with
  // the file name and then the path, which uses the bone's name and not its index.
  EXPECT_EQ(SkeletonData::FromJson(R"({"bones": [{"name": "a", "x": 1e39}]})", "x.skel.json", &error), nullptr);
  EXPECT_EQ(error, "x.skel.json: bones.a.x: expects a number");

  UserData d;
  // The record is more lenient than the skeleton: the read still succeeds, bad members are listed
  // by name, and the good ones beside them, here RoleLv, are taken.
  UserData::ReadResult r = UserData::FromJson(R"({"gold": 1e39, "curLevelIndex": 4294967296, "RoleLv": 2.0})", d);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.badMembers, (std::vector<std::string>{"gold", "curLevelIndex"}));
  EXPECT_EQ(d.RoleLv, 2);
}

}  // namespace
}  // namespace vz
