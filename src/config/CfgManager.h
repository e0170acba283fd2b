#pragma once
// CfgManager: the registry of configuration tables. Every table registers a load task
// at start-up; Init starts them all and polls through the scheduler until the last one
// is in, then runs the boot's callback. Look-ups hand out the shared, read-only records.
//
// A table that is missing or has a malformed line is logged with its file and line, and
// start-up stops: the callback never runs and the application quits with code 2.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/BaseCfg.h"
#include "engine/assets/Assets.h"
#include "engine/foundation/Delegate.h"

namespace vz {

class CfgLine;
enum class RoleAttType : int32_t;

class CfgManager {
 public:
  /// Address prefix of every table asset, below the asset root.
  static constexpr const char* cfgPath = "Cfg/Auto/";
  static constexpr char lineBreak = '\n';
  /// Exit code of a start-up stopped by a table that could not be loaded.
  static constexpr int kLoadFailedExitCode = 2;

  /// Starts every registered load task once, then polls every scheduler tick; `callback`
  /// runs on the first tick at which all tables are in.
  static void Init(Action callback);

  /// The record of table T with that id, or null (logged when `err`).
  template <class T>
  static std::shared_ptr<const T> GetCfg(int32_t id, bool err) {
    return std::static_pointer_cast<const T>(Find(T::kTableName, id, err));
  }
  /// Key of the elements in decimal joined by "-".
  template <class T>
  static std::shared_ptr<const T> GetCfgByUniqueKey(const std::vector<int32_t>& ids, bool err) {
    return DoGetCfgByUniqueKey<T>(JoinKey(ids), err);
  }
  /// Key of the texts joined by "-".
  template <class T>
  static std::shared_ptr<const T> GetCfgByUniqueKey(const std::vector<std::string>& ids, bool err) {
    return DoGetCfgByUniqueKey<T>(JoinKey(ids), err);
  }
  /// Key main + "-" + sub.
  template <class T>
  static std::shared_ptr<const T> GetCfgByUniqueKey(int32_t main, int32_t sub, bool err) {
    return DoGetCfgByUniqueKey<T>(std::to_string(main) + "-" + std::to_string(sub), err);
  }
  /// A new list of all records of T in the order their ids first appear in the file;
  /// empty until every table is in.
  template <class T>
  static std::vector<std::shared_ptr<const T>> GetCfgList() {
    std::vector<std::shared_ptr<const T>> out;
    if (const auto* list = List(T::kTableName))
      for (const auto& r : *list) out.push_back(std::static_pointer_cast<const T>(r));
    return out;
  }
  /// A new map id -> record of all records of T; empty while T is not in.
  template <class T>
  static std::map<int32_t, std::shared_ptr<const T>> GetCfgObj() {
    std::map<int32_t, std::shared_ptr<const T>> out;
    ForEachRecord(T::kTableName, [&out](const std::shared_ptr<const BaseCfg>& r) {
      out.emplace(r->Id, std::static_pointer_cast<const T>(r));
    });
    return out;
  }

  /// The Chinese text of a LanguageCfg record, or "" (logged when `isLog`).
  static std::string GetLanguage(int32_t id, bool isLog);
  /// The display name of a role attribute: the text whose id is the attribute's value.
  static std::string GetRoleAttLanguage(RoleAttType type);

  // Registration and loading, used by the table classes.
  /// Adds a table's load task; all registrations happen before Init.
  static void AddLoadTask(Action task);
  /// The body of a table's LoadTask: requests its text and files its records.
  template <class T>
  static void LoadTable() {
    Assets::Load<TextAsset>(std::string(cfgPath) + T::kFileName, [](std::shared_ptr<TextAsset> asset) {
      FileTable(T::kTableName, T::kFileName, asset.get(), &MakeRecord<T>);
      FinishLoadTask(Action(&T::LoadTask));
    });
  }
  /// Removes a finished task from the list of tasks the poll waits for.
  static void FinishLoadTask(const Action& task);
  using RecordFactory = std::shared_ptr<const BaseCfg> (*)(CfgLine& line);
  /// Parses a table's text and files its records; on a missing text or a malformed line
  /// logs every problem, files nothing and marks the table failed. False on failure.
  static bool FileTable(const std::string& tableName, const std::string& fileName, const TextAsset* text,
                        RecordFactory make);

  // State, for the boot and for tests.
  static size_t PendingTaskCount();
  /// True once the poll has seen every table in and built the lists.
  static bool IsReady();
  /// Addresses of the tables that could not be loaded.
  static const std::vector<std::string>& FailedTables();
  static void ResetForTests();

 private:
  template <class T>
  static std::shared_ptr<const T> DoGetCfgByUniqueKey(const std::string& key, bool err) {
    return std::static_pointer_cast<const T>(FindByKey(T::kTableName, key, err));
  }
  template <class T>
  static std::shared_ptr<const BaseCfg> MakeRecord(CfgLine& line) {
    return std::make_shared<const T>(line);
  }
  static std::shared_ptr<const BaseCfg> Find(const std::string& table, int32_t id, bool err);
  static std::shared_ptr<const BaseCfg> FindByKey(const std::string& table, const std::string& key, bool err);
  static const std::vector<std::shared_ptr<const BaseCfg>>* List(const std::string& table);
  static void ForEachRecord(const std::string& table,
                            const std::function<void(const std::shared_ptr<const BaseCfg>&)>& fn);
  static std::string JoinKey(const std::vector<int32_t>& ids);
  static std::string JoinKey(const std::vector<std::string>& ids);
  static void PollLoaded();
};

}  // namespace vz
