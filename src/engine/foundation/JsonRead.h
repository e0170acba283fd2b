#pragma once
// JsonRead: the one set of rules for reading values out of JSON documents (node templates,
// skeleton files, the saved record). Numbers are range-checked: a whole number must fit 32
// bits (a whole-valued "10.0" counts), a float must be finite and within float range.
// Each reader returns an empty string on success and otherwise what it expected; the
// caller names the path in the document ("bones.arm.x", "warehouseItems[1]").

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace vz {

class JsonRead {
 public:
  using json = nlohmann::json;

  static std::string Value(const json& j, bool& out);
  static std::string Value(const json& j, int32_t& out);
  static std::string Value(const json& j, float& out);
  static std::string Value(const json& j, double& out);
  static std::string Value(const json& j, std::string& out);
  /// Exactly `n` numbers in a list; `form` names the expected shape ("[x, y]").
  static std::string Floats(const json& j, float* out, size_t n, const char* form);

  /// Member `key` of the object `o`, when present, into `out`; a failure reads
  /// "<path>: <what was expected>", `path` being the member's own path.
  template <class T>
  static std::string Member(const json& o, const char* key, T& out, const std::string& path) {
    auto it = o.find(key);
    if (it == o.end()) return {};
    std::string e = Value(*it, out);
    return e.empty() ? e : path + ": " + e;
  }

  /// Paths in a document: "parent.key" ("key" at the top) and "parent[i]".
  static std::string Key(const std::string& parent, const std::string& key);
  static std::string Index(const std::string& parent, size_t i);
};

}  // namespace vz
