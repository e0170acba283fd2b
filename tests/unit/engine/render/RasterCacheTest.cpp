// The first screen's rasters kept on disk: found again by the picture's bytes and size,
// missed for anything else or a damaged file, bounded in files; and a second start's first
// frame draws from them instead of rasterising.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/foundation/AppSettings.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Texture.h"
#include "support/GameTestSupport.h"
#include "support/TestSupport.h"
#include "ui/ViewManager.h"

namespace vz {
namespace {
namespace fs = std::filesystem;

SDL_Surface* Striped(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 13), p[2] = 90, p[3] = (x + y) % 2 ? 255 : 40;
    }
  return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                    static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

class RasterCacheTest : public ::testing::Test {
 protected:
  RasterCacheTest() { AppSettings::dataDir = dir_.Path() + "/"; }
  ~RasterCacheTest() override { AppSettings::dataDir.clear(); }
  test::TempDir dir_;
};

TEST_F(RasterCacheTest, AKeptRasterIsFoundByItsPictureAndSizeOnly) {
  const std::string svg = "<svg width='30' height='20'/>";
  SDL_Surface* raster = Striped(30, 20);
  EXPECT_EQ(RasterCache::Find(svg, 30, 20), nullptr);
  RasterCache::Keep(svg, 30, 20, raster, "notes");
  std::string notes;
  RasterCache::Raster found = RasterCache::Find(svg, 30, 20, &notes);
  EXPECT_TRUE(SamePixels(found.get(), raster));
  EXPECT_EQ(notes, "notes") << "what was kept with it comes back with it";
  // The rasteriser may round the size it was asked for: found by the size asked.
  RasterCache::Keep(svg, 29, 19, raster);
  RasterCache::Raster rounded = RasterCache::Find(svg, 29, 19);
  EXPECT_TRUE(SamePixels(rounded.get(), raster));
  rounded.reset();
  struct Miss {
    const char* why;
    std::string svg;
    int w, h;
  };
  for (const Miss& m : {Miss{"another picture", svg + " ", 30, 20}, Miss{"another width", svg, 31, 20},
                        Miss{"another height", svg, 30, 19}}) {
    SCOPED_TRACE(m.why);
    EXPECT_EQ(RasterCache::Find(m.svg, m.w, m.h), nullptr);
  }
  found.reset();

  // A file cut short or written over is a miss, never half a picture.
  for (const auto& e : fs::directory_iterator(RasterCache::Folder())) {
    fs::resize_file(e.path(), fs::file_size(e.path()) - 5);
    EXPECT_EQ(RasterCache::Find(svg, 30, 20), nullptr) << "cut short";
    std::ofstream(e.path(), std::ios::binary) << "VZRC garbage";
    EXPECT_EQ(RasterCache::Find(svg, 30, 20), nullptr) << "written over";
  }
  // Without a data folder nothing is kept or found.
  AppSettings::dataDir.clear();
  RasterCache::Keep(svg, 30, 20, raster);
  EXPECT_EQ(RasterCache::Find(svg, 30, 20), nullptr);
  SDL_FreeSurface(raster);
}

// SDL's allocator wrapped to see the largest block asked for (forwarding to SDL's own).
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;
size_t g_largest = 0;
void* CountingMalloc(size_t n) {
  g_largest = std::max(g_largest, n);
  return g_malloc(n);
}
void* CountingCalloc(size_t n, size_t size) {
  g_largest = std::max(g_largest, n * size);
  return g_calloc(n, size);
}
void* CountingRealloc(void* p, size_t n) {
  g_largest = std::max(g_largest, n);
  return g_realloc(p, n);
}

TEST_F(RasterCacheTest, AHeaderClaimingMorePixelsThanTheFileHoldsAllocatesNothing) {
  const std::string svg = "<svg width='30' height='20'/>";
  SDL_Surface* raster = Striped(30, 20);
  RasterCache::Keep(svg, 30, 20, raster);
  SDL_FreeSurface(raster);
  // The header's pixel size (after magic and the asked size) claims 16000 x 16000.
  for (const auto& e : fs::directory_iterator(RasterCache::Folder())) {
    std::fstream f(e.path(), std::ios::binary | std::ios::in | std::ios::out);
    const uint32_t huge[2] = {16000, 16000};
    f.seekp(12);
    f.write(reinterpret_cast<const char*>(huge), sizeof huge);
  }
  SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
  SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, g_free);
  g_largest = 0;
  RasterCache::Raster found = RasterCache::Find(svg, 30, 20);
  SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
  EXPECT_EQ(found, nullptr);
  EXPECT_LT(g_largest, size_t{1} << 20) << "a damaged file asked for a surface of its claimed size";
}

TEST_F(RasterCacheTest, PixelsChangedInAFoundRasterLeaveTheKeptOneAsItWas) {
  // A tinted copy is made by writing over the found raster's pixels.
  const std::string svg = "<svg width='30' height='20'/>";
  SDL_Surface* raster = Striped(30, 20);
  RasterCache::Keep(svg, 30, 20, raster);
  RasterCache::Raster found = RasterCache::Find(svg, 30, 20);
  ASSERT_NE(found, nullptr);
  for (int y = 0; y < found->h; ++y) std::memset(static_cast<uint8_t*>(found->pixels) + y * found->pitch, 7, 30 * 4);
  found.reset();
  EXPECT_TRUE(SamePixels(RasterCache::Find(svg, 30, 20).get(), raster));
  SDL_FreeSurface(raster);
}

TEST_F(RasterCacheTest, TheFolderKeepsItsNewestFiles) {
  SDL_Surface* raster = Striped(4, 4);
  for (size_t i = 0; i < RasterCache::kMaxFiles + 5; ++i) RasterCache::Keep("<svg>" + std::to_string(i), 4, 4, raster);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(RasterCache::Folder())) files += e.is_regular_file();
  EXPECT_EQ(files, RasterCache::kMaxFiles);
  EXPECT_NE(RasterCache::Find("<svg>" + std::to_string(RasterCache::kMaxFiles + 4), 4, 4), nullptr);
  SDL_FreeSurface(raster);
}

TEST_F(RasterCacheTest, AKeptRasterBringsItsCoverageAlong) {
  // Ink on the right 60 of 100 pixels, the top row clear: cells and flags to tell apart.
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='70'>"
      "<rect x='40' y='1' width='60' height='69' fill='#00ff00'/></svg>";
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  struct Seen {
    bool inside, left, top, right, bottom;
    std::vector<uint8_t> cells;
    bool operator==(const Seen&) const = default;
  };
  auto draw = [&] {
    RasterCache::SetActive(true);
    Texture::Coverage cov;
    std::shared_ptr<Texture> t = Texture::FromBytes(svg, "[kept coverage]");
    EXPECT_NE(t->Get(renderer, 1, &cov), nullptr);
    RasterCache::SetActive(false);
    Seen seen{cov.inside, cov.left, cov.top, cov.right, cov.bottom, {}};
    if (cov.cells) seen.cells.assign(cov.cells, cov.cells + cov.cellsX * cov.cellsY);
    Texture::ReleaseFor(renderer);
    return seen;
  };
  uint64_t before = Texture::Rasterisations();
  const Seen drawn = draw();
  EXPECT_EQ(drawn.cells, (std::vector<uint8_t>{0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1}));
  EXPECT_EQ(Texture::Rasterisations(), before + 1);
  EXPECT_TRUE(draw() == drawn) << "the kept raster's coverage is the drawn one's";
  EXPECT_EQ(Texture::Rasterisations(), before + 1) << "found, not rasterised again";

  // The coverage comes from the file: a cell marked there is marked in the copy...
  fs::path file;
  for (const auto& e : fs::directory_iterator(RasterCache::Folder())) file = e.path();
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t cells = bytes.size() - 12;  // its 3 x 4 cells are the file's last bytes
  auto rewrite = [&](const std::string& b) { std::ofstream(file, std::ios::binary | std::ios::trunc) << b; };
  std::string marked = bytes;
  marked[cells] = 1;
  rewrite(marked);
  Seen fromFile = drawn;
  fromFile.cells[0] = 1;
  EXPECT_TRUE(draw() == fromFile);
  // ...and coverage kept for another size, or none that reads, is worked out again.
  std::string otherSize = bytes;
  otherSize[cells - 8] = 5;  // cells across
  std::string unmarked = bytes;
  unmarked[cells - 10] = 'X';
  for (const std::string& b : {otherSize, unmarked}) {
    rewrite(b);
    EXPECT_TRUE(draw() == drawn);
  }
  EXPECT_EQ(Texture::Rasterisations(), before + 1);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(RasterCacheStartTest, ASecondStartDrawsItsFirstFrameFromTheKeptRasters) {
  test::TempDir data;
  auto firstFrameRasterisations = [&] {
    test::GameHarness g(test::GameHarness::Options{.dataDir = data.Path(), .windowed = true});
    Application& app = g.H().App();
    uint64_t before = Texture::Rasterisations();
    for (int i = 0; i < 60 && app.PresentedFrames() == 0; ++i) g.Frames(1);
    EXPECT_TRUE(ViewManager::IsViewOpened(ViewType::LoadingView));
    return Texture::Rasterisations() - before;
  };
  uint64_t cold = firstFrameRasterisations();
  EXPECT_GT(cold, 0u);
  EXPECT_TRUE(fs::exists(data.Path() + "/RasterCache"));
  EXPECT_EQ(firstFrameRasterisations(), 0u) << "every picture of the first frame came from the disk";
}

}  // namespace
}  // namespace vz
