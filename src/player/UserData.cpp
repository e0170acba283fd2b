#include "player/UserData.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/TimeHelper.h"

namespace vz {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The shortest text of the float, as a double, so 0.1f is written 0.1 and not
// 0.10000000149011612.
double FloatForJson(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, r.ptr, d);
  return d;
}

bool ReadBool(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

bool ReadInt(const json& v, int32_t& out) {
  if (v.is_number_integer()) {
    // Unsigned and signed both land here.
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(INT32_MAX)) return false;
      out = static_cast<int32_t>(u);
      return true;
    }
    auto i = v.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return false;
    out = static_cast<int32_t>(i);
    return true;
  }
  if (v.is_number_float()) {
    // Some writers give every number a fraction ("10.0"); accept whole values.
    double d = v.get<double>();
    if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return false;
    out = static_cast<int32_t>(d);
    return true;
  }
  return false;
}

bool ReadFloat(const json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadDouble(const json& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return std::isfinite(out);
}

bool ReadString(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

}  // namespace

UserData::UserData() : markDay(TimeHelper::GetNowDay()) {}

std::string UserData::ToJson() const {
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
    e["id"] = item ? item->id : 0;
    e["count"] = item ? item->count : 0;
    items.push_back(std::move(e));
  }
  j["warehouseItems"] = std::move(items);
  j["isExpressAD"] = isExpressAD;
  return j.dump();
}

UserData::ReadResult UserData::FromJson(std::string_view text, UserData& out) {
  ReadResult result;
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
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!reader(*it, field)) result.badMembers.emplace_back(name);
  };
  member("isMuteAudio", ReadBool, out.isMuteAudio);
  member("gold", ReadFloat, out.gold);
  member("money", ReadFloat, out.money);
  member("vitality", ReadInt, out.vitality);
  member("lastGetVitalityTime", ReadString, out.lastGetVitalityTime);
  member("gameCostTime", ReadInt, out.gameCostTime);
  member("markDay", ReadDouble, out.markDay);
  member("curLevelIndex", ReadInt, out.curLevelIndex);
  member("IsNewPlayer", ReadBool, out.IsNewPlayer);
  member("RoleLv", ReadInt, out.RoleLv);
  member("isExpressAD", ReadBool, out.isExpressAD);

  auto items = j.find("warehouseItems");
  if (items != j.end() && !items->is_null()) {
    if (!items->is_array()) {
      result.badMembers.emplace_back("warehouseItems");
    } else {
      std::vector<std::shared_ptr<WarehouseItemInfo>> list;
      for (size_t i = 0; i < items->size(); ++i) {
        const json& e = (*items)[i];
        auto info = std::make_shared<WarehouseItemInfo>();
        bool good = e.is_object();
        if (good) {
          auto id = e.find("id"), count = e.find("count");
          if (id != e.end() && !id->is_null()) good = ReadInt(*id, info->id);
          if (good && count != e.end() && !count->is_null()) good = ReadInt(*count, info->count);
        }
        if (good) {
          list.push_back(std::move(info));
        } else {
          result.badMembers.push_back("warehouseItems[" + std::to_string(i) + "]");
        }
      }
      out.warehouseItems = std::move(list);
    }
  }
  return result;
}

}  // namespace vz
