#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/foundation/AppSettings.h"
#include "engine/foundation/Log.h"

namespace vz {
namespace {
struct Request {
  std::string address;
  std::function<void(const std::string&)> load;
};
std::vector<Request>& Queue() {
  static std::vector<Request> q;
  return q;
}

bool LeavesRoot(const std::string& address) {
  if (address.empty() || address[0] == '/' || address[0] == '\\') return true;
  std::string part;
  std::istringstream in(address);
  while (std::getline(in, part, '/'))
    if (part == ".." || part.find('\\') != std::string::npos) return true;
  return false;
}
}  // namespace

std::shared_ptr<TextAsset> AssetLoader<TextAsset>::Load(const std::string& fullPath) {
  auto asset = std::make_shared<TextAsset>();
  if (!Assets::ReadFile(fullPath, asset->text)) return nullptr;
  return asset;
}

bool Assets::ReadFile(const std::string& fullPath, std::string& out) {
  // A folder opens like a file and reads as nothing; it is no asset.
  std::error_code ec;
  if (std::filesystem::is_directory(fullPath, ec)) return false;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

std::string Assets::FullPath(const std::string& address) {
  if (LeavesRoot(address)) return {};
  const std::string& root = AppSettings::assetRoot;
  return (root.empty() ? std::string("assets/") : root) + address;
}

void Assets::Enqueue(const std::string& address, std::function<void(const std::string&)> load) {
  Queue().push_back({address, std::move(load)});
}

void Assets::DeliverPending() {
  // Requests made by these callbacks wait for the next frame.
  std::vector<Request> batch;
  batch.swap(Queue());
  for (Request& r : batch) {
    std::string path = FullPath(r.address);
    if (path.empty()) {
      Log::Error("asset address leaves the asset folder: " + r.address);
    } else {
      std::ifstream probe(path, std::ios::binary);
      if (!probe) {
        Log::Warning("asset not found: " + r.address);
        path.clear();
      }
    }
    r.load(path);
  }
}

size_t Assets::PendingCount() { return Queue().size(); }
void Assets::ResetForTests() { Queue().clear(); }

}  // namespace vz
