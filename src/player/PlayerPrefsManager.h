#pragma once
// PlayerPrefsManager: owns the saved player record. Changes only mark it dirty; a poll
// every 0.1 s writes the whole record once when it is dirty, and SaveNow when the game
// ends. A once-per-second tick counts play time and raises DayReset when the local
// calendar day changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "player/UserData.h"

namespace vz {

class PlayerPrefsManager {
 public:
  /// The key of the record in the key-value store.
  static constexpr const char* userDataKey = "userDataKey";

  /// The live record: a new player's until Init loads the stored one.
  static UserData& userData();
  /// The same record, for holders that must keep it (the warehouse).
  static const std::shared_ptr<UserData>& SharedUserData();

  /// Loads the stored record, applies the mute setting, indexes the warehouse, starts the
  /// tick and the save poll, and clears IsNewPlayer. Once, after the tables are in.
  static void Init();
  /// True once Init has loaded the stored record and started the save poll.
  static bool Initialised();
  /// Makes the stored record live. False (the live record unchanged) when there is none,
  /// it is empty, or it cannot be read; unreadable text is kept aside under a new key.
  static bool GetSaveData();
  /// Marks the record for the next save poll.
  static void Save();
  /// Writes pending changes at once (before the application quits). Nothing before Init:
  /// the stored record has not been read yet, so the live one must not replace it.
  /// False when the write failed.
  static bool SaveNow();
  static bool NeedSave();
  /// Tells the player that progress cannot be saved; true when the message was shown.
  /// Called on failed saves until it has been shown once, again after a save succeeded.
  static void SetSaveFailureHandler(std::function<bool()> handler);

  /// Adds to vitality; at least 0, and at most the cap of DisorderlyCfg record 1 unless
  /// `overMax`. Raises VitalityChange.
  static void AddVitality(int32_t addVal, bool overMax, const std::string& reason = "");
  /// Adds to gold, at least 0. Raises GoldChange.
  static void AddGold(int32_t addVal, const std::string& reason = "");
  /// Adds to money, at least 0. Raises MoneyChange.
  static void AddMoney(int32_t addVal, const std::string& reason = "");
  /// Next level, 5 wraps to 1.
  static void AddLevel();
  static int32_t GetLevel();
  /// Marks the level at a map place ("fruits", "carriage", ...) as won at least once.
  static void FinishLevel(const std::string& place);
  static bool IsLevelFinished(const std::string& place);

  /// How the record's sound switches reach the audio: `muted` silences everything,
  /// `musicOn` the music alone. The audio layer installs it at start-up.
  static void SetAudioSwitchHandler(std::function<void(bool muted, bool musicOn)> handler);
  /// Hands the record's isMuteAudio and isMusicOn to the audio (Init does, and so does the
  /// settings screen after a change).
  static void ApplyAudioSwitches();

  static void ResetForTests();

 private:
  static void DoSave();
  static void secondUpdate();
  static void dayReset();
};

}  // namespace vz
