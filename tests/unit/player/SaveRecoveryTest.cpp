// Stored records that are damaged, partial, or written by another serialiser.

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>

#include "engine/foundation/Log.h"
#include "player/WarehouseProxy.h"
#include "support/ErrorLineGuard.h"
#include "unit/player/PlayerFixture.h"

namespace vz {
namespace {

using test::PlayerTest;

// Refers to the manager's live record, so a check after GetSaveData sees what that load left in
// memory.
UserData& Live() { return PlayerPrefsManager::userData(); }

// The noon of the fixed clock, as the keep-aside key shows it.
constexpr const char* kAsideKey = "userDataKey.damaged-20241004-120000";

// Covers text that does not parse and text that is valid JSON but not an object, such as an array
// or a bare string. In each case GetSaveData returns false, the text moves to the aside key, one
// error names its new place, and the live record holds the defaults.
TEST_F(PlayerTest, UnreadableRecordIsKeptAsideAndTheGameStartsAfresh) {
  test::ExpectErrorLines();
  const std::string texts[] = {
      "{\"gold\":100,",  // cut short
      "not json at all", "[1,2,3]", "\"gold\"", "\xff\xfe{}",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Start();
    // The fixed clock yields the same aside key in each round. Without emptying the folder, the
    // next damaged text would find that key taken and get a different name.
    for (const auto& e : std::filesystem::directory_iterator(data_.Path())) std::filesystem::remove(e.path());
    Store(text);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefsManager::GetSaveData());
    EXPECT_EQ(KeyValueStore::GetString(kAsideKey), text) << "the damaged text is kept byte for byte";
    const std::string where = KeyValueStore::PathOf(kAsideKey);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("was kept as " + where), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(Live().gold, 0.0f);
    EXPECT_TRUE(Live().IsNewPlayer);

    // Goes on playing after the damage: the first frame stores a fresh record under the normal
    // key, and the kept text must stay as it was.
    PlayerPrefsManager::Init();
    harness_->Frames(1);
    EXPECT_EQ(StoredJson()["IsNewPlayer"], false);
    EXPECT_EQ(KeyValueStore::GetString(kAsideKey), text) << "saving does not touch the kept text";
  }
}

// The aside key is exact to the second and the test clock stands still, so both texts ask for the
// same name. The first keeps it and the second gets the suffix "-2"; nothing is overwritten.
TEST_F(PlayerTest, DamageTwiceInOneSecondKeepsBoth) {
  test::ExpectErrorLines();
  Start();
  Store("first damage");
  EXPECT_FALSE(PlayerPrefsManager::GetSaveData());
  Store("second damage");
  EXPECT_FALSE(PlayerPrefsManager::GetSaveData());
  EXPECT_EQ(KeyValueStore::GetString(kAsideKey), "first damage");
  EXPECT_EQ(KeyValueStore::GetString(std::string(kAsideKey) + "-2"), "second damage");
}

// Damage inside a readable object costs only the members concerned: gold is a string,
// curLevelIndex has a fraction and isExpressAD is a number, so these three take their defaults
// while vitality keeps 7. The load still counts as successful, but the whole original text is kept
// aside because part of it was dropped.
TEST_F(PlayerTest, UnreadableMembersStartFromDefaultsAndTheTextIsKept) {
  test::ExpectErrorLines();
  Start();
  const std::string text = R"({"gold":"lots","vitality":7,"curLevelIndex":2.5,"isExpressAD":1,)"
                           R"("warehouseItems":[{"id":5,"count":2},"junk",{"id":6,"count":-1}]})";
  Store(text);
  LogCapture log;
  EXPECT_TRUE(PlayerPrefsManager::GetSaveData());
  EXPECT_EQ(Live().vitality, 7);
  EXPECT_EQ(Live().gold, 0.0f);
  EXPECT_EQ(Live().curLevelIndex, 1);
  EXPECT_TRUE(Live().isExpressAD);
  // Three entries were stored and "junk" was dropped, so the item with id 6 moves from index 2 to
  // 1. The error message, in contrast, names the position in the stored list.
  ASSERT_EQ(Live().warehouseItems.size(), 2u);
  // A negative count is a readable number and is loaded as it stands; the clamping of gold and
  // vitality does not extend to item counts.
  EXPECT_EQ(Live().warehouseItems[1]->count, -1);
  EXPECT_EQ(KeyValueStore::GetString(kAsideKey), text);
  EXPECT_TRUE(log.Contains("unreadable members (gold, curLevelIndex, isExpressAD, warehouseItems[1])"));
  EXPECT_TRUE(log.Contains("was kept as " + KeyValueStore::PathOf(kAsideKey)));
}

// Unknown members are skipped, and a null is treated like a missing member, so markDay becomes
// today's 20000. None of this is damage: nothing is logged and no text is kept aside.
TEST_F(PlayerTest, ExtraAndMissingMembersLoadWhatIsThere) {
  Start();
  Store(R"({"gold":5,"futureMember":{"a":[1,2]},"RoleLv":3,"markDay":null})");
  LogCapture log;
  EXPECT_TRUE(PlayerPrefsManager::GetSaveData());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(KeyValueStore::HasKey(kAsideKey));
  EXPECT_EQ(Live().gold, 5.0f);
  EXPECT_EQ(Live().RoleLv, 3);
  EXPECT_EQ(Live().vitality, 10);
  EXPECT_EQ(Live().curLevelIndex, 1);
  EXPECT_TRUE(Live().isExpressAD);
  EXPECT_TRUE(Live().IsNewPlayer);
  EXPECT_EQ(Live().markDay, test::kToday);
}

// An empty string is treated as having no record, not as damaged text, so the load returns false
// without an error or an aside copy.
TEST_F(PlayerTest, EmptyStoredTextIsAFirstStart) {
  Start();
  Store("");
  LogCapture log;
  EXPECT_FALSE(PlayerPrefsManager::GetSaveData());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(KeyValueStore::HasKey(kAsideKey));
}

TEST_F(PlayerTest, EngineSerialiserRecordLoadsExactly) {
  // Every member present, floats always with a fraction, booleans as words.
  const std::string text =
      R"({"isMuteAudio":false,"gold":250.0,"money":12.5,"vitality":37,"lastGetVitalityTime":"2024-10-04 08:00",)"
      R"("gameCostTime":5321,"markDay":19999.0,"curLevelIndex":4,"IsNewPlayer":false,"RoleLv":2,)"
      R"("warehouseItems":[{"id":5,"count":3},{"id":9,"count":1}],"isExpressAD":false,"isMusicOn":false,)"
      R"("finishedLevels":["fruits","carriage"]})";
  Start();
  Store(text);
  ASSERT_TRUE(PlayerPrefsManager::GetSaveData());
  const UserData& d = Live();
  EXPECT_FALSE(d.isMuteAudio);
  EXPECT_FALSE(d.isMusicOn);
  EXPECT_EQ(d.gold, 250.0f);
  EXPECT_EQ(d.money, 12.5f);
  EXPECT_EQ(d.vitality, 37);
  EXPECT_EQ(d.lastGetVitalityTime, "2024-10-04 08:00");
  EXPECT_EQ(d.gameCostTime, 5321);
  EXPECT_EQ(d.markDay, 19999.0);
  EXPECT_EQ(d.curLevelIndex, 4);
  EXPECT_FALSE(d.IsNewPlayer);
  EXPECT_EQ(d.RoleLv, 2);
  ASSERT_EQ(d.warehouseItems.size(), 2u);
  EXPECT_EQ(d.warehouseItems[0]->id, 5);
  EXPECT_EQ(d.warehouseItems[0]->count, 3);
  EXPECT_EQ(d.warehouseItems[1]->id, 9);
  EXPECT_FALSE(d.isExpressAD);
  EXPECT_EQ(d.finishedLevels, (std::vector<std::string>{"fruits", "carriage"}));
  // Compares the text itself, so member order, the ".0" on whole floats and the compact layout
  // must match too. A difference would make the game rewrite a good record at its next start.
  EXPECT_EQ(d.ToJson(), text) << "and writes it back the same way";
}

// A member that an older record lacks takes its default and leaves its neighbours alone: the
// sounds stay muted as stored, while isMusicOn becomes true.
TEST_F(PlayerTest, RecordFromBeforeTheMusicSwitchPlaysMusic) {
  Start();
  Store(R"({"isMuteAudio":true,"gold":3.0,"isExpressAD":false})");
  ASSERT_TRUE(PlayerPrefsManager::GetSaveData());
  EXPECT_TRUE(Live().isMusicOn);
  EXPECT_TRUE(Live().isMuteAudio);
  EXPECT_EQ(Live().gold, 3.0f);
  EXPECT_TRUE(Live().finishedLevels.empty()) << "no level counts as finished";
}

// Repeated names collapse to their first place, so fruits, clues, fruits loads as fruits, clues.
// One entry that is not a string empties the entire list, yet the load as a whole still succeeds.
TEST_F(PlayerTest, FinishedLevelsLoadAsANameListOrNotAtAll) {
  test::ExpectErrorLines();
  struct Case {
    const char* stored;
    std::vector<std::string> finished;
    bool unreadable;
  };
  const Case cases[] = {
      {R"({"curLevelIndex":3})", {}, false},
      {R"({"finishedLevels":[]})", {}, false},
      {R"({"finishedLevels":["peeping","fruits"]})", {"peeping", "fruits"}, false},
      {R"({"finishedLevels":["fruits","clues","fruits"]})", {"fruits", "clues"}, false},
      // Half a list is not trusted: it would stamp levels by chance.
      {R"({"finishedLevels":["fruits",3]})", {}, true},
      {R"({"finishedLevels":"fruits"})", {}, true},
      {R"({"finishedLevels":{"fruits":true}})", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Start();
    Store(c.stored);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefsManager::GetSaveData());
    EXPECT_EQ(Live().finishedLevels, c.finished);
    // Compared as a value and not merely expected to be true, so the readable rows also prove that
    // no such error was logged.
    EXPECT_EQ(log.Contains("unreadable members (finishedLevels)"), c.unreadable);
  }
}

TEST_F(PlayerTest, AWinMarksItsLevelOnceAndSaves) {
  StartAndInit();
  // Two frames let the first start's write go out, so that the NeedSave seen below can only come
  // from FinishLevel.
  harness_->Frames(2);
  ASSERT_FALSE(PlayerPrefsManager::NeedSave());
  EXPECT_FALSE(PlayerPrefsManager::IsLevelFinished("carriage"));
  PlayerPrefsManager::FinishLevel("carriage");
  EXPECT_TRUE(PlayerPrefsManager::NeedSave());
  EXPECT_TRUE(PlayerPrefsManager::IsLevelFinished("carriage"));
  EXPECT_FALSE(PlayerPrefsManager::IsLevelFinished("fruits"));
  PlayerPrefsManager::FinishLevel("fruits");
  // Neither the repeated name nor the empty one below adds an entry; the list keeps the order in
  // which the levels were first finished.
  PlayerPrefsManager::FinishLevel("carriage");
  PlayerPrefsManager::FinishLevel("");
  EXPECT_EQ(Live().finishedLevels, (std::vector<std::string>{"carriage", "fruits"}));
}

// 0.1f widened to a double is about 0.10000000149, and printing that would fill the record with
// stray digits. The writer has to pick the short form "0.1", which still reads back as the same
// float, and it keeps ".0" on whole values such as 1000000000.0.
TEST(UserDataJson, FloatsAreWrittenShort) {
  UserData d;
  d.gold = 0.1f;
  d.money = 1e9f;
  auto j = nlohmann::ordered_json::parse(d.ToJson());
  EXPECT_EQ(j["gold"].dump(), "0.1");
  EXPECT_EQ(j["money"].dump(), "1000000000.0");
  UserData back;
  ASSERT_TRUE(UserData::FromJson(d.ToJson(), back).ok);
  EXPECT_EQ(back.gold, 0.1f);
}

// A record that is there but cannot be read (here: a folder where the file should be) is
// moved aside like a damaged one, and the new record is written beside it.
TEST_F(PlayerTest, ARecordThatCannotBeReadIsKeptAsideNotOverwritten) {
  test::ExpectErrorLines();
  Start();
  std::filesystem::create_directory(data_.Path() + "/userDataKey");
  // The file makes the folder non-empty and serves as a marker: finding it under the aside name at
  // the end shows that the folder was moved with its contents.
  std::ofstream(data_.Path() + "/userDataKey/inside") << "what was there";
  LogCapture log;
  EXPECT_FALSE(PlayerPrefsManager::GetSaveData());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("cannot read the saved record"), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find("kept as " + KeyValueStore::PathOf(kAsideKey)), std::string::npos)
      << log.Lines()[0].text;
  PlayerPrefsManager::Init();
  // The move freed the record's own path, so the new record can be written there as an ordinary
  // file.
  harness_->Wait(0.2);
  EXPECT_TRUE(std::filesystem::exists(data_.Path() + "/" + kAsideKey + "/inside"));
  EXPECT_EQ(StoredJson()["IsNewPlayer"], false) << "the new record is saved";
}

// Counters at their limits stay there; amounts below zero and level indexes outside the
// levels come back into range on load; what the game writes itself loads unchanged.
TEST_F(PlayerTest, StoredValuesAtTheirLimitsSaturateAndOutOfRangeOnesAreClamped) {
  // The first half loads counters at 2147483647, the largest int32_t, and adds to them; a plain
  // sum would overflow, so they must stay where they are. The second half checks the clamping on
  // load, row by row.
  test::ExpectErrorLines();
  Start();
  Store(R"({"gameCostTime":2147483647,"vitality":2147483647,"curLevelIndex":2147483647,"gold":5,)"
        R"("warehouseItems":[{"id":5,"count":2147483647}]})");
  ASSERT_TRUE(PlayerPrefsManager::GetSaveData());
  EXPECT_EQ(Live().curLevelIndex, 5) << "brought into the levels";
  PlayerPrefsManager::Init();
  PlayerPrefsManager::AddVitality(1, true);
  WarehouseProxy::GetItem(5, 10);
  harness_->Wait(1.1);  // one play-time tick
  EXPECT_EQ(Live().gameCostTime, INT32_MAX);
  EXPECT_EQ(Live().vitality, INT32_MAX);
  EXPECT_EQ(WarehouseProxy::GetItemCount(5), INT32_MAX);
  // The stored index was cut to 5, the last level, so the next level is 1 again.
  PlayerPrefsManager::AddLevel();
  EXPECT_EQ(Live().curLevelIndex, 1);

  struct Case {
    const char* record;
    float gold;
    int32_t vitality, level;
  } cases[] = {
      {R"({"gold":-50,"vitality":-3,"curLevelIndex":-7})", 0, 0, 1},
      {R"({"gold":-0.5,"vitality":0,"curLevelIndex":0})", 0, 0, 1},
      {R"({"gold":12.5,"vitality":37,"curLevelIndex":6})", 12.5f, 37, 5},
      {R"({"gold":3.4e38,"vitality":99,"curLevelIndex":5})", 3.4e38f, 99, 5},  // as the game writes
      {R"({"gold":0,"vitality":10,"curLevelIndex":1})", 0, 10, 1},
  };
  // Negative gold and vitality become 0, and level indexes are pulled to the nearer end of 1 to 5,
  // so -7 gives 1 and 6 gives 5. Values already in range, including gold of 3.4e38, come through
  // unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Start();
    Store(c.record);
    ASSERT_TRUE(PlayerPrefsManager::GetSaveData());
    EXPECT_FLOAT_EQ(Live().gold, c.gold);
    EXPECT_EQ(Live().vitality, c.vitality);
    EXPECT_EQ(Live().curLevelIndex, c.level);
  }
}

// The largest gold a record can hold is written as "3.4028235e+38", which lies a little past
// the largest float; it must read back, not start from nothing (found by the save record's
// fuzz target, whose input this is).
TEST_F(PlayerTest, TheLargestGoldSurvivesASaveAndARestart) {
  Start();
  // vitality appears twice: the first value is beyond int32_t, and the later 21408 is the one that
  // counts. The long odd name is just an unknown member and is ignored.
  Store(R"({"gold":3.4028234e38,"money":-1,"vitality":2147683647,"gameCobbbbbbbbbbbbbbbbbbbbbbb~bbbbbbbrd":)"
        R"(3.4028235e38,"money":-1,"vitality":21408})");
  ASSERT_TRUE(PlayerPrefsManager::GetSaveData());
  // 3.4028234e38 is not itself a float; the nearest one is FLT_MAX, about 3.40282347e38.
  EXPECT_EQ(Live().gold, FLT_MAX);
  const std::string written = Live().ToJson();
  EXPECT_NE(written.find(R"("gold":3.4028235e+38)"), std::string::npos) << written;
  Store(written);
  // Restarts on the same folder, so the text just stored is read afresh. Its gold is slightly
  // above FLT_MAX as a double but rounds to FLT_MAX as a float, so a range check made before the
  // rounding would lose it.
  Start();
  ASSERT_TRUE(PlayerPrefsManager::GetSaveData()) << written;
  EXPECT_EQ(Live().gold, FLT_MAX);
  EXPECT_EQ(Live().vitality, 21408);
  // Writing the reloaded record gives the same text again, so repeated saves and restarts do not
  // drift.
  EXPECT_EQ(Live().ToJson(), written);
}

}  // namespace
}  // namespace vz
