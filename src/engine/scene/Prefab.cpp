/*
 * Turns JSON text into a real node tree, parked under an inactive holder node, from which copies
 * are made. A recursive builder creates each node, then applies its placement, components and
 * children; every step returns an error string, empty for success, and the first error ends the
 * build. Steps the context has put off run once the tree is complete. A node that names another
 * template loads that file the same way and takes a copy of its tree.
 */
#include "engine/scene/Prefab.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/foundation/AppSettings.h"
#include "engine/foundation/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace vz {
namespace {
using json = nlohmann::json;

// Templates live here, hidden, so their components never wake up.
Node* Holder() {
  // Looked up on each call rather than kept in a pointer, so a holder that has gone is simply made
  // again.
  Node* h = Scene::Get().Find("[Templates]");
  if (!h) {
    h = Node::Create("[Templates]");
    h->SetActive(false);
    // Keeps the templates through Scene::Clear.
    h->SetPersistent(true);
  }
  return h;
}

// State shared by one recursive build. Use a fresh one for each tree: ctx.root stays set
// afterwards, and depth is not wound back after an error.
struct Builder {
  PrefabContext ctx;
  int depth = 0;

  std::string Fail(const std::string& path, const std::string& what) {
    // Gives, for example, "panel.json: Body/Title: tag must be a string".
    return ctx.file + ": " + (path.empty() ? std::string("(root)") : path) + ": " + what;
  }

  std::string ReadPlacement(const json& j, Node* n, const std::string& path) {
    // Goes before "position", because SetLocalPosition works out anchoredPosition from the anchors
    // and pivot in force at that moment. When both are given, "position" therefore replaces "pos".
    if (j.contains("rect")) {
      const json& r = j["rect"];
      if (!r.is_object()) return Fail(path, "rect must be an object");
      // Creates the rectangle even for an empty object. Members not listed keep their defaults, or
      // the values that came with a copied template.
      RectData& rect = n->Rect();
      for (auto& [key, value] : r.items()) {
        std::string e;
        if (key == "anchorMin") {
          e = ComponentRegistry::ReadValue(value, rect.anchorMin);
        } else if (key == "anchorMax") {
          e = ComponentRegistry::ReadValue(value, rect.anchorMax);
        } else if (key == "pivot") {
          e = ComponentRegistry::ReadValue(value, rect.pivot);
        } else if (key == "pos") {
          e = ComponentRegistry::ReadValue(value, rect.anchoredPosition);
        } else if (key == "size") {
          e = ComponentRegistry::ReadValue(value, rect.sizeDelta);
        } else if (key == "fill") {
          bool fill = false;
          e = ComponentRegistry::ReadValue(value, fill);
          // nlohmann::json walks members in key order, not file order, so "fill" is applied after
          // the anchors and before "size". With "fill" true and "size" [-20, -20], the node
          // stretches over its parent and stays 20 smaller each way.
          if (fill) {
            rect.anchorMin = {0, 0};
            rect.anchorMax = {1, 1};
            rect.sizeDelta = {0, 0};
          }
        } else {
          e = "unknown rect member";
        }
        if (!e.empty()) return Fail(path, "rect." + key + ": " + e);
      }
    }
    Vec3 v;
    if (j.contains("position")) {
      if (auto e = ComponentRegistry::ReadValue(j["position"], v); !e.empty()) return Fail(path, "position: " + e);
      n->SetLocalPosition(v);
    }
    if (j.contains("rotation")) {
      if (auto e = ComponentRegistry::ReadValue(j["rotation"], v); !e.empty()) return Fail(path, "rotation: " + e);
      n->SetLocalEulerAngles(v);
    }
    if (j.contains("scale")) {
      if (auto e = ComponentRegistry::ReadValue(j["scale"], v); !e.empty()) return Fail(path, "scale: " + e);
      n->SetLocalScale(v);
    }
    return {};
  }

  std::string Build(const json& j, Node* parent, const std::string& parentPath, Node** made) {
    if (!j.is_object()) return Fail(parentPath, "a node must be an object");
    // The root counts as 1, so 64 levels pass and the 65th fails. A nested template has its own
    // Builder and starts counting afresh.
    if (++depth > 64) return Fail(parentPath, "templates nest too deeply");
    // A missing name, or one that is not a string, becomes "Node" without an error.
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "Node";
    // Paths are those a reference would use: relative to the template's root, which is "".
    std::string path = !ctx.root ? std::string() : (parentPath.empty() ? name : parentPath + "/" + name);
    // A misspelt member is reported rather than ignored, and before any node has been made.
    static const char* known[] = {"name",     "active", "tag",        "rect",     "position",
                                  "rotation", "scale",  "components", "children", "template"};
    for (auto& [key, value] : j.items()) {
      bool ok = false;
      for (const char* k : known) ok = ok || key == k;
      if (!ok) return Fail(path, "unknown node member '" + key + "'");
    }
    Node* n = nullptr;
    if (j.contains("template")) {
      if (!j["template"].is_string()) return Fail(path, "template must be an address");
      std::string address = j["template"].get<std::string>();
      std::string full = Assets::FullPath(address);
      std::string error;
      // Parsed anew for each use. `sub` is the only owner, so its hidden tree is queued for
      // destruction at the end of this block, while the copy lives on.
      auto sub = full.empty() ? nullptr : Prefab::FromFile(full, address, &error);
      if (!sub) return Fail(path, "template '" + address + "' cannot be used" + (error.empty() ? "" : ": " + error));
      n = sub->Instantiate(parent);
      // The copy arrives with the name of the template's root, which this replaces even when the
      // JSON gives none.
      n->SetName(name);
    } else {
      n = Node::Create(name, parent);
    }
    // Handed out as soon as the node exists, so that the caller can destroy a half-built tree
    // after a later error. Children pass null because they go with the root.
    if (made) *made = n;
    // Decides the paths: while it is null the node is the root, with path "". A child Body then
    // gets "Body", and Title below it "Body/Title".
    if (!ctx.root) ctx.root = n;
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) return Fail(path, "tag must be a string");
      n->SetTag(j["tag"].get<std::string>());
    }
    if (auto e = ReadPlacement(j, n, path); !e.empty()) return e;
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) return Fail(path, "active must be true or false");
      // The holder above is inactive, so this only records the node's own flag, which copies take
      // over.
      n->SetActive(j["active"].get<bool>());
    }
    if (j.contains("components")) {
      if (!j["components"].is_array()) return Fail(path, "components must be a list");
      for (const json& cj : j["components"]) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          return Fail(path, "a component needs a \"type\"");
        std::string type = cj["type"].get<std::string>();
        const ComponentRegistry::Info* info = ComponentRegistry::Find(type);
        if (!info) return Fail(path, "unknown component '" + type + "'");
        // A component already on the node is configured further instead of being added twice,
        // which lets a node made from another template override single fields.
        Component* c = ComponentRegistry::FindOn(*n, *info);
        if (!c) c = info->add(*n);
        // The setters receive ctx, so both must name this node before any of them runs; building a
        // child overwrites them.
        ctx.nodePath = path;
        ctx.node = n;
        for (auto& [field, value] : cj.items()) {
          if (field == "type") continue;
          if (field == "enabled") {
            if (!value.is_boolean()) return Fail(path, type + ".enabled: expects true or false");
            c->SetEnabled(value.get<bool>());
            continue;
          }
          const ComponentRegistry::Setter* set = ComponentRegistry::FindField(*info, field);
          if (!set) return Fail(path, type + ": unknown field '" + field + "'");
          if (auto e = (*set)(*c, value, ctx); !e.empty()) return Fail(path, type + "." + field + ": " + e);
        }
      }
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) return Fail(path, "children must be a list");
      // Each child is attached as the last sibling, so file order becomes sibling order.
      for (const json& child : j["children"])
        if (auto e = Build(child, n, path, nullptr); !e.empty()) return e;
    }
    --depth;
    return {};
  }
};
}  // namespace

Prefab::~Prefab() {
  // The tree may already be gone, in which case there is nothing to do. Copies made from it are
  // separate trees and stay.
  if (Node* r = root_.Get()) Node::Destroy(r);
}

std::shared_ptr<Prefab> Prefab::FromJson(const std::string& text, const std::string& file, std::string* error) {
  // With exceptions switched off, bad text gives a discarded value instead of a throw.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = file + ": not valid JSON";
    return nullptr;
  }
  Builder b;
  b.ctx.file = file;
  Node* root = nullptr;
  std::string e = b.Build(j, Holder(), "", &root);
  if (e.empty()) {
    // Run only now that every node exists, so a step can reach nodes that come later in the text.
    for (auto& step : b.ctx.LaterSteps()) {
      std::string se = step.step();
      if (!se.empty()) {
        e = file + ": " + (step.nodePath.empty() ? std::string("(root)") : step.nodePath) + ": " + se;
        break;
      }
    }
  }
  if (!e.empty()) {
    // Still null if the build failed before making its first node.
    if (root) Node::Destroy(root);
    if (error) *error = e;
    return nullptr;
  }
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<Prefab> p(new Prefab());
  p->root_ = root;
  p->file_ = file;
  return p;
}

std::shared_ptr<Prefab> Prefab::FromFile(const std::string& fullPath, const std::string& address, std::string* error) {
  // Templates that include each other, directly or round a loop, would recurse until the
  // stack runs out; the files being built right now are the chain that is followed.
  static std::vector<std::string> building;
  // If A includes B and B includes A, the list holds A and B when A is asked for again, and that
  // request fails. The list is shared by all calls without a lock, so build templates on one
  // thread at a time.
  if (std::find(building.begin(), building.end(), address) != building.end()) {
    if (error) *error = address + ": includes itself";
    return nullptr;
  }
  std::string text;
  if (!Assets::ReadFile(fullPath, text)) {
    if (error) *error = address + ": cannot be read";
    return nullptr;
  }
  building.push_back(address);
  auto p = FromJson(text, address, error);
  // Reached after success and failure alike; an address left behind would make every later load of
  // that template fail.
  building.pop_back();
  return p;
}

Node* Prefab::Instantiate(Node* parent) const {
  Node* r = root_.Get();
  if (!r) return nullptr;
  // The template's own active flag is copied but not the holder's, so the copy wakes up as soon as
  // its new parent is active.
  Node* copy = Node::Instantiate(r, parent);
  return copy;
}

std::shared_ptr<Prefab> AssetLoader<Prefab>::Load(const std::string& fullPath) {
  std::string address = fullPath;
  const std::string& root = AppSettings::assetRoot;
  // Cuts the asset root off the front so that the address has the form used by "template" members,
  // which the check for loops compares. With root "data/", "data/Views/A.json" becomes
  // "Views/A.json"; a path outside the root stays whole.
  if (!root.empty() && address.rfind(root, 0) == 0) address = address.substr(root.size());
  std::string error;
  auto p = Prefab::FromFile(fullPath, address, &error);
  if (!p) Log::Error("template cannot be loaded: " + error);
  return p;
}

}  // namespace vz
