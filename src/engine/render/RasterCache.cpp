#include "engine/render/RasterCache.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/foundation/AppSettings.h"

namespace vz {
namespace {
namespace fs = std::filesystem;

bool g_active = false;
constexpr char kMagic[4] = {'V', 'Z', 'R', '2'};
constexpr uint32_t kMaxNotes = 1u << 20;

struct Header {
  char magic[4];
  uint32_t askedW, askedH;  // the size it was asked for (the rasteriser may round it)
  uint32_t w, h;            // the pixels that follow
  uint64_t key;
  uint32_t notes;  // the bytes after the pixels
};

uint64_t KeyOf(const std::string& svg) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : svg) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string FileOf(uint64_t key, int w, int h) {
  std::string folder = RasterCache::Folder();
  if (folder.empty()) return {};
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(key), w, h);
  return folder + name;
}

/// Drops the oldest files past the limit.
void Prune(const std::string& folder) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec)) files.emplace_back(e.last_write_time(ec), e.path());
  if (files.size() <= RasterCache::kMaxFiles) return;
  std::sort(files.begin(), files.end());
  for (size_t i = 0; i + RasterCache::kMaxFiles < files.size(); ++i) fs::remove(files[i].second, ec);
}
}  // namespace

void RasterCache::SetActive(bool active) { g_active = active; }
bool RasterCache::Active() { return g_active; }

std::string RasterCache::Folder() {
  return AppSettings::dataDir.empty() ? std::string() : AppSettings::dataDir + "RasterCache/";
}

void RasterCache::Free::operator()(SDL_Surface* raster) const {
  if (!raster) return;
  void* mapped = raster->userdata;
  size_t length = sizeof(Header) + static_cast<size_t>(raster->w) * raster->h * 4;
  SDL_FreeSurface(raster);
  if (mapped) ::munmap(mapped, length);
}

RasterCache::Raster RasterCache::Find(const std::string& svg, int w, int h, std::string* notes) {
  if (notes) notes->clear();
  const uint64_t key = KeyOf(svg);  // the whole picture's bytes: hashed once
  std::string path = FileOf(key, w, h);
  if (path.empty() || w <= 0 || h <= 0) return nullptr;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  Header head{};
  // The length must match the header before anything is mapped: a damaged file must not
  // ask for a huge surface.
  bool ok = ::fstat(fd, &st) == 0 && ::pread(fd, &head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
            std::memcmp(head.magic, kMagic, 4) == 0 && head.askedW == static_cast<uint32_t>(w) &&
            head.askedH == static_cast<uint32_t>(h) && head.key == key && head.w > 0 && head.h > 0 && head.w <= 16384 &&
            head.h <= 16384 && head.notes <= kMaxNotes &&
            static_cast<uintmax_t>(st.st_size) == sizeof head + uintmax_t{head.w} * head.h * 4 + head.notes;
  // Mapped rather than read: the pages come straight from the file cache, not zeroed first
  // and then copied into (the first frame's backdrop alone is 2 MB). Populated while read
  // only: a writable private mapping is populated by copying every page, which cost as
  // much as reading the file. Writable after, privately: a tint written over the pixels
  // copies only the pages it touches, and stays in memory.
  size_t length = ok ? sizeof head + static_cast<size_t>(head.w) * head.h * 4 : 0;
  if (ok && notes && head.notes > 0) {
    notes->resize(head.notes);
    ok = ::pread(fd, notes->data(), head.notes, static_cast<off_t>(length)) == static_cast<ssize_t>(head.notes);
    if (!ok) notes->clear();
  }
  void* mapped = ok ? ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0) : MAP_FAILED;
  ::close(fd);
  if (mapped == MAP_FAILED) return nullptr;
  if (::mprotect(mapped, length, PROT_READ | PROT_WRITE) != 0) {
    ::munmap(mapped, length);
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(mapped) + sizeof head,
                                                      static_cast<int>(head.w), static_cast<int>(head.h), 32,
                                                      static_cast<int>(head.w) * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    ::munmap(mapped, length);
    return nullptr;
  }
  s->userdata = mapped;
  return Raster(s);
}

void RasterCache::Keep(const std::string& svg, int w, int h, SDL_Surface* raster, const std::string& notes) {
  if (notes.size() > kMaxNotes) return;
  if (!raster || raster->format->format != SDL_PIXELFORMAT_RGBA32) return;
  const uint64_t key = KeyOf(svg);
  std::string path = FileOf(key, w, h);
  if (path.empty()) return;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // Written aside and renamed, so a reader never sees half a file.
  std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return;
  Header head{};
  std::memcpy(head.magic, kMagic, 4);
  head.askedW = static_cast<uint32_t>(w);
  head.askedH = static_cast<uint32_t>(h);
  head.w = static_cast<uint32_t>(raster->w);
  head.h = static_cast<uint32_t>(raster->h);
  head.key = key;
  head.notes = static_cast<uint32_t>(notes.size());
  bool ok = std::fwrite(&head, sizeof head, 1, f) == 1;
  for (int y = 0; ok && y < raster->h; ++y)
    ok = std::fwrite(static_cast<const uint8_t*>(raster->pixels) + y * raster->pitch,
                     static_cast<size_t>(raster->w) * 4, 1, f) == 1;
  if (ok && !notes.empty()) ok = std::fwrite(notes.data(), notes.size(), 1, f) == 1;
  ok = std::fclose(f) == 0 && ok;
  if (ok) fs::rename(temp, path, ec);
  if (!ok || ec) fs::remove(temp, ec);
  Prune(fs::path(path).parent_path().string());
}

}  // namespace vz
