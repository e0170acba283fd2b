#pragma once
// ComponentRegistry: the component classes a node template may name, with their fields
// and handlers by name. Only the template loader works by name; code stays typed.
//
//   ComponentRegistry::Register<Button>("Button")
//       .Field("interactable", &Button::interactable)
//       .Ref("targetGraphic", &Button::targetGraphic)
//       .Event("onClick", &Button::onClick);
//   ComponentRegistry::Register<LoadingView>("LoadingView").Handler("OnStartClick", &LoadingView::OnStartClick);
//
// Field values in a template: numbers, booleans, strings, [x, y] / [x, y, z] vectors,
// colours as "#rrggbb[aa]" or [r, g, b, a] (0..1), enumerations as their number, and
// references as a path inside the template ("" is the template's root, "Panel/Bar" a
// descendant of the root), optionally {"path": "...", "component": "Image"}.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/foundation/Color.h"
#include "engine/foundation/JsonRead.h"
#include "engine/foundation/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/UIEvent.h"

namespace vz {

/// Template-loading state handed to field setters.
class PrefabContext {
 public:
  /// Where the template came from, for messages.
  std::string file;
  /// Path of the node being read, inside the template.
  std::string nodePath;
  Node* root = nullptr;
  Node* node = nullptr;

  /// Runs after the whole tree exists (references need their targets).
  void Later(std::function<std::string()> step) { later_.push_back({nodePath, std::move(step)}); }
  /// The node at a path inside the template, or null.
  Node* Resolve(const std::string& path) const;
  struct LaterStep {
    std::string nodePath;
    std::function<std::string()> step;
  };
  std::vector<LaterStep>& LaterSteps() { return later_; }

 private:
  std::vector<LaterStep> later_;
};

class ComponentRegistry {
 public:
  using Setter = std::function<std::string(Component&, const nlohmann::json&, PrefabContext&)>;
  using Remapper = std::function<void(Component&, const CloneMap&)>;
  using HandlerCall = std::function<void(Component&, const nlohmann::json& arg)>;

  struct Info {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(Node&)> add;
    std::function<bool(const Component&)> is;
    std::map<std::string, Setter, std::less<>> fields;
    std::map<std::string, HandlerCall, std::less<>> handlers;
    std::vector<Remapper> remappers;
    const Info* base = nullptr;
  };

  template <class T>
  class Entry {
   public:
    explicit Entry(Info& info) : info_(info) {}

    /// Fields and handlers of a registered base class also apply to T.
    template <class B>
    Entry& Base() {
      static_assert(std::is_base_of_v<B, T>);
      info_.base = ComponentRegistry::FindType(typeid(B));
      return *this;
    }
    template <class V>
    Entry& Field(const char* name, V T::*member) {
      info_.fields[name] = [member](Component& c, const nlohmann::json& j, PrefabContext&) -> std::string {
        return ReadValue(j, static_cast<T&>(c).*member);
      };
      return *this;
    }
    /// A field set through a member function or custom code.
    Entry& Custom(const char* name, std::function<std::string(T&, const nlohmann::json&, PrefabContext&)> set) {
      info_.fields[name] = [set](Component& c, const nlohmann::json& j, PrefabContext& ctx) {
        return set(static_cast<T&>(c), j, ctx);
      };
      return *this;
    }
    /// A reference to a node or component inside the template.
    template <class R>
    Entry& Ref(const char* name, R* T::*member) {
      info_.fields[name] = [member](Component& c, const nlohmann::json& j, PrefabContext& ctx) -> std::string {
        T* self = &static_cast<T&>(c);
        return ReadReference<R>(j, ctx, [self, member](R* r) { self->*member = r; });
      };
      info_.remappers.push_back([member](Component& c, const CloneMap& map) {
        T& self = static_cast<T&>(c);
        self.*member = map.Map(self.*member);
      });
      return *this;
    }
    template <class R>
    Entry& RefList(const char* name, std::vector<R*> T::*member) {
      info_.fields[name] = [member](Component& c, const nlohmann::json& j, PrefabContext& ctx) -> std::string {
        if (!j.is_array()) return "expects a list of paths";
        T* self = &static_cast<T&>(c);
        (self->*member).assign(j.size(), nullptr);
        for (size_t i = 0; i < j.size(); ++i) {
          std::string e = ReadReference<R>(j[i], ctx, [self, member, i](R* r) { (self->*member)[i] = r; });
          if (!e.empty()) return e;
        }
        return {};
      };
      info_.remappers.push_back([member](Component& c, const CloneMap& map) {
        for (R*& r : static_cast<T&>(c).*member) r = map.Map(r);
      });
      return *this;
    }
    /// An event whose persistent calls the template lists: ["Component.Method", {"call":
    /// "Component.Method", "node": "path", "arg": 3}].
    template <class... A>
    Entry& Event(const char* name, UIEvent<A...> T::*member) {
      info_.fields[name] = [member](Component& c, const nlohmann::json& j, PrefabContext& ctx) -> std::string {
        return ReadCalls(
            j, ctx, [&c, member](PersistentCall call) { (static_cast<T&>(c).*member).AddPersistent(std::move(call)); });
      };
      info_.remappers.push_back([member](Component& c, const CloneMap& map) {
        for (PersistentCall& p : (static_cast<T&>(c).*member).MutablePersistent()) p.target = map.Map(p.target);
      });
      return *this;
    }
    Entry& Handler(const char* name, void (T::*method)()) {
      info_.handlers[name] = [method](Component& c, const nlohmann::json&) { (static_cast<T&>(c).*method)(); };
      return *this;
    }
    Entry& Handler(const char* name, void (T::*method)(int)) {
      info_.handlers[name] = [method](Component& c, const nlohmann::json& a) {
        (static_cast<T&>(c).*method)(a.is_number() ? static_cast<int>(a.get<double>()) : 0);
      };
      return *this;
    }
    Entry& Handler(const char* name, void (T::*method)(const std::string&)) {
      info_.handlers[name] = [method](Component& c, const nlohmann::json& a) {
        (static_cast<T&>(c).*method)(a.is_string() ? a.get<std::string>() : a.is_null() ? std::string() : a.dump());
      };
      return *this;
    }
    Entry& Handler(const char* name, void (T::*method)(float)) {
      info_.handlers[name] = [method](Component& c, const nlohmann::json& a) {
        (static_cast<T&>(c).*method)(a.is_number() ? a.get<float>() : 0.0f);
      };
      return *this;
    }
    Entry& Handler(const char* name, void (T::*method)(bool)) {
      info_.handlers[name] = [method](Component& c, const nlohmann::json& a) {
        (static_cast<T&>(c).*method)(a.is_boolean() ? a.get<bool>() : false);
      };
      return *this;
    }

   private:
    Info& info_;
  };

  /// Registers (or re-registers) component class T under `name`.
  template <class T>
  static Entry<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    Info& info = Add(name, typeid(T));
    info.add = [](Node& n) -> Component* { return n.AddComponent<T>(); };
    info.is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return Entry<T>(info);
  }

  static const Info* Find(std::string_view name);
  static const Info* FindType(std::type_index type);
  /// The field setter for `field` of a class or its registered bases.
  static const Setter* FindField(const Info& info, std::string_view field);
  static const HandlerCall* FindHandler(const Info& info, std::string_view handler);
  /// Points a copy's template references at the copies (used by Instantiate).
  static void RemapReferences(Component& c, const CloneMap& map);
  /// The component of a registered class on a node, or null.
  static Component* FindOn(const Node& node, const Info& info);

  /// Reads a reference ("path" or {"path": ..., "component": ...}) and resolves it once the
  /// whole tree exists; R is Node or a component class. `where` starts its messages.
  template <class R>
  static std::string ReadReference(const nlohmann::json& j, PrefabContext& ctx, std::function<void(R*)> assign,
                                   std::string where = "") {
    std::string path, component;
    if (j.is_null()) {
      assign(nullptr);
      return {};
    }
    if (j.is_string()) {
      path = j.get<std::string>();
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
      path = j["path"].get<std::string>();
      if (j.contains("component") && j["component"].is_string()) component = j["component"].get<std::string>();
    } else {
      return "expects a path inside the template";
    }
    ctx.Later([&ctx, path, component, assign, where]() -> std::string {
      Node* n = ctx.Resolve(path);
      if (!n) return where + "no node at '" + path + "'";
      if constexpr (std::is_same_v<R, Node>) {
        assign(n);
        return {};
      } else {
        R* r = nullptr;
        if (!component.empty()) {
          const Info* info = Find(component);
          if (!info) return where + "unknown component '" + component + "'";
          r = dynamic_cast<R*>(FindOn(*n, *info));
        } else {
          r = n->GetComponent<R>();
        }
        if (!r) {
          std::string wanted = component;
          if (wanted.empty()) {
            if constexpr (requires { R::StaticTypeName(); }) {
              wanted = R::StaticTypeName();
            } else {
              wanted = "matching component";
            }
          }
          return where + "no " + wanted + " at '" + path + "'";
        }
        assign(r);
        return {};
      }
    });
    return {};
  }

  // Value readers for Field; each returns an error message or "".
  static std::string ReadValue(const nlohmann::json& j, bool& out);
  static std::string ReadValue(const nlohmann::json& j, int& out);
  static std::string ReadValue(const nlohmann::json& j, float& out);
  static std::string ReadValue(const nlohmann::json& j, double& out);
  static std::string ReadValue(const nlohmann::json& j, std::string& out);
  static std::string ReadValue(const nlohmann::json& j, Vec2& out);
  static std::string ReadValue(const nlohmann::json& j, Vec3& out);
  static std::string ReadValue(const nlohmann::json& j, Color& out);
  static std::string ReadValue(const nlohmann::json& j, std::vector<std::string>& out);
  static std::string ReadValue(const nlohmann::json& j, std::vector<int>& out);
  static std::string ReadValue(const nlohmann::json& j, std::vector<float>& out);
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  static std::string ReadValue(const nlohmann::json& j, E& out) {
    int32_t v = 0;
    if (!JsonRead::Value(j, v).empty()) return "expects the enumeration's number";
    out = static_cast<E>(v);
    return {};
  }

 private:
  static Info& Add(const std::string& name, std::type_index type);
  static std::string ReadCalls(const nlohmann::json& j, PrefabContext& ctx,
                               const std::function<void(PersistentCall)>& add);
};

}  // namespace vz
