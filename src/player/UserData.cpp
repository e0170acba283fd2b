/*
 * Converts the player record to and from its stored JSON text. Reading is tolerant: text that is
 * not a JSON object is refused as a whole, while a single unreadable member is only named in
 * badMembers and the rest still loads. PlayerPrefsManager compares ToJson's output with the text
 * it loaded to decide whether a save is due at start, so the written form has to stay stable from
 * one run to the next.
 */
#include "player/UserData.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "core/TimeHelper.h"
#include "engine/foundation/JsonRead.h"

namespace vz {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The shortest text of the float, as a double, so 0.1f is written 0.1 and not
// 0.10000000149011612.
double FloatForJson(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  // Starts as the plain widened value, which stays if the parse below yields nothing.
  double d = f;
  std::from_chars(buf, r.ptr, d);
  return d;
}

// The saved record is read by the rules every JSON document of the game shares.
template <class T>
bool Read(const json& v, T& out) {
  // Value answers with a problem text, and an empty one means the read succeeded.
  return JsonRead::Value(v, out).empty();
}

// A list of names, each kept once; anything else in it makes the whole member unreadable, so
// a damaged list never marks a level done that was not.
bool ReadPlaces(const json& v, std::vector<std::string>& out) {
  if (!v.is_array()) return false;
  // Collected apart from `out`, so a bad element found halfway leaves the caller's list as it was.
  // For example ["fruits", "fruits", "carriage"] gives two names, and ["fruits", 3] gives none and
  // fails.
  std::vector<std::string> list;
  for (const json& e : v) {
    if (!e.is_string()) return false;
    std::string name = e.get<std::string>();
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
  }
  out = std::move(list);
  return true;
}

}  // namespace

// Starting at today keeps the first tick of a new player from raising a day reset.
UserData::UserData() : markDay(TimeHelper::GetNowDay()) {}

std::string UserData::ToJson() const {
  // The ordered type keeps members as inserted; plain json would sort them by name. Reordering
  // these lines changes the text, so existing records would be written again at the next start.
  ordered_json j;
  j["isMuteAudio"] = isMuteAudio;
  j["gold"] = FloatForJson(gold);
  j["money"] = FloatForJson(money);
  j["vitality"] = vitality;
  j["lastGetVitalityTime"] = lastGetVitalityTime;
  j["gameCostTime"] = gameCostTime;
  j["markDay"] = markDay;
  j["curLevelIndex"] = curLevelIndex;
  j["IsNewPlayer"] = IsNewPlayer;
  j["RoleLv"] = RoleLv;
  ordered_json items = ordered_json::array();
  for (const auto& item : warehouseItems) {
    ordered_json e;
    // A null entry is written as id 0, count 0 rather than dereferenced.
    e["id"] = item ? item->id : 0;
    e["count"] = item ? item->count : 0;
    items.push_back(std::move(e));
  }
  j["warehouseItems"] = std::move(items);
  j["isExpressAD"] = isExpressAD;
  j["isMusicOn"] = isMusicOn;
  j["finishedLevels"] = finishedLevels;
  return j.dump();
}

UserData::ReadResult UserData::FromJson(std::string_view text, UserData& out) {
  ReadResult result;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // tested next.
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    result.problem = "it is not valid JSON";
    return result;
  }
  if (!j.is_object()) {
    result.problem = "it is not a JSON object";
    return result;
  }
  result.ok = true;
  // A member that is absent or null keeps the value `out` has.
  auto member = [&](const char* name, auto reader, auto& field) {
    // Absent and null both count as not given, which lets older records load without being
    // reported as damaged.
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!reader(*it, field)) result.badMembers.emplace_back(name);
  };
  member("isMuteAudio", Read<bool>, out.isMuteAudio);
  member("gold", Read<float>, out.gold);
  member("money", Read<float>, out.money);
  member("vitality", Read<int32_t>, out.vitality);
  member("lastGetVitalityTime", Read<std::string>, out.lastGetVitalityTime);
  member("gameCostTime", Read<int32_t>, out.gameCostTime);
  member("markDay", Read<double>, out.markDay);
  member("curLevelIndex", Read<int32_t>, out.curLevelIndex);
  member("IsNewPlayer", Read<bool>, out.IsNewPlayer);
  member("RoleLv", Read<int32_t>, out.RoleLv);
  member("isExpressAD", Read<bool>, out.isExpressAD);
  member("isMusicOn", Read<bool>, out.isMusicOn);
  member("finishedLevels", ReadPlaces, out.finishedLevels);

  auto items = j.find("warehouseItems");
  if (items != j.end() && !items->is_null()) {
    if (!items->is_array()) {
      result.badMembers.emplace_back("warehouseItems");
    } else {
      // Entries are judged one by one: in [{"id":3,"count":2}, 7] the first is kept and index 1 is
      // reported. An entry lacking id or count keeps 0 for it.
      std::vector<std::shared_ptr<WarehouseItemInfo>> list;
      for (size_t i = 0; i < items->size(); ++i) {
        const json& e = (*items)[i];
        auto info = std::make_shared<WarehouseItemInfo>();
        bool good = e.is_object();
        if (good) {
          auto id = e.find("id"), count = e.find("count");
          if (id != e.end() && !id->is_null()) good = Read(*id, info->id);
          // The test of `good` keeps a readable count from hiding an unreadable id.
          if (good && count != e.end() && !count->is_null()) good = Read(*count, info->count);
        }
        if (good) {
          list.push_back(std::move(info));
        } else {
          result.badMembers.push_back(JsonRead::Index("warehouseItems", i));
        }
      }
      // Replaces the list even when some entries were dropped. Repeated ids are kept here; the
      // warehouse index settles on the last one.
      out.warehouseItems = std::move(list);
    }
  }
  return result;
}

}  // namespace vz
