#include "engine/render/RasterCache.h"

#include <SDL.h>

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
constexpr char kMagic[4] = {'V', 'Z', 'R', 'C'};

struct Header {
  char magic[4];
  uint32_t askedW, askedH;  // the size it was asked for (the rasteriser may round it)
  uint32_t w, h;            // the pixels that follow
  uint64_t key;
};

uint64_t KeyOf(const std::string& svg) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : svg) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string FileOf(const std::string& svg, int w, int h) {
  std::string folder = RasterCache::Folder();
  if (folder.empty()) return {};
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(KeyOf(svg)), w, h);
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

SDL_Surface* RasterCache::Find(const std::string& svg, int w, int h) {
  std::string path = FileOf(svg, w, h);
  if (path.empty() || w <= 0 || h <= 0) return nullptr;
  std::error_code ec;
  const uintmax_t bytes = fs::file_size(path, ec);
  if (ec) return nullptr;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  Header head{};
  SDL_Surface* s = nullptr;
  // The length must match the header before anything is allocated: a damaged file must not
  // ask for a huge surface.
  bool ok = std::fread(&head, sizeof head, 1, f) == 1 && std::memcmp(head.magic, kMagic, 4) == 0 &&
            head.askedW == static_cast<uint32_t>(w) && head.askedH == static_cast<uint32_t>(h) &&
            head.key == KeyOf(svg) && head.w > 0 && head.h > 0 && head.w <= 16384 && head.h <= 16384 &&
            bytes == sizeof head + uintmax_t{head.w} * head.h * 4;
  if (ok)
    s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(head.w), static_cast<int>(head.h), 32,
                                       SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; ok && s && y < s->h; ++y)
    ok = std::fread(static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4, 1, f) == 1;
  std::fclose(f);
  if (ok && s) return s;
  if (s) SDL_FreeSurface(s);
  return nullptr;
}

void RasterCache::Keep(const std::string& svg, int w, int h, SDL_Surface* raster) {
  if (!raster || raster->format->format != SDL_PIXELFORMAT_RGBA32) return;
  std::string path = FileOf(svg, w, h);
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
  head.key = KeyOf(svg);
  bool ok = std::fwrite(&head, sizeof head, 1, f) == 1;
  for (int y = 0; ok && y < raster->h; ++y)
    ok = std::fwrite(static_cast<const uint8_t*>(raster->pixels) + y * raster->pitch,
                     static_cast<size_t>(raster->w) * 4, 1, f) == 1;
  ok = std::fclose(f) == 0 && ok;
  if (ok) fs::rename(temp, path, ec);
  if (!ok || ec) fs::remove(temp, ec);
  Prune(fs::path(path).parent_path().string());
}

}  // namespace vz
