#include "engine/script/ScriptDomain.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace vz {

namespace {

// The count hook runs this often; past the budget it runs on every instruction, so a
// script that catches the budget error with pcall is stopped by its very next step.
constexpr int kHookEvery = 1000;

// The functions of the base library a sandboxed script must not have: they read files,
// compile code from text or bytes, or steer the collector past the memory cap's reach.
constexpr const char* kRemovedGlobals[] = {"dofile", "loadfile", "load", "require", "collectgarbage", "print"};

}  // namespace

struct ScriptDomain::State {
  lua_State* L = nullptr;
  size_t used = 0;
  size_t cap = 0;
  int64_t budget = 0;
  int64_t executed = 0;
  bool exhausted = false;
  std::vector<Function> functions;
  // The last answer of a game function, pushed after the C++ call has unwound.
  std::string answer;
  char failure[256] = {};
  // From the symbol file: the chunk name and where each source file sits in the package.
  std::string chunk = "HotFix_Project";
  struct Range {
    std::string file;
    int first = 1;
    int count = 0;
  };
  std::vector<Range> ranges;
};

namespace {

using State = ScriptDomain::State;

State* StateOf(lua_State* L) { return *static_cast<State**>(lua_getextraspace(L)); }

void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
  auto* s = static_cast<State*>(ud);
  const size_t old = ptr ? osize : 0;  // for a new block osize names its kind, not a size
  if (nsize == 0) {
    std::free(ptr);
    s->used -= old;
    return nullptr;
  }
  if (nsize > old && s->used - old + nsize > s->cap) return nullptr;  // Lua raises "not enough memory"
  void* grown = std::realloc(ptr, nsize);
  if (!grown) return nullptr;
  s->used = s->used - old + nsize;
  return grown;
}

void CountHook(lua_State* L, lua_Debug*) {
  State* s = StateOf(L);
  s->executed += s->exhausted ? 1 : kHookEvery;
  if (s->executed <= s->budget) return;
  if (!s->exhausted) {
    s->exhausted = true;
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
  }
  luaL_error(L, "instruction budget of %I exceeded", static_cast<lua_Integer>(s->budget));
}

int ErrorHandler(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  if (!msg) msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  luaL_traceback(L, L, msg, 1);
  return 1;
}

// Game.<name>(text): no C++ object may be alive when Lua raises, so the answer and any
// failure are parked in the state and pushed or raised after the call returned.
int CallExposed(lua_State* L) {
  State* s = StateOf(L);
  const auto index = static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(1)));
  size_t len = 0;
  const char* arg = lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER ? lua_tolstring(L, 1, &len) : "";
  bool hasAnswer = false;
  bool failed = false;
  {
    try {
      std::optional<std::string> answer = s->functions[index](std::string(arg, len));
      hasAnswer = answer.has_value();
      if (hasAnswer) s->answer = std::move(*answer);
    } catch (const std::exception& e) {
      failed = true;
      std::snprintf(s->failure, sizeof s->failure, "%s", e.what());
    }
  }
  if (failed) return luaL_error(L, "%s", s->failure);
  if (!hasAnswer) return 0;
  lua_pushlstring(L, s->answer.data(), s->answer.size());
  return 1;
}

// Looks up arg 1 (a dotted path of tables) and its function arg 2, and calls it.
int InvokeByPath(lua_State* L) {
  const char* path = luaL_checkstring(L, 1);
  const char* method = luaL_checkstring(L, 2);
  lua_pushglobaltable(L);
  for (const char* part = path;;) {
    const char* dot = std::strchr(part, '.');
    const size_t n = dot ? static_cast<size_t>(dot - part) : std::strlen(part);
    lua_pushlstring(L, part, n);
    lua_gettable(L, -2);
    lua_remove(L, -2);
    if (!lua_istable(L, -1)) return luaL_error(L, "type %s not found", path);
    if (!dot) break;
    part = dot + 1;
  }
  lua_getfield(L, -1, method);
  if (!lua_isfunction(L, -1)) return luaL_error(L, "method %s.%s not found", path, method);
  lua_call(L, 0, 0);
  return 0;
}

std::string ToText(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNIL:
      return "nil";
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TNUMBER:
    case LUA_TSTRING: {
      size_t n = 0;
      const char* t = lua_tolstring(L, index, &n);
      return std::string(t, n);
    }
    default:
      return luaL_typename(L, index);
  }
}

}  // namespace

ScriptDomain::ScriptDomain(ScriptLimits limits) : state_(std::make_unique<State>()) {
  State* s = state_.get();
  s->cap = limits.maxMemoryBytes;
  s->budget = limits.maxInstructionsPerCall;
  s->L = lua_newstate(Allocate, s);
  lua_State* L = s->L;
  *static_cast<State**>(lua_getextraspace(L)) = s;
  const luaL_Reg libs[] = {{LUA_GNAME, luaopen_base},
                           {LUA_STRLIBNAME, luaopen_string},
                           {LUA_TABLIBNAME, luaopen_table},
                           {LUA_MATHLIBNAME, luaopen_math},
                           {LUA_UTF8LIBNAME, luaopen_utf8}};
  for (const luaL_Reg& lib : libs) {
    luaL_requiref(L, lib.name, lib.func, 1);
    lua_pop(L, 1);
  }
  for (const char* name : kRemovedGlobals) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  // string.dump would turn functions into bytecode; nothing here may make or take any.
  lua_getglobal(L, LUA_STRLIBNAME);
  lua_pushnil(L);
  lua_setfield(L, -2, "dump");
  lua_pop(L, 1);
  lua_newtable(L);
  lua_setglobal(L, "Game");
}

ScriptDomain::~ScriptDomain() {
  if (state_->L) lua_close(state_->L);
}

void ScriptDomain::Expose(const std::string& name, Function fn) {
  State* s = state_.get();
  lua_State* L = s->L;
  s->functions.push_back(std::move(fn));
  lua_getglobal(L, "Game");
  lua_pushinteger(L, static_cast<lua_Integer>(s->functions.size() - 1));
  lua_pushcclosure(L, CallExposed, 1);
  lua_setfield(L, -2, name.c_str());
  lua_pop(L, 1);
}

bool ScriptDomain::Run(int nargs, int nresults, std::string& error) {
  State* s = state_.get();
  lua_State* L = s->L;
  s->executed = 0;
  s->exhausted = false;
  lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookEvery);
  const int base = lua_gettop(L) - nargs;  // the function's slot
  lua_pushcfunction(L, ErrorHandler);
  lua_insert(L, base);
  const int status = lua_pcall(L, nargs, nresults, base);
  lua_remove(L, base);
  lua_sethook(L, nullptr, 0, 0);
  if (status == LUA_OK) return true;
  error = Readable(ToText(L, -1));
  if (status == LUA_ERRMEM) error = "memory cap of " + std::to_string(s->cap) + " bytes reached";
  lua_pop(L, 1);
  return false;
}

bool ScriptDomain::LoadAssembly(const std::string& package, const std::string& symbols, std::string& error) {
  State* s = state_.get();
  lua_State* L = s->L;
  if (!package.empty() && package[0] == LUA_SIGNATURE[0]) {
    error = "the package is bytecode; only source text is accepted";
    return false;
  }
  s->ranges.clear();
  if (!symbols.empty()) {
    const nlohmann::json doc = nlohmann::json::parse(symbols, nullptr, false);
    if (!doc.is_object() || !doc.contains("chunk") || !doc["chunk"].is_string()) {
      error = "the symbol file is not a symbol map";
      return false;
    }
    s->chunk = doc["chunk"].get<std::string>();
    for (const auto& f : doc.value("files", nlohmann::json::array())) {
      if (!f.is_object()) continue;
      s->ranges.push_back({f.value("file", std::string("?")), f.value("firstLine", 1), f.value("lineCount", 0)});
    }
  }
  const std::string chunkName = "=" + s->chunk;
  // Mode "t": text only, so no hand-made bytecode ever reaches the virtual machine.
  if (luaL_loadbufferx(L, package.data(), package.size(), chunkName.c_str(), "t") != LUA_OK) {
    error = Readable(ToText(L, -1));
    lua_pop(L, 1);
    return false;
  }
  if (!Run(0, 0, error)) return false;
  loaded_ = true;
  return true;
}

bool ScriptDomain::Invoke(const std::string& typeName, const std::string& method, std::string& error) {
  lua_State* L = state_->L;
  lua_pushcfunction(L, InvokeByPath);
  lua_pushlstring(L, typeName.data(), typeName.size());
  lua_pushlstring(L, method.data(), method.size());
  return Run(2, 0, error);
}

bool ScriptDomain::Evaluate(const std::string& code, std::string& result) {
  lua_State* L = state_->L;
  const int top = lua_gettop(L);
  const std::string asExpression = "return " + code;
  if (luaL_loadbufferx(L, asExpression.data(), asExpression.size(), "=console", "t") != LUA_OK) {
    lua_pop(L, 1);
    if (luaL_loadbufferx(L, code.data(), code.size(), "=console", "t") != LUA_OK) {
      result = ToText(L, -1);
      lua_pop(L, 1);
      return false;
    }
  }
  if (!Run(0, LUA_MULTRET, result)) return false;
  result.clear();
  for (int i = top + 1; i <= lua_gettop(L); ++i) {
    if (i > top + 1) result += "\t";
    result += ToText(L, i);
  }
  lua_settop(L, top);
  return true;
}

std::vector<std::string> ScriptDomain::Globals() const {
  lua_State* L = state_->L;
  std::vector<std::string> names;
  lua_pushglobaltable(L);
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING) names.emplace_back(lua_tostring(L, -2));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  std::sort(names.begin(), names.end());
  return names;
}

size_t ScriptDomain::MemoryInUse() const { return state_->used; }

// "HotFix_Project:12:" becomes "InstanceClass.lua:10:" wherever the chunk is named.
std::string ScriptDomain::Readable(const std::string& message) const {
  const State* s = state_.get();
  if (s->ranges.empty()) return message;
  const std::string key = s->chunk + ":";
  std::string out;
  size_t at = 0;
  while (true) {
    const size_t hit = message.find(key, at);
    if (hit == std::string::npos) break;
    size_t end = hit + key.size();
    while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end]))) ++end;
    out.append(message, at, hit - at);
    if (end == hit + key.size()) {
      out += key;
      at = end;
      continue;
    }
    const int line = std::atoi(message.c_str() + hit + key.size());
    std::string where = message.substr(hit, end - hit);
    for (const auto& r : s->ranges) {
      if (line >= r.first && line < r.first + r.count) {
        where = r.file + ":" + std::to_string(line - r.first + 1);
        break;
      }
    }
    out += where;
    at = end;
  }
  out.append(message, at, std::string::npos);
  return out;
}

}  // namespace vz
