#pragma once
// Assets: load by string address, asynchronously. An address is a path relative to the
// asset root ("Cfg/Auto/Disorderly.txt"). The callback always arrives on the main thread
// in a later frame (the Early phase), never inside the call; a missing or unreadable
// asset arrives as null.
//
// A type T becomes loadable by specialising AssetLoader<T> with
//   static std::shared_ptr<T> Load(const std::string& fullPath);

#include <functional>
#include <memory>
#include <string>

namespace vz {

/// Raw bytes of a file.
struct TextAsset {
  std::string text;
};

template <class T>
struct AssetLoader;

template <>
struct AssetLoader<TextAsset> {
  static std::shared_ptr<TextAsset> Load(const std::string& fullPath);
};

class Assets {
 public:
  template <class T>
  using Callback = std::function<void(std::shared_ptr<T>)>;

  /// Requests the asset at `address`; `callback` gets it (or null) in a later frame.
  template <class T>
  static void Load(const std::string& address, Callback<T> callback) {
    Enqueue(address, [callback = std::move(callback)](const std::string& fullPath) {
      std::shared_ptr<T> asset = fullPath.empty() ? nullptr : AssetLoader<T>::Load(fullPath);
      if (callback) callback(std::move(asset));
    });
  }

  /// The file behind an address, or "" for an address that leaves the asset root
  /// (absolute, or with a ".." part).
  static std::string FullPath(const std::string& address);
  /// Reads a whole file; false when it cannot be read.
  static bool ReadFile(const std::string& fullPath, std::string& out);

  /// Delivers the requests made before this frame began. The application calls it.
  static void DeliverPending();
  /// Requests not yet delivered.
  static size_t PendingCount();
  static void ResetForTests();

 private:
  static void Enqueue(const std::string& address, std::function<void(const std::string&)> load);
};

}  // namespace vz
