// The save data: the stored form, coalesced saves, currencies, levels, the tick and the
// daily reset.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/foundation/Log.h"
#include "player/WarehouseProxy.h"
#include "support/ErrorLineGuard.h"
#include "unit/player/PlayerFixture.h"

namespace vz {
namespace {

using test::kToday;
using test::PlayerTest;

// This is the manager's own record, not a copy: tests assign through it to set up a state, and
// read it to see changes that are not yet stored.
UserData& Live() { return PlayerPrefsManager::userData(); }

// Follows a first start through its stages: no record to load, defaults in memory, no write during
// Init, then one write in the first frame. The expected text shows what that frame did: the tick
// raised gameCostTime to 1, markDay holds the fixed day 20000, and IsNewPlayer is already false in
// the stored form.
TEST_F(PlayerTest, FirstStartWritesTheDefaultRecordOnTheFirstPoll) {
  Start();
  EXPECT_FALSE(PlayerPrefsManager::GetSaveData());
  EXPECT_TRUE(Live().IsNewPlayer);
  PlayerPrefsManager::Init();
  EXPECT_EQ(KeyValueStore::WriteCount(), 0u) << "Init itself does not write";
  harness_->Frames(1);
  EXPECT_EQ(KeyValueStore::WriteCount(), 1u);
  // Member names and order as stored; the tick ran once before the save in that pass.
  EXPECT_EQ(Stored(), R"({"isMuteAudio":false,"gold":0.0,"money":0.0,"vitality":10,"lastGetVitalityTime":"",)"
                      R"("gameCostTime":1,"markDay":20000.0,"curLevelIndex":1,"IsNewPlayer":false,"RoleLv":0,)"
                      R"("warehouseItems":[],"isExpressAD":true,"isMusicOn":true,"finishedLevels":[]})");
}

// A record that loads unchanged causes no write at start; one that is absent, marked as a new
// player's, or differs from what the game would write is stored again on the first frame.
TEST_F(PlayerTest, AStartWritesTheRecordOnlyWhenItIsNewOrWasMendedOnReading) {
  // The record as the game writes it, from a first start.
  StartAndInit();
  harness_->Frames(1);
  const std::string own = Stored();
  ASSERT_FALSE(own.empty());
  struct Case {
    const char* what;
    std::string stored;  // empty: no record at all
    bool written;        // on the first poll after Init
  };
  nlohmann::ordered_json newPlayer = nlohmann::ordered_json::parse(own);
  newPlayer["IsNewPlayer"] = true;
  nlohmann::ordered_json shuffled = nlohmann::ordered_json::parse(own);
  // ordered_json keeps insertion order, so erasing gold and adding it again moves it to the end
  // without changing a value.
  shuffled.erase("gold");
  shuffled["gold"] = 0.0;  // the same values, another order
  for (const Case& c : {Case{"as the game wrote it", own, false}, Case{"none", "", true},
                        Case{"a new player's", newPlayer.dump(), true}, Case{"members missing", R"({"gold":5})", true},
                        Case{"members in another order", shuffled.dump(), true},
                        Case{"a value out of range", R"({"curLevelIndex":9})", true}}) {
    SCOPED_TRACE(c.what);
    Start();
    // The data folder outlives Start, so the record of the previous case has to be deleted to get
    // a start without one.
    if (c.stored.empty()) {
      KeyValueStore::DeleteKey(PlayerPrefsManager::userDataKey);
    } else {
      Store(c.stored);
    }
    // Counted after the setup, so that only writes from Init onward are compared.
    uint64_t before = KeyValueStore::WriteCount();
    PlayerPrefsManager::Init();
    harness_->Frames(1);
    EXPECT_EQ(KeyValueStore::WriteCount(), before + (c.written ? 1 : 0));
    EXPECT_FALSE(PlayerPrefsManager::NeedSave());
  }
  // Unwritten, the start's play time is not lost: it goes with the next change.
  Start();
  Store(own);
  PlayerPrefsManager::Init();
  // 1.1 seconds hold two ticks, one on the first frame and one a second later. Neither asks for a
  // save, so the stored text stays as it was; the AddGold below then carries both, which is the +
  // 2 in the last check.
  harness_->Wait(1.1);
  EXPECT_EQ(Stored(), own);
  PlayerPrefsManager::AddGold(1);
  harness_->Wait(0.2);
  EXPECT_EQ(StoredJson()["gameCostTime"].get<int>(), nlohmann::ordered_json::parse(own)["gameCostTime"].get<int>() + 2);
}

TEST_F(PlayerTest, SecondInitIsIgnored) {
  StartAndInit();
  LogCapture log;
  PlayerPrefsManager::Init();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "PlayerPrefsManager.Init called again: ignored"));
  // Half a second covers only the tick of the first frame. Had the second Init started another
  // tick, the count would be 2.
  harness_->Wait(0.5);
  EXPECT_EQ(Live().gameCostTime, 1) << "one tick, not two";
}

TEST_F(PlayerTest, ChangesBetweenPollsCostOneWrite) {
  StartAndInit();
  // Lets the first start's own write go out, so that it is not counted among the writes below.
  harness_->Wait(0.2);
  uint64_t before = KeyValueStore::WriteCount();
  PlayerPrefsManager::AddGold(10);
  PlayerPrefsManager::AddGold(20);
  PlayerPrefsManager::AddGold(30);
  EXPECT_EQ(KeyValueStore::WriteCount(), before);
  harness_->Wait(0.2);
  EXPECT_EQ(KeyValueStore::WriteCount(), before + 1);
  EXPECT_EQ(StoredJson()["gold"], 60.0);
  // The waits add up to 2.9 seconds, giving ticks at about 0, 1 and 2 seconds, so the live count
  // reaches 3. The stored count is still the one from the gold save and must be lower.
  harness_->Wait(2.5);
  EXPECT_EQ(KeyValueStore::WriteCount(), before + 1) << "the tick alone does not save";
  EXPECT_GE(Live().gameCostTime, 3);
  EXPECT_LT(StoredJson()["gameCostTime"].get<int>(), Live().gameCostTime);
}

// The clamp applies to the kept balance and leaves no debt: 7 - 8 gives 0, and 3 more gives 3, not
// 2. A change that is cut short, or an amount of 0, still triggers its event, so the six calls
// give six events in call order.
TEST_F(PlayerTest, CurrenciesClampAtZeroAndAlwaysAnnounce) {
  StartAndInit();
  Listen({GEventType::GoldChange, GEventType::MoneyChange, GEventType::VitalityChange});
  PlayerPrefsManager::AddGold(100);
  PlayerPrefsManager::AddGold(-500, "spent");
  EXPECT_EQ(Live().gold, 0.0f);
  PlayerPrefsManager::AddMoney(7);
  PlayerPrefsManager::AddMoney(-8);
  EXPECT_EQ(Live().money, 0.0f);
  PlayerPrefsManager::AddMoney(3);
  EXPECT_EQ(Live().money, 3.0f);
  PlayerPrefsManager::AddVitality(0, true);
  EXPECT_EQ(EventTypes(),
            (std::vector<GEventType>{GEventType::GoldChange, GEventType::GoldChange, GEventType::MoneyChange,
                                     GEventType::MoneyChange, GEventType::MoneyChange, GEventType::VitalityChange}));
  for (const auto& e : events_) EXPECT_TRUE(e.second.empty());
}

// Without overMax the sum is cut to 100, so 80 + 50 gives 100, and with it 130. The cut works on
// the result and not on the amount: 150 + 0 falls to 100. Both modes stop at 0, as 10 - 20 shows.
TEST_F(PlayerTest, VitalityIsCappedByTheTableUnlessOverMax) {
  StartAndInit();  // the shipped cap is 100
  struct Case {
    int32_t from, add;
    bool overMax;
    int32_t expect;
  } cases[] = {
      {10, 50, true, 60},  {10, 50, false, 60}, {80, 50, false, 100}, {80, 50, true, 130},
      {10, -20, false, 0}, {10, -20, true, 0},  {150, 0, false, 100}, {100, 1, false, 100},
  };
  for (const Case& c : cases) {
    Live().vitality = c.from;
    PlayerPrefsManager::AddVitality(c.add, c.overMax);
    EXPECT_EQ(Live().vitality, c.expect) << c.from << " + " << c.add << (c.overMax ? " over max" : "");
  }
}

// The missing cap record is logged as an error and the amount is still added in full: the default
// 10 plus 500 gives 510 although overMax is false.
TEST_F(PlayerTest, VitalityWithoutTheCapRecordHasNoUpperLimit) {
  test::ExpectErrorLines();
  Start(false);  // tables not loaded
  PlayerPrefsManager::Init();
  LogCapture log;
  PlayerPrefsManager::AddVitality(500, false);
  EXPECT_EQ(Live().vitality, 510);
  EXPECT_TRUE(log.Has(LogLevel::Error, "DisorderlyCfg can not find!"));
}

TEST_F(PlayerTest, LevelWrapsFromFiveToOne) {
  StartAndInit();
  // The first start's save must be out of the way, or NeedSave at the end would prove nothing
  // about AddLevel.
  harness_->Wait(0.2);
  Listen({GEventType::GoldChange});
  for (auto [from, to] : {std::pair{1, 2}, {4, 5}, {5, 1}}) {
    Live().curLevelIndex = from;
    PlayerPrefsManager::AddLevel();
    EXPECT_EQ(PlayerPrefsManager::GetLevel(), to);
  }
  EXPECT_TRUE(PlayerPrefsManager::NeedSave());
  EXPECT_TRUE(events_.empty());
}

// A reset happens when the day number differs from markDay in either direction, so a clock set
// back counts as well as a new day. The harness's Wait runs the ticks but does not move the local
// clock; only assigning now_ does.
TEST_F(PlayerTest, DailyResetInBothDirections) {
  struct Case {
    const char* name;
    double storedDay;     // markDay in the stored record
    double clockAtStart;  // local seconds
    double clockLater;    // the clock after the first ticks
    int resetsAtStart, resetsLater;
  };
  const double day = 86400;
  const Case cases[] = {
      {"same day", kToday, kToday * day + 100, kToday * day + 200, 0, 0},
      {"start on a later day", kToday - 1, kToday * day + 100, kToday * day + 200, 1, 0},
      {"stored day in the future", kToday + 3, kToday * day + 100, kToday * day + 200, 1, 0},
      {"midnight while playing", kToday, kToday * day + day - 0.5, (kToday + 1) * day + 0.5, 0, 1},
      {"clock set back a day", kToday, kToday * day + 100, (kToday - 1) * day + 100, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now_ = c.clockAtStart;
    Start();
    Store(R"({"markDay":)" + std::to_string(c.storedDay) + "}");
    // Listening must begin before Init, because a reset due at start is announced during the first
    // ticks.
    Listen({GEventType::DayReset});
    PlayerPrefsManager::Init();
    harness_->Wait(0.2);
    EXPECT_EQ(events_.size(), static_cast<size_t>(c.resetsAtStart));
    EXPECT_EQ(StoredJson()["markDay"], std::floor(c.clockAtStart / day));
    uint64_t writes = KeyValueStore::WriteCount();

    now_ = c.clockLater;
    // Long enough for more than one tick on the new day; the event count below shows that the
    // reset fires once and not on each tick.
    harness_->Wait(2.1);
    EXPECT_EQ(events_.size(), static_cast<size_t>(c.resetsAtStart + c.resetsLater));
    EXPECT_EQ(Live().markDay, std::floor(c.clockLater / day));
    EXPECT_EQ(KeyValueStore::WriteCount(), writes) << "a reset alone does not save";
    PlayerPrefsManager::AddGold(1);
    harness_->Wait(0.2);
    EXPECT_EQ(StoredJson()["markDay"], std::floor(c.clockLater / day)) << "it goes with the next save";
    // events_ belongs to the fixture and survives Start, so the next case would count these resets
    // too.
    events_.clear();
  }
}

TEST_F(PlayerTest, SoundSwitchesReachTheAudioAtInit) {
  const struct {
    const char* stored;
    bool muted, musicOn;
  } cases[] = {
      {R"({"isMuteAudio":false})", false, true},
      {R"({"isMuteAudio":true})", true, true},
      {R"({"isMuteAudio":false,"isMusicOn":false})", false, false},
      {R"({"isMuteAudio":true,"isMusicOn":false})", true, false},
  };
  for (const auto& c : cases) {
    Start();
    Store(c.stored);
    std::vector<std::pair<bool, bool>> calls;
    // The handler has to be in place before Init, which calls it exactly once with the loaded
    // switches. The first two records lack isMusicOn and expect music on.
    PlayerPrefsManager::SetAudioSwitchHandler([&](bool m, bool on) { calls.emplace_back(m, on); });
    PlayerPrefsManager::Init();
    ASSERT_EQ(calls.size(), 1u) << c.stored;
    EXPECT_EQ(calls[0], (std::pair<bool, bool>{c.muted, c.musicOn})) << c.stored;
  }
}

TEST_F(PlayerTest, FailedSaveKeepsTheChangesAndRetries) {
  test::ExpectErrorLines();
  StartAndInit();
  harness_->Wait(0.2);
  // A directory under the temporary name that the save uses, which contains the process id, makes
  // the write fail while the stored record stays as it was.
  std::string blocker = harness_->App().DataDir() + ".userDataKey." + std::to_string(::getpid()) + ".tmp";
  std::filesystem::create_directory(blocker);
  LogCapture log;
  PlayerPrefsManager::AddGold(5);
  harness_->Wait(0.5);
  int errors = 0;
  for (const auto& l : log.Lines())
    if (l.level == LogLevel::Error && l.text.rfind("cannot save the player record: ", 0) == 0) ++errors;
  EXPECT_EQ(errors, 1) << "reported once, not on every poll";
  EXPECT_TRUE(PlayerPrefsManager::NeedSave());
  EXPECT_EQ(StoredJson()["gold"], 0.0);

  // With the obstacle gone, the pending change is written without a further call: gold goes from 0
  // to 5 on disk and NeedSave falls back to false.
  std::filesystem::remove(blocker);
  harness_->Wait(0.2);
  EXPECT_EQ(StoredJson()["gold"], 5.0);
  EXPECT_FALSE(PlayerPrefsManager::NeedSave());
}

TEST_F(PlayerTest, ProgressSurvivesARestart) {
  StartAndInit();
  PlayerPrefsManager::AddGold(100);
  PlayerPrefsManager::AddLevel();
  WarehouseProxy::GetItem(5, 3);
  Live().isExpressAD = false;
  PlayerPrefsManager::Save();
  // The save goes out on a later poll, so the game needs some frames before Start tears it down.
  harness_->Wait(0.2);

  Start();
  EXPECT_TRUE(PlayerPrefsManager::GetSaveData());
  PlayerPrefsManager::Init();
  EXPECT_EQ(Live().gold, 100.0f);
  EXPECT_EQ(PlayerPrefsManager::GetLevel(), 2);
  EXPECT_EQ(WarehouseProxy::GetItemCount(5), 3);
  EXPECT_FALSE(Live().isExpressAD);
  EXPECT_FALSE(Live().IsNewPlayer);
  EXPECT_EQ(Live().vitality, 10);
}

}  // namespace
}  // namespace vz
