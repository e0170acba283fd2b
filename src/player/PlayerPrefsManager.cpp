#include "player/PlayerPrefsManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

#include "config/CfgManager.h"
#include "config/tables/DisorderlyCfg.h"
#include "core/ListenerManager.h"
#include "core/MathHelper.h"
#include "core/ScheduleHelper.h"
#include "core/TimeHelper.h"
#include "engine/assets/KeyValueStore.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/Log.h"
#include "player/WarehouseProxy.h"

namespace vz {
namespace {

struct State {
  std::shared_ptr<UserData> userData = std::make_shared<UserData>();
  bool needSave = false;
  bool initialised = false;
  bool saveFailing = false;  // the last write failed; logged once until one succeeds
  bool playerTold = false;   // the player knows saving fails, until a save succeeds
  // The stored record could not be read nor moved aside: never write over it.
  bool storedRecordUntouchable = false;
  // The stored text the record was read from, when it was read whole; empty otherwise.
  std::string loadedText;
  std::function<void(bool, bool)> audioSwitchHandler;
  std::function<bool()> saveFailureHandler;
};

State& S() {
  static State s;
  return s;
}

// "userDataKey.damaged-20240131-235959", with "-2", "-3"... when taken.
std::string AsideKey() {
  std::time_t t = static_cast<std::time_t>(std::floor(Clock::LocalSecondsSinceEpoch()));
  std::tm tm{};
  gmtime_r(&t, &tm);  // the clock is already local wall time
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = std::string(PlayerPrefsManager::userDataKey) + ".damaged-" + stamp;
  std::string key = base;
  for (int n = 2; KeyValueStore::HasKey(key); ++n) key = base + "-" + std::to_string(n);
  return key;
}

// Moves unreadable stored text out of the way before the next save replaces it.
std::string KeepAside() {
  std::string key = AsideKey();
  std::string error;
  if (!KeyValueStore::RenameKey(PlayerPrefsManager::userDataKey, key, &error))
    return "could not be kept aside (" + error + ") and will be replaced by the next save";
  return "was kept as " + KeyValueStore::PathOf(key);
}

// Values a stored record may hold that the game never writes: negative amounts, a level
// index outside 1..5. They come back into range, so every counter and button works.
void ClampIntoRange(UserData& d) {
  std::string fixed;
  auto note = [&](const char* name) { fixed += (fixed.empty() ? "" : ", ") + std::string(name); };
  if (!(d.gold >= 0)) d.gold = 0, note("gold");
  if (!(d.money >= 0)) d.money = 0, note("money");
  if (d.vitality < 0) d.vitality = 0, note("vitality");
  if (d.gameCostTime < 0) d.gameCostTime = 0, note("gameCostTime");
  if (d.curLevelIndex < 1 || d.curLevelIndex > 5) {
    d.curLevelIndex = MathHelper::InArea(d.curLevelIndex, 1, 5);
    note("curLevelIndex");
  }
  if (!fixed.empty()) Log::Warning("the saved record held values out of range, brought into range: " + fixed);
}

}  // namespace

UserData& PlayerPrefsManager::userData() { return *S().userData; }
const std::shared_ptr<UserData>& PlayerPrefsManager::SharedUserData() { return S().userData; }

void PlayerPrefsManager::Init() {
  // A second run would start a second tick and save poll.
  if (S().initialised) {
    Log::Warning("PlayerPrefsManager.Init called again: ignored");
    return;
  }
  S().initialised = true;
  GetSaveData();
  ApplyAudioSwitches();
  WarehouseProxy::Init();
  ScheduleHelper::Schedule(Action(&PlayerPrefsManager::secondUpdate), 1, ScheduleHelper::Repeatforever, 0);
  ScheduleHelper::Schedule(Action(&PlayerPrefsManager::DoSave), 0.1f, ScheduleHelper::Repeatforever, 0);
  userData().IsNewPlayer = false;
  // A new player's record, or one mended on reading, is written on the first poll. One read
  // back whole and unchanged is not written again: its two fsyncs were on the way to the
  // first picture of every start. (The tick's count goes with the next save, as in play.)
  if (userData().ToJson() != S().loadedText) Save();
}

bool PlayerPrefsManager::Initialised() { return S().initialised; }

bool PlayerPrefsManager::GetSaveData() {
  S().loadedText.clear();
  std::string error;
  std::optional<std::string> text = KeyValueStore::GetString(userDataKey, &error);
  if (!text) {
    if (error.empty()) return false;  // there is none
    // It exists but cannot be read: move it aside, or else never write over it.
    std::string key = AsideKey(), moveError;
    if (KeyValueStore::RenameKey(userDataKey, key, &moveError)) {
      Log::Error("cannot read the saved record (" + error + "); it was kept as " + KeyValueStore::PathOf(key) +
                 "; starting from a new record");
    } else {
      S().storedRecordUntouchable = true;
      Log::Error("cannot read the saved record (" + error + ") nor move it aside (" + moveError +
                 "); it is left as it is and this run's progress is not saved");
    }
    return false;
  }
  if (text->empty()) return false;

  UserData loaded;
  UserData::ReadResult read = UserData::FromJson(*text, loaded);
  if (!read.ok) {
    Log::Error("the saved record under \"" + std::string(userDataKey) + "\" cannot be read (" + read.problem +
               "); the stored text " + KeepAside() + "; starting from a new record");
    return false;
  }
  if (!read.badMembers.empty()) {
    std::string names;
    for (const auto& m : read.badMembers) names += (names.empty() ? "" : ", ") + m;
    Log::Error("the saved record under \"" + std::string(userDataKey) + "\" has unreadable members (" + names +
               "), which start from their defaults; the stored text " + KeepAside());
  }
  ClampIntoRange(loaded);
  S().userData = std::make_shared<UserData>(std::move(loaded));
  if (read.badMembers.empty()) S().loadedText = std::move(*text);
  return true;
}

void PlayerPrefsManager::Save() { S().needSave = true; }
bool PlayerPrefsManager::NeedSave() { return S().needSave; }

bool PlayerPrefsManager::SaveNow() {
  if (!S().initialised) return true;
  DoSave();
  return !S().needSave;
}

void PlayerPrefsManager::SetSaveFailureHandler(std::function<bool()> handler) {
  S().saveFailureHandler = std::move(handler);
}

void PlayerPrefsManager::DoSave() {
  State& s = S();
  if (!s.needSave) return;
  s.needSave = false;
  std::string error;
  if (s.storedRecordUntouchable) {
    error = "the stored record could not be read and is kept as it is";
  } else if (KeyValueStore::SetString(userDataKey, s.userData->ToJson(), &error)) {
    if (s.saveFailing) Log::Info("the player record is saved again");
    s.saveFailing = false;
    s.playerTold = false;
    return;
  }
  // Keep the changes pending: the next poll tries again.
  s.needSave = true;
  if (!s.saveFailing) Log::Error("cannot save the player record: " + error);
  s.saveFailing = true;
  // The toast may not exist yet in the first frames: try until the player was told.
  if (!s.playerTold && s.saveFailureHandler) s.playerTold = s.saveFailureHandler();
}

void PlayerPrefsManager::AddVitality(int32_t addVal, bool overMax, const std::string&) {
  UserData& d = userData();
  d.vitality = MathHelper::SaturatingAdd(d.vitality, addVal);
  if (d.vitality < 0) d.vitality = 0;
  if (!overMax) {
    // Without the cap record there is no upper limit.
    auto cfg = CfgManager::GetCfg<DisorderlyCfg>(static_cast<int32_t>(1), true);
    if (cfg && !cfg->mixedValue.empty() && d.vitality > cfg->mixedValue[0]) d.vitality = cfg->mixedValue[0];
  }
  Save();
  ListenerManager::Trigger(GEventType::VitalityChange);
}

void PlayerPrefsManager::AddGold(int32_t addVal, const std::string&) {
  UserData& d = userData();
  d.gold += static_cast<float>(addVal);
  if (d.gold < 0) d.gold = 0;
  Save();
  ListenerManager::Trigger(GEventType::GoldChange);
}

void PlayerPrefsManager::AddMoney(int32_t addVal, const std::string&) {
  UserData& d = userData();
  d.money += static_cast<float>(addVal);
  if (d.money < 0) d.money = 0;
  Save();
  ListenerManager::Trigger(GEventType::MoneyChange);
}

void PlayerPrefsManager::AddLevel() {
  UserData& d = userData();
  d.curLevelIndex = d.curLevelIndex >= 5 ? 1 : d.curLevelIndex + 1;
  Save();
}

int32_t PlayerPrefsManager::GetLevel() { return userData().curLevelIndex; }

void PlayerPrefsManager::FinishLevel(const std::string& place) {
  if (place.empty() || IsLevelFinished(place)) return;
  userData().finishedLevels.push_back(place);
  Save();
}

bool PlayerPrefsManager::IsLevelFinished(const std::string& place) {
  const auto& done = userData().finishedLevels;
  return std::find(done.begin(), done.end(), place) != done.end();
}

void PlayerPrefsManager::secondUpdate() {
  UserData& d = userData();
  d.gameCostTime = MathHelper::SaturatingAdd(d.gameCostTime, 1);
  if (TimeHelper::GetNowDay() != d.markDay) dayReset();
}

void PlayerPrefsManager::dayReset() {
  userData().markDay = TimeHelper::GetNowDay();
  ListenerManager::Trigger(GEventType::DayReset);
}

void PlayerPrefsManager::SetAudioSwitchHandler(std::function<void(bool, bool)> handler) {
  S().audioSwitchHandler = std::move(handler);
}

void PlayerPrefsManager::ApplyAudioSwitches() {
  if (S().audioSwitchHandler) S().audioSwitchHandler(userData().isMuteAudio, userData().isMusicOn);
}

void PlayerPrefsManager::ResetForTests() { S() = State{}; }

}  // namespace vz
