/*
 * Stores the registered component classes by name and by type, and uses them to turn template JSON
 * into field values, event calls and remapped references. Lookups of fields, handlers and
 * remappers walk from a class to its registered bases. Plain values are converted at once, while
 * event calls are checked by name first and find their target node in a step queued on the
 * PrefabContext. Readers report failure as a message, and an empty string means success.
 */
#include "engine/scene/ComponentRegistry.h"

#include <deque>

#include "engine/foundation/JsonRead.h"

namespace vz {
namespace {
// byName owns each Info and byType only points into it, so an entry lives until its name is
// registered again.
struct Store {
  std::map<std::string, std::unique_ptr<ComponentRegistry::Info>, std::less<>> byName;
  std::map<std::type_index, ComponentRegistry::Info*> byType;
};
// The store is built on first use, so classes can be registered during static initialisation
// whatever the order of the source files.
Store& S() {
  static Store s;
  return s;
}

}  // namespace

Node* PrefabContext::Resolve(const std::string& path) const {
  if (!root) return nullptr;
  // An empty path means the template's root, not the node being read.
  if (path.empty() || path == ".") return root;
  return root->Find(path);
}

ComponentRegistry::Info& ComponentRegistry::Add(const std::string& name, std::type_index type) {
  Store& s = S();
  auto info = std::make_unique<Info>();
  info->name = name;
  info->type = type;
  // Taken before the move below, which leaves info null.
  Info* raw = info.get();
  s.byName[name] = std::move(info);
  s.byType[type] = raw;
  return *raw;
}

const ComponentRegistry::Info* ComponentRegistry::Find(std::string_view name) {
  auto& m = S().byName;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second.get();
}

const ComponentRegistry::Info* ComponentRegistry::FindType(std::type_index type) {
  auto& m = S().byType;
  auto it = m.find(type);
  return it == m.end() ? nullptr : it->second;
}

const ComponentRegistry::Setter* ComponentRegistry::FindField(const Info& info, std::string_view field) {
  // The class itself is searched before its bases, so a field it registers under the same name
  // hides the inherited one.
  for (const Info* i = &info; i; i = i->base)
    if (auto it = i->fields.find(field); it != i->fields.end()) return &it->second;
  return nullptr;
}

const ComponentRegistry::HandlerCall* ComponentRegistry::FindHandler(const Info& info, std::string_view handler) {
  for (const Info* i = &info; i; i = i->base)
    if (auto it = i->handlers.find(handler); it != i->handlers.end()) return &it->second;
  return nullptr;
}

void ComponentRegistry::RemapReferences(Component& c, const CloneMap& map) {
  // typeid gives the concrete class, and the match is exact: a class that is not registered itself
  // gets no remapping, even if its base is registered.
  const Info* info = FindType(typeid(c));
  for (const Info* i = info; i; i = i->base)
    for (const Remapper& r : i->remappers) r(c, map);
}

Component* ComponentRegistry::FindOn(const Node& node, const Info& info) {
  // Takes the first live match in component order; the test is a dynamic_cast, so an instance of a
  // derived class also counts.
  for (auto& c : node.Components())
    if (!c->IsDestroyed() && info.is(*c)) return c.get();
  return nullptr;
}

std::string ComponentRegistry::ReadCalls(const nlohmann::json& j, PrefabContext& ctx,
                                         const std::function<void(PersistentCall)>& add) {
  if (!j.is_array()) return "expects a list of calls";
  for (const auto& e : j) {
    // Without "node" the path stays empty and resolves to the root. hasArg is kept apart from arg
    // so that a written null still counts as an argument.
    std::string call, path;
    nlohmann::json arg;
    bool hasArg = false;
    if (e.is_string()) {
      call = e.get<std::string>();
    } else if (e.is_object() && e.contains("call") && e["call"].is_string()) {
      call = e["call"].get<std::string>();
      if (e.contains("node")) {
        if (!e["node"].is_string()) return "a call's node must be a path";
        path = e["node"].get<std::string>();
      }
      if (e.contains("arg")) {
        arg = e["arg"];
        hasArg = true;
      }
    } else {
      return "expects \"Component.Method\" or {\"call\": ..., \"node\": ..., \"arg\": ...}";
    }
    // Splits at the first dot: "Button.Press" has it at 6 and gives "Button" and "Press". ".Press"
    // and "Button." are refused because one side would be empty.
    size_t dot = call.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
      return "a call must read Component.Method, not '" + call + "'";
    std::string compName = call.substr(0, dot), method = call.substr(dot + 1);
    const Info* info = Find(compName);
    if (!info) return "unknown component '" + compName + "' in call '" + call + "'";
    const HandlerCall* handler = FindHandler(*info, method);
    if (!handler) return "unknown handler '" + call + "'";
    HandlerCall h = *handler;
    // Unknown names have failed by now, but the target may not exist until the whole tree is
    // built, so the rest waits. The step holds ctx by reference, so ctx must outlive it; the other
    // values are copies, apart from the pointer to the registry's Info.
    ctx.Later([&ctx, path, info, call, h, arg, hasArg, add]() -> std::string {
      Node* n = ctx.Resolve(path);
      if (!n) return "call '" + call + "': no node at '" + path + "'";
      Component* target = FindOn(*n, *info);
      if (!target) return "call '" + call + "': no " + info->name + " at '" + path + "'";
      PersistentCall pc;
      pc.target = target;
      pc.handler = call;
      pc.invoke = [h, arg, hasArg](Component& c, const EventValue& value) {
        // An argument written in the template wins over the event's own value: with "arg": 3 the
        // handler gets 3 whatever the event carries. With neither, it gets a null arg, which an
        // int handler turns into 0.
        if (hasArg || std::holds_alternative<std::monostate>(value)) {
          h(c, arg);
          return;
        }
        nlohmann::json v;
        std::visit(
            [&v](const auto& x) {
              // The empty alternative returned above, but visit still compiles this body for it,
              // so the assignment is left out for that type.
              if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) v = x;
            },
            value);
        h(c, v);
      };
      add(std::move(pc));
      return {};
    });
  }
  return {};
}

// Every value a template holds is read by the rules the other JSON documents share.
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, bool& out) { return JsonRead::Value(j, out); }
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, int& out) { return JsonRead::Value(j, out); }
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, float& out) { return JsonRead::Value(j, out); }
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, double& out) { return JsonRead::Value(j, out); }
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, std::string& out) { return JsonRead::Value(j, out); }
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, Vec2& out) {
  float v[2];
  std::string e = JsonRead::Floats(j, v, 2, "[x, y]");
  // Copied only on success, so a failed read leaves the field as it was.
  if (e.empty()) out = {v[0], v[1]};
  return e;
}
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, Vec3& out) {
  float v[3];
  std::string e = JsonRead::Floats(j, v, 3, "[x, y, z]");
  if (e.empty()) out = {v[0], v[1], v[2]};
  return e;
}
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, Color& out) {
  // A string is parsed as a colour code; anything else must read as four numbers, alpha included.
  if (j.is_string()) {
    auto c = Color::Parse(j.get<std::string>());
    if (!c) return "expects a colour such as \"#ff8800\", not '" + j.get<std::string>() + "'";
    out = *c;
    return {};
  }
  float v[4];
  std::string e = JsonRead::Floats(j, v, 4, "a colour \"#rrggbb\" or [r, g, b, a]");
  if (e.empty()) out = {v[0], v[1], v[2], v[3]};
  return e;
}

namespace {
// A list whose every item reads as T; `what` names the list for the message.
template <class T>
std::string ReadList(const nlohmann::json& j, std::vector<T>& out, const char* what) {
  if (!j.is_array()) return std::string("expects ") + what;
  // Items are gathered aside, so if the second of three fails, out keeps its former contents. An
  // empty array is valid and empties the list.
  std::vector<T> items;
  for (auto& e : j) {
    T v{};
    if (!JsonRead::Value(e, v).empty()) return std::string("expects ") + what;
    items.push_back(v);
  }
  out = std::move(items);
  return {};
}
}  // namespace

std::string ComponentRegistry::ReadValue(const nlohmann::json& j, std::vector<std::string>& out) {
  return ReadList(j, out, "a list of strings");
}
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, std::vector<int>& out) {
  return ReadList(j, out, "a list of whole numbers");
}
std::string ComponentRegistry::ReadValue(const nlohmann::json& j, std::vector<float>& out) {
  return ReadList(j, out, "a list of numbers");
}

}  // namespace vz
