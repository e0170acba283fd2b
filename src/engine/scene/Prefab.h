#pragma once
// Prefab: a node template loaded from a JSON file (name, active, tag, rect or
// position / rotation / scale, components with their fields, children). The loaded tree
// sits hidden under "[Templates]" and is copied by Instantiate.
//
//   {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
//    "components": [{"type": "Image", "sprite": "Images/panel.svg", "color": "#ffffff"}],
//    "children": [ ... ]}
//
// A node may also be {"template": "Views/Common/Thing.prefab.json", "name": ..., "rect": ...}:
// a copy of another template, with its own name and placement.

#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"

namespace vz {

class Prefab {
 public:
  ~Prefab();
  /// Builds a template from JSON text; null with a message naming the file and the node
  /// path for anything unknown or malformed.
  static std::shared_ptr<Prefab> FromJson(const std::string& text, const std::string& file, std::string* error);
  static std::shared_ptr<Prefab> FromFile(const std::string& fullPath, const std::string& address, std::string* error);

  /// A new copy under `parent` (the scene root when null), keeping the template's local placement.
  Node* Instantiate(Node* parent = nullptr) const;
  Node* Root() const { return root_.Get(); }
  const std::string& File() const { return file_; }

 private:
  Prefab() = default;
  Ref<Node> root_;
  std::string file_;
};

template <>
struct AssetLoader<Prefab> {
  static std::shared_ptr<Prefab> Load(const std::string& fullPath);
};

}  // namespace vz
