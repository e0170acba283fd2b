#include "engine/assets/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  // One open and a read of the whole size: the start reads some forty files before its
  // first picture, and a stream, its locale and a copy through a string stream each cost.
  int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A folder opens like a file and reads as nothing; it is no asset.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string text(S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096, '\0');
  size_t have = 0;
  bool ok = true;
  for (;;) {
    if (have == text.size()) text.resize(text.size() * 2);
    ssize_t n = ::read(fd, text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) return false;
  text.resize(have);
  out = std::move(text);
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
      if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) {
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
