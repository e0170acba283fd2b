/*
 * Loads the configuration tables at start-up and answers look-ups on them afterwards. Tables add
 * their tasks first; Init runs them, and each completed load files its table and then takes its
 * task off the list. PollLoaded waits for that list to empty, then either quits the application
 * because a table failed, or builds the ordered lists and calls the boot's callback. All of this
 * shares the one State behind S(). Look-ups by id or key work as soon as their table is filed,
 * lists only after the poll is done.
 */
#include "config/CfgManager.h"

#include <unordered_map>

#include "config/CfgLine.h"
#include "config/tables/CfgEnums.h"
#include "config/tables/LanguageCfg.h"
#include "core/ScheduleHelper.h"
#include "engine/app/Application.h"
#include "engine/foundation/Log.h"

namespace vz {
namespace {

using Record = std::shared_ptr<const BaseCfg>;

// Records by id, remembering the order in which the ids first appeared.
struct IdMap {
  std::unordered_map<int32_t, Record> byId;
  std::vector<int32_t> order;
};

struct State {
  std::unordered_map<std::string, IdMap> cfgDic;
  // Built by PollLoaded alone, so it stays empty when start-up is stopped.
  std::unordered_map<std::string, std::vector<Record>> cfgListDic;
  std::unordered_map<std::string, std::unordered_map<std::string, Record>> uniqueKeyCfgDic;
  Action initCallback;
  // Tasks registered and not yet finished; the poll waits while one is left.
  std::vector<Action> loadCfgTaskList;
  int32_t scheduleIndex = 0;
  bool started = false;
  // Holds addresses, not table names; a single entry stops start-up.
  std::vector<std::string> failedTables;
  bool ready = false;
};

State& S() {
  // Built on first use, so a table can register even from a static initializer in another source
  // file.
  static State s;
  return s;
}

// A file with thousands of bad lines would drown the log; the first ones tell the story.
constexpr int kMaxLinesReported = 20;

}  // namespace

void CfgManager::Init(Action callback) {
  State& s = S();
  // Tables load once per process; a second start would run the boot's callback twice.
  if (s.started) {
    Log::Warning("CfgManager.Init called again: ignored");
    return;
  }
  s.started = true;
  s.initCallback = std::move(callback);
  // A task may finish (and leave the list) while the loop runs.
  std::vector<Action> tasks = s.loadCfgTaskList;
  for (const Action& task : tasks)
    if (task) task();
  s.scheduleIndex = ScheduleHelper::Schedule(Action(&CfgManager::PollLoaded), 0, ScheduleHelper::Repeatforever, 0);
}

void CfgManager::PollLoaded() {
  State& s = S();
  if (!s.loadCfgTaskList.empty()) return;
  // Comes before both outcomes below; otherwise each later tick would report the failure or run
  // the callback again.
  ScheduleHelper::UnSchedule(s.scheduleIndex);
  if (!s.failedTables.empty()) {
    std::string names;
    for (const auto& t : s.failedTables) names += (names.empty() ? "" : ", ") + t;
    Log::Error("start-up stopped: " + std::to_string(s.failedTables.size()) +
               (s.failedTables.size() == 1 ? " configuration table" : " configuration tables") +
               " could not be loaded: " + names);
    if (Application* app = Application::Current()) app->Quit(kLoadFailedExitCode);
    return;
  }
  for (const auto& [name, table] : s.cfgDic) {
    std::vector<Record> list;
    list.reserve(table.order.size());
    // at() finds every id, because FileTable fills `order` and `byId` together.
    for (int32_t id : table.order) list.push_back(table.byId.at(id));
    s.cfgListDic[name] = std::move(list);
  }
  // Set before the callback runs, so that IsReady() and GetCfgList already answer inside it.
  s.ready = true;
  if (s.initCallback) {
    // Calling a copy keeps the function alive even if the State is replaced while it runs.
    Action callback = s.initCallback;
    callback();
  }
}

void CfgManager::AddLoadTask(Action task) { S().loadCfgTaskList.push_back(std::move(task)); }

// LoadTable calls this after a failed table too; otherwise the poll would wait forever and never
// report the failure. Tasks are matched by equality, so `task` must wrap the very function that
// was registered. An unknown task changes nothing.
void CfgManager::FinishLoadTask(const Action& task) {
  auto& list = S().loadCfgTaskList;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == task) {
      list.erase(it);
      return;
    }
}

bool CfgManager::FileTable(const std::string& tableName, const std::string& fileName, const TextAsset* text,
                           RecordFactory make) {
  State& s = S();
  const std::string address = std::string(cfgPath) + fileName;
  if (!text) {
    Log::Error(address + ": the table file of " + tableName + " is missing or cannot be read");
    s.failedTables.push_back(address);
    return false;
  }
  IdMap idMap;
  std::unordered_map<std::string, Record> keyMap;
  int bad = 0;
  const std::string& all = text->text;
  // Editors may put a UTF-8 byte-order mark in front; it is no part of the first id.
  size_t start = all.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  // Without a further line break `end` is the text's size and `start` becomes size + 1, which ends
  // the loop. For "1^2\n" the last round sees an empty piece at offset 4 and skips it.
  for (int lineNo = 1; start <= all.size(); ++lineNo) {
    size_t end = all.find(lineBreak, start);
    if (end == std::string::npos) end = all.size();
    std::string_view piece(all.data() + start, end - start);
    start = end + 1;
    // Blank lines are skipped but still counted, so the reported line numbers match the file.
    if (piece.empty()) continue;
    CfgLine line(piece);
    // The record's constructor does the reading, so line.Ok() means something only after this
    // call.
    Record record = make(line);
    if (!line.Ok()) {
      if (++bad <= kMaxLinesReported) Log::Error(address + " line " + std::to_string(lineNo) + ": " + line.Error());
      continue;
    }
    // Must be tested before the record is stored. Ids 5, 7, 5 give the order 5, 7, and the later
    // record takes over the first place.
    if (!idMap.byId.count(record->Id)) idMap.order.push_back(record->Id);
    idMap.byId[record->Id] = record;
    // The last record with a key wins; in a table without keys all records share the entry "".
    keyMap[record->GetUniqueKey()] = record;
  }
  if (bad > 0) {
    if (bad > kMaxLinesReported)
      Log::Error(address + ": " + std::to_string(bad - kMaxLinesReported) + " more malformed lines not shown");
    s.failedTables.push_back(address);
    return false;
  }
  // Reached only when every line parsed, so a table is filed whole or not at all.
  s.cfgDic[tableName] = std::move(idMap);
  s.uniqueKeyCfgDic[tableName] = std::move(keyMap);
  return true;
}

Record CfgManager::Find(const std::string& table, int32_t id, bool err) {
  const State& s = S();
  auto t = s.cfgDic.find(table);
  if (t == s.cfgDic.end()) {
    if (err) Log::Error(table + " can not find!");
    return nullptr;
  }
  auto r = t->second.byId.find(id);
  if (r == t->second.byId.end()) {
    if (err) Log::Error(table + " can not find by id : " + std::to_string(id));
    return nullptr;
  }
  return r->second;
}

Record CfgManager::FindByKey(const std::string& table, const std::string& key, bool err) {
  const State& s = S();
  auto t = s.uniqueKeyCfgDic.find(table);
  if (t == s.uniqueKeyCfgDic.end()) {
    if (err) Log::Error(table + " can not find!");
    return nullptr;
  }
  auto r = t->second.find(key);
  if (r == t->second.end()) {
    if (err) Log::Error(table + " can not find by id : " + key);
    return nullptr;
  }
  return r->second;
}

// The pointer leads into the State itself; GetCfgList copies from it at once. Null until the poll
// has built the lists.
const std::vector<Record>* CfgManager::List(const std::string& table) {
  const State& s = S();
  auto it = s.cfgListDic.find(table);
  return it == s.cfgListDic.end() ? nullptr : &it->second;
}

// Visits the records in hash order, not file order; GetCfgObj sorts them by id through its own
// map.
void CfgManager::ForEachRecord(const std::string& table, const std::function<void(const Record&)>& fn) {
  const State& s = S();
  auto it = s.cfgDic.find(table);
  if (it == s.cfgDic.end()) return;
  for (const auto& [id, record] : it->second.byId) fn(record);
}

// {3, 12} gives "3-12". The separator must stay the one the tables use in GetUniqueKey, or
// look-ups by key find nothing.
std::string CfgManager::JoinKey(const std::vector<int32_t>& ids) {
  std::string key;
  for (size_t i = 0; i < ids.size(); ++i) key += (i ? "-" : "") + std::to_string(ids[i]);
  return key;
}

std::string CfgManager::JoinKey(const std::vector<std::string>& ids) {
  std::string key;
  for (size_t i = 0; i < ids.size(); ++i) key += (i ? "-" : "") + ids[i];
  return key;
}

std::string CfgManager::GetLanguage(int32_t id, bool isLog) {
  if (auto cfg = GetCfg<LanguageCfg>(id, isLog)) return cfg->chs;
  if (isLog) Log::Error("can not find LanguageCfg by id = " + std::to_string(id));
  return {};
}

std::string CfgManager::GetRoleAttLanguage(RoleAttType type) { return GetLanguage(static_cast<int32_t>(type), true); }

size_t CfgManager::PendingTaskCount() { return S().loadCfgTaskList.size(); }
bool CfgManager::IsReady() { return S().ready; }
const std::vector<std::string>& CfgManager::FailedTables() { return S().failedTables; }
// Also drops the registered load tasks, so they must be added again before another Init.
void CfgManager::ResetForTests() { S() = State{}; }

}  // namespace vz
