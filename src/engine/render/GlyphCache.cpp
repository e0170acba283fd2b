/*
 * Holds rendered glyphs in a map in memory, filled from one binary file. The first Find or Keep
 * reads the file of the current data folder, and both note the glyphs they serve in a used list.
 * Write saves the listed glyphs if Keep added any, so those nobody asked for drop out of the file.
 * The active flag is only stored here: Find and Keep do not test it, so callers must.
 */
#include "engine/render/GlyphCache.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/foundation/AppSettings.h"

namespace vz {
namespace {
namespace fs = std::filesystem;

constexpr char kMagic[4] = {'V', 'Z', 'G', 'C'};
constexpr uint32_t kVersion = 1;
constexpr size_t kMaxFileBytes = size_t{64} << 20;

struct FileHead {
  char magic[4];
  uint32_t version;
  uint32_t count;
};

// The fields fill 24 bytes without padding and go to the file as they lie in memory, so any change
// to them needs a new kVersion. A 3 x 5 glyph takes 24 + 15 = 39 bytes.
struct EntryHead {
  uint64_t font;
  uint32_t pixelSize, codepoint;
  uint16_t w, h;
  float advance;
};

using Key = std::tuple<uint64_t, int, uint32_t>;

struct State {
  bool active = false;
  bool read = false;
  std::string readFrom;  // the file read, so another data folder reads its own
  std::map<Key, GlyphCache::Glyph> glyphs;
  std::vector<Key> used;  // found or kept since the file was read, in that order
  // Set by Keep; glyphs that were merely found do not cause a write.
  bool kept = false;
};

State& S() {
  static State s;
  return s;
}

bool ReadAll(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && st.st_size >= 0 && static_cast<uintmax_t>(st.st_size) <= kMaxFileBytes;
  if (ok) {
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // A read may return less than asked, so it repeats until the size is reached; an early end or
    // an error fails the whole read.
    while (ok && got < out.size()) {
      ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      ok = n > 0;
      if (ok) got += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return ok;
}

/// The glyphs of a whole, undamaged file; nothing from a damaged one.
std::map<Key, GlyphCache::Glyph> Parse(const std::string& bytes) {
  std::map<Key, GlyphCache::Glyph> out;
  FileHead head{};
  if (bytes.size() < sizeof head) return out;
  std::memcpy(&head, bytes.data(), sizeof head);
  if (std::memcmp(head.magic, kMagic, 4) != 0 || head.version != kVersion || head.count > GlyphCache::kMaxGlyphs)
    return out;
  size_t at = sizeof head;
  for (uint32_t i = 0; i < head.count; ++i) {
    EntryHead e{};
    // The position never passes the end, so this unsigned subtraction cannot wrap.
    if (bytes.size() - at < sizeof e) return {};
    std::memcpy(&e, bytes.data() + at, sizeof e);
    at += sizeof e;
    const size_t n = size_t{e.w} * e.h;
    if (e.w == 0 || e.h == 0 || e.w > GlyphCache::kMaxSide || e.h > GlyphCache::kMaxSide || bytes.size() - at < n)
      return {};
    GlyphCache::Glyph g;
    g.w = e.w, g.h = e.h, g.advance = e.advance;
    g.alpha.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    out[Key{e.font, static_cast<int>(e.pixelSize), e.codepoint}] = std::move(g);
  }
  // Leftover bytes mean the count and the contents disagree, so everything is refused.
  if (at != bytes.size()) return {};
  return out;
}

void ReadOnce() {
  State& s = S();
  std::string path = GlyphCache::File();
  if (s.read && s.readFrom == path) return;
  // Set before the attempt: a missing or damaged file counts as read, and later lookups do not go
  // back to the disk.
  s.read = true;
  s.readFrom = path;
  s.glyphs.clear();
  s.used.clear();
  s.kept = false;
  std::string bytes;
  if (!path.empty() && ReadAll(path, bytes)) s.glyphs = Parse(bytes);
}

void Use(const Key& k) {
  State& s = S();
  if (std::find(s.used.begin(), s.used.end(), k) == s.used.end()) s.used.push_back(k);
}

void WriteFile(State& s) {
  if (!s.kept) return;
  std::string path = GlyphCache::File();
  if (path.empty()) return;
  // Holds the header's place; the header is copied in after the loop has counted the entries.
  std::string bytes(sizeof(FileHead), '\0');
  FileHead head{};
  std::memcpy(head.magic, kMagic, 4);
  head.version = kVersion;
  for (const Key& k : s.used) {
    auto it = s.glyphs.find(k);
    if (it == s.glyphs.end()) continue;
    const GlyphCache::Glyph& g = it->second;
    EntryHead e{};
    e.font = std::get<0>(k);
    e.pixelSize = static_cast<uint32_t>(std::get<1>(k));
    e.codepoint = std::get<2>(k);
    e.w = static_cast<uint16_t>(g.w), e.h = static_cast<uint16_t>(g.h), e.advance = g.advance;
    bytes.append(reinterpret_cast<const char*>(&e), sizeof e);
    bytes.append(g.alpha.begin(), g.alpha.end());
    ++head.count;
  }
  std::memcpy(bytes.data(), &head, sizeof head);
  std::error_code ec;
  // The error is not looked at here: without the folder, the open below fails and ends the write.
  fs::create_directories(fs::path(path).parent_path(), ec);
  // Written aside and renamed, so a reader never sees half a file.
  std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return;
  bool ok = std::fwrite(bytes.data(), bytes.size(), 1, f) == 1;
  // The close stands first so that it runs even after a failed write. It flushes buffered bytes,
  // so its own result counts too.
  ok = std::fclose(f) == 0 && ok;
  if (ok) fs::rename(temp, path, ec);
  if (!ok || ec) fs::remove(temp, ec);
}
}  // namespace

uint64_t GlyphCache::KeyOf(const std::string& fontBytes) {
  // FNV-1a over whole words (the font is read once per start; a byte at a time cost a
  // fifth of a millisecond), the tail byte by byte, and the length.
  uint64_t hash = 1469598103934665603ull;
  size_t i = 0;
  // For 20 bytes this takes the words at 0 and 8, leaving the last four bytes to the next loop.
  for (; i + 8 <= fontBytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, fontBytes.data() + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < fontBytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(fontBytes[i])) * 1099511628211ull;
  return (hash ^ fontBytes.size()) * 1099511628211ull;
}

void GlyphCache::SetActive(bool active) { S().active = active; }
bool GlyphCache::Active() { return S().active; }

std::string GlyphCache::File() {
  // Joined without a separator, so dataDir has to end in a slash for the file to land inside it.
  return AppSettings::dataDir.empty() ? std::string() : AppSettings::dataDir + "GlyphCache/glyphs";
}

const GlyphCache::Glyph* GlyphCache::Find(uint64_t font, int pixelSize, uint32_t codepoint) {
  ReadOnce();
  State& s = S();
  Key k{font, pixelSize, codepoint};
  auto it = s.glyphs.find(k);
  if (it == s.glyphs.end()) return nullptr;
  Use(k);
  return &it->second;
}

void GlyphCache::Keep(uint64_t font, int pixelSize, uint32_t codepoint, float advance, const SDL_Surface* rendered) {
  if (!rendered || !rendered->format || rendered->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (rendered->w <= 0 || rendered->h <= 0 || rendered->w > kMaxSide || rendered->h > kMaxSide) return;
  ReadOnce();
  State& s = S();
  Key k{font, pixelSize, codepoint};
  // At the limit a new key is turned away, but a listed one may still be replaced, as that does
  // not lengthen the list.
  if (s.used.size() >= kMaxGlyphs && std::find(s.used.begin(), s.used.end(), k) == s.used.end()) return;
  // Filled aside and stored after the last pixel has passed, so a refusal halfway leaves the cache
  // as it was.
  Glyph g;
  g.w = rendered->w, g.h = rendered->h, g.advance = advance;
  g.alpha.resize(static_cast<size_t>(g.w) * g.h);
  for (int y = 0; y < g.h; ++y) {
    // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
    const uint8_t* row = static_cast<const uint8_t*>(rendered->pixels) + static_cast<ptrdiff_t>(y) * rendered->pitch;
    for (int x = 0; x < g.w; ++x) {
      // Transparent pixels are tested too: 0x00FFFFFF passes, while a single 0x00000000 refuses
      // the whole glyph.
      uint32_t p;
      std::memcpy(&p, row + x * 4, 4);
      // Only the white the text is drawn with is kept as coverage alone.
      if ((p & 0x00FFFFFFu) != 0x00FFFFFFu) return;
      // Alpha is the top byte of the packed pixel: 0x80FFFFFF is kept as 128.
      g.alpha[static_cast<size_t>(y) * g.w + x] = static_cast<uint8_t>(p >> 24);
    }
  }
  s.glyphs[k] = std::move(g);
  Use(k);
  s.kept = true;
}

void GlyphCache::Write() {
  State& s = S();
  WriteFile(s);
  // They serve the first frame alone: not held through the game (120 KB at 1080 x 1920).
  s.glyphs.clear();
  s.used = {};
  // The read flag stays set, so a later Find in the same folder misses instead of reading the file
  // again.
  s.kept = false;
}

void GlyphCache::ResetForTests() { S() = State{}; }

}  // namespace vz
