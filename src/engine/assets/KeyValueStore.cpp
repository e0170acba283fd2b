/*
 * Turns each key into a path in the data folder and does the file work with POSIX calls.
 * Operations on a stored value begin with Resolve, which refuses a bad key or an absent folder
 * before the disk is touched. Reads take the file as it stands; writes build a temporary beside
 * it, and SetString, RenameKey and DeleteKey end by syncing the folder. The write count and the
 * record of cleaned folders last for the whole process.
 */
#include "engine/assets/KeyValueStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/foundation/AppSettings.h"

namespace vz {
namespace {

uint64_t g_writes = 0;

// Spelled-out ranges keep the accepted set the same under any locale, which isalnum would not.
bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

std::string Folder() { return AppSettings::dataDir; }

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// Reads errno, so it has to run before close or unlink can change it; the failure paths therefore
// keep its text in `why` before cleaning up.
std::string Errno(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Makes a rename in the folder durable.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the change in the folder has already been made, so a failure here is not
  // reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// ".<key>.<pid>.tmp" left by a process that died while writing; the value it was
// writing never counted, so the file is only clutter. Checked once per folder.
void RemoveStaleTemporaries(const std::string& folder) {
  static std::set<std::string> checked;
  if (!checked.insert(folder).second) return;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (name.size() < 6 || name[0] != '.' || !name.ends_with(".tmp")) continue;
    // ".save.4711.tmp" becomes ".save.4711", and the digits after the last dot give process 4711.
    // The search runs from the end because a key may contain dots itself.
    std::string rest = name.substr(0, name.size() - 4);
    size_t dot = rest.rfind('.');
    if (dot == std::string::npos) continue;
    char* end = nullptr;
    long pid = std::strtol(rest.c_str() + dot + 1, &end, 10);
    // Zero and negative numbers would make kill address process groups, and trailing non-digits
    // mean the name is not one of ours.
    if (pid <= 0 || *end != '\0' || pid == ::getpid()) continue;
    // Signal 0 delivers nothing and only asks whether the process exists. Any error but ESRCH,
    // such as EPERM for another user's process, leaves the file alone.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove(e.path(), ec);
  }
}

bool Resolve(std::string_view key, std::string& path, std::string* error) {
  if (!KeyValueStore::IsValidKey(key)) return Fail(error, "invalid key \"" + std::string(key) + "\"");
  std::string folder = Folder();
  if (folder.empty()) return Fail(error, "no data folder (no application is running)");
  // No separator is added, so the data folder must end in "/": "data/" and "best" give
  // "data/best".
  path = folder + std::string(key);
  return true;
}

}  // namespace

bool KeyValueStore::IsValidKey(std::string_view key) {
  // Refusing a leading dot also rules out "." and "..", and KeyChar lets no "/" through.
  if (key.empty() || key.size() > 128 || key.front() == '.') return false;
  for (char c : key)
    if (!KeyChar(c)) return false;
  return true;
}

std::string KeyValueStore::PathOf(std::string_view key) {
  std::string path;
  return Resolve(key, path, nullptr) ? path : std::string();
}

bool KeyValueStore::HasKey(std::string_view key) {
  std::string path;
  struct stat st {};
  return Resolve(key, path, nullptr) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key, std::string* error) {
  std::string path;
  if (!Resolve(key, path, error)) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is an ordinary answer and leaves `error` untouched, so a caller tells it from
    // a failure by passing in an empty string.
    if (errno != ENOENT && error) *error = Errno("cannot open", path);
    return std::nullopt;
  }
  std::string text;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Errno("cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value, std::string* error) {
  std::string path;
  if (!Resolve(key, path, error)) return false;
  std::string folder = Folder();
  RemoveStaleTemporaries(folder);
  // One temporary name per process, so two processes never write into the same file.
  std::string tmp = folder + "." + std::string(key) + "." + std::to_string(::getpid()) + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, Errno("cannot create", tmp));
  const char* p = value.data();
  size_t left = value.size();
  // write may take fewer bytes than offered, so the loop goes on from where it stopped. An empty
  // value skips it and leaves an empty file, which HasKey still counts as present.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = Errno("cannot write", tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      return Fail(error, why);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // on incomplete contents.
  if (::fsync(fd) != 0) {
    std::string why = Errno("cannot flush", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(error, why);
  }
  // Some file systems report a failed write only at close, so the old value is not replaced until
  // this succeeds.
  if (::close(fd) != 0) {
    std::string why = Errno("cannot close", tmp);
    ::unlink(tmp.c_str());
    return Fail(error, why);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = Errno("cannot replace", path);
    ::unlink(tmp.c_str());
    return Fail(error, why);
  }
  SyncFolder(folder);
  ++g_writes;
  return true;
}

bool KeyValueStore::RenameKey(std::string_view from, std::string_view to, std::string* error) {
  std::string src, dst;
  if (!Resolve(from, src, error) || !Resolve(to, dst, error)) return false;
  // link + unlink instead of rename, so an existing target is never replaced.
  if (::link(src.c_str(), dst.c_str()) != 0) {
    // A taken target or a missing source is final; other errors go on to the fallback below.
    if (errno == EEXIST || errno == ENOENT) return Fail(error, Errno("cannot keep as", dst));
    // A file system without hard links: a plain rename, after making sure of the target.
    struct stat st {};
    if (::stat(dst.c_str(), &st) == 0) return Fail(error, "cannot keep as " + dst + ": it exists");
    if (::rename(src.c_str(), dst.c_str()) != 0) return Fail(error, Errno("cannot keep as", dst));
  } else if (::unlink(src.c_str()) != 0) {
    // Takes the new link back, so a failed move does not leave the value under both keys.
    std::string why = Errno("cannot remove", src);
    ::unlink(dst.c_str());
    return Fail(error, why);
  }
  SyncFolder(Folder());
  return true;
}

bool KeyValueStore::DeleteKey(std::string_view key, std::string* error) {
  std::string path;
  if (!Resolve(key, path, error)) return false;
  // Deleting a key that has no file counts as success.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(error, Errno("cannot delete", path));
  SyncFolder(Folder());
  return true;
}

uint64_t KeyValueStore::WriteCount() { return g_writes; }
void KeyValueStore::ResetForTests() { g_writes = 0; }

}  // namespace vz
