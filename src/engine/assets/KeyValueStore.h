#pragma once
// KeyValueStore: text values by key, one file per key in the application's data folder.
// A write goes to a temporary file that is flushed to disk and then renamed over the
// old one, so a crash at any moment leaves either the old value or the new one.
//
// Keys are 1 to 128 characters of A-Z a-z 0-9 "_" "-" ".", not starting with ".", so a
// key always names a file directly inside the folder (temporary files start with ".").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

class KeyValueStore {
 public:
  static bool IsValidKey(std::string_view key);
  /// The file that holds `key`, or "" for an invalid key or when no application runs.
  static std::string PathOf(std::string_view key);

  static bool HasKey(std::string_view key);
  /// The stored text; nullopt when there is none, or (with `error` set) when the key is
  /// invalid or the file cannot be read.
  static std::optional<std::string> GetString(std::string_view key, std::string* error = nullptr);
  /// Replaces the value atomically. False with a reason when it could not be written; the
  /// old value is then untouched.
  static bool SetString(std::string_view key, std::string_view value, std::string* error = nullptr);
  /// Moves a value to a new key that must not exist yet (atomic, no copy).
  static bool RenameKey(std::string_view from, std::string_view to, std::string* error = nullptr);
  static bool DeleteKey(std::string_view key, std::string* error = nullptr);

  /// Successful SetString calls since start (or the last reset).
  static uint64_t WriteCount();
  static void ResetForTests();
};

}  // namespace vz
