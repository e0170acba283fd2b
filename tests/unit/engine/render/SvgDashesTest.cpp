// Dashed strokes written out as their dashes, so that the rasteriser strokes every dash
// from points it worked out (its own dashing strokes the last, cut-short dash from memory
// it never fills in).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/ImageLibrary.h"
#include "engine/render/SvgDashes.h"

namespace vz {
namespace {

std::string Doc(const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"60\" viewBox=\"0 0 60 60\">" + body +
         "</svg>";
}

// The `d` of the dashes the expansion wrote (after the fill, if it kept one).
std::string DashesOf(const std::string& expanded) {
  const size_t at = expanded.rfind(" d=\"M");
  if (at == std::string::npos) return "";
  return expanded.substr(at + 4, expanded.find('"', at + 4) - at - 4);
}

struct DashCase {
  const char* what;
  std::string element;
  std::string dashes;
};

TEST(SvgDashesTest, EachDashBecomesAnOpenSubpathTheLastCutShortToo) {
  const DashCase cases[] = {
      {"a line, its last dash cut by the end", R"(<path d="M0 0H50" stroke="#000" stroke-dasharray="10 5"/>)",
       "M0.00 0.00L10.00 0.00M15.00 0.00L25.00 0.00M30.00 0.00L40.00 0.00M45.00 0.00L50.00 0.00"},
      {"an odd list taken twice", R"(<path d="M0 0H50" stroke="#000" stroke-dasharray="10"/>)",
       "M0.00 0.00L10.00 0.00M20.00 0.00L30.00 0.00M40.00 0.00L50.00 0.00"},
      {"an offset starting inside a dash",
       R"(<path d="M0 0H50" stroke="#000" stroke-dasharray="10 5" stroke-dashoffset="5"/>)",
       "M0.00 0.00L5.00 0.00M10.00 0.00L20.00 0.00M25.00 0.00L35.00 0.00M40.00 0.00L50.00 0.00"},
      {"relative commands, a dash round a corner, the close",
       R"(<path d="m0 0h10v10h-10z" stroke="#000" stroke-dasharray="15,5"/>)",
       "M0.00 0.00L10.00 0.00L10.00 5.00M10.00 10.00L0.00 10.00L0.00 5.00"},
      {"two subpaths, each from the pattern's start",
       R"(<path d="M0 0H12M0 5H12" stroke="#000" stroke-dasharray="8 2"/>)",
       "M0.00 0.00L8.00 0.00M10.00 0.00L12.00 0.00M0.00 5.00L8.00 5.00M10.00 5.00L12.00 5.00"},
      {"a line element", R"(<line x1="0" y1="0" x2="0" y2="30" stroke="#000" stroke-dasharray="10 10"/>)",
       "M0.00 0.00L0.00 10.00M0.00 20.00L0.00 30.00"},
      {"a rectangle, round from its corner", R"(<rect x="0" y="0" width="10" height="10" stroke-dasharray="25 15"/>)",
       "M0.00 0.00L10.00 0.00L10.00 10.00L5.00 10.00"},
  };
  for (const DashCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = SvgDashes::Expanded(Doc(c.element));
    EXPECT_EQ(out.find("stroke-dasharray"), std::string::npos) << out;
    EXPECT_EQ(DashesOf(out), c.dashes);
  }
}

TEST(SvgDashesTest, CurvesAndEllipsesAreFollowedAlongTheirLength) {
  // A half circle of radius 20 is 62.8 long: dashes of 10 and gaps of 10 give four dashes,
  // the last cut to 2.8, each end on the circle.
  const DashCase cases[] = {
      {"an arc", R"(<path d="M0 20A20 20 0 0 1 40 20" fill="none" stroke="#000" stroke-dasharray="10 10"/>)", ""},
      {"a circle", R"(<circle cx="20" cy="20" r="20" fill="none" stroke="#000" stroke-dasharray="10 10"/>)", ""},
      {"an ellipse", R"(<ellipse cx="20" cy="20" rx="20" ry="20" fill="none" stroke="#000" stroke-dasharray="10 10"/>)",
       ""},
      {"a cubic",
       R"(<path d="M0 20C0 8.954 8.954 0 20 0S40 8.954 40 20" fill="none" stroke="#000" stroke-dasharray="10 10"/>)",
       ""},
  };
  for (const DashCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string d = DashesOf(SvgDashes::Expanded(Doc(c.element)));
    ASSERT_FALSE(d.empty());
    int dashes = 0;
    for (size_t at = 0; (at = d.find('M', at)) != std::string::npos; ++at) {
      ++dashes;
      double x = 0, y = 0;
      ASSERT_EQ(std::sscanf(d.c_str() + at, "M%lf %lf", &x, &y), 2);
      EXPECT_NEAR(std::hypot(x - 20, y - 20), 20, 0.2) << "dash " << dashes << " starts off the circle";
    }
    const bool whole = c.element.find("circle") != std::string::npos || c.element.find("ellipse") != std::string::npos;
    EXPECT_EQ(dashes, whole ? 7 : 4);  // 125.7 round: six whole dashes and one of 5.7
  }
}

TEST(SvgDashesTest, AFillStaysUnderTheDashesAndWhatIsNotDashedStaysAsItIs) {
  const std::string filled = SvgDashes::Expanded(Doc(
      R"(<circle id="c" cx="5" cy="5" r="4" fill="#FF0000" stroke="#000" stroke-width="2" stroke-dasharray="2 2"/>)"));
  EXPECT_NE(filled.find(R"(<circle id="c" cx="5" cy="5" r="4" fill="#FF0000" stroke="none"/><path stroke="#000" )"
                        R"(stroke-width="2" fill="none" d="M9.00 5.00L)"),
            std::string::npos)
      << filled;
  for (const std::string& kept : {
           Doc(R"(<path d="M0 0H50" stroke="#000"/>)"),
           Doc(R"(<path d="M0 0H50" stroke="#000" stroke-dasharray="none"/>)"),
           Doc(R"(<path d="M0 0X50" stroke="#000" stroke-dasharray="4 4"/>)"),
           Doc(R"(<rect x="0" y="0" width="9" height="9" rx="2" stroke-dasharray="4 4"/>)"),
           Doc(R"(<path d="M0 0H50" stroke="#000" stroke-dasharray="4 4"></path>)"),
           Doc(R"(<path d="M0 0H1e9" stroke="#000" stroke-dasharray="0.5 0.5"/>)"),  // too many dashes to write
           // Curves out of reach: their chord counts were endless before they were bounded.
           Doc(R"(<path d="M0 0A1e308 1e308 0 0 1 1e308 0" stroke="#000" stroke-dasharray="4 4"/>)"),
           Doc(R"(<path d="M0 0c1e308 0 1e308 0 1e308 1e308" stroke="#000" stroke-dasharray="4 4"/>)"),
           Doc(R"(<path d="M0 0q1e308 1e308 1e308 -1e308 1e308 0" stroke="#000" stroke-dasharray="4 4"/>)"),
           // A short dash too far off to write to hundredths.
           Doc(R"(<path d="M-1e20 0v8" stroke="#000" stroke-dasharray="4 4"/>)"),
       })
    EXPECT_EQ(SvgDashes::Expanded(kept), kept);
}

// Memory the rasteriser takes from here on and does not fill holds `byte` (glibc fills
// what it hands out with it; elsewhere, memory freed just before holds it).
void LeaveInTheHeap(unsigned char byte) {
#if defined(__GLIBC__)
  mallopt(M_PERTURB, byte ^ 0xFF);
#endif
  std::vector<void*> blocks;
  for (size_t size = 48; size <= (size_t{1} << 20); size += size / 3)
    for (int i = 0; i < 3; ++i) {
      void* b = std::malloc(size);
      std::memset(b, byte, size);
      blocks.push_back(b);
    }
  for (void* b : blocks) std::free(b);
}

std::vector<uint8_t> Raster(const std::string& doc, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()));
  SDL_Surface* s = ImageLibrary::LoadSizedSVG(rw, w, h);
  SDL_RWclose(rw);
  std::vector<uint8_t> pixels;
  if (!s) return pixels;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    pixels.insert(pixels.end(), row, row + s->w * s->format->BytesPerPixel);
  }
  SDL_FreeSurface(s);
  return pixels;
}

TEST(SvgDashesTest, ADashedOutlineRastersAlikeWhateverMemoryHeld) {
  // A dashed rounded frame whose end cuts a dash short, as the game's panels have.
  const std::string doc = SvgDashes::Expanded(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="430" height="500" viewBox="0 0 900 1100" )"
      R"(preserveAspectRatio="none"><path d="M58 200H842A26 26 0 0 1 868 226V1028A26 26 0 0 1 842 1054H58)"
      R"(A26 26 0 0 1 32 1028V226A26 26 0 0 1 58 200Z" fill="none" stroke="#D9D0C4" stroke-width="4" )"
      R"(stroke-dasharray="14 12" stroke-linecap="round"/></svg>)");
  std::vector<uint8_t> first;
  for (unsigned char byte : {0x00, 0x01, 0x4D, 0xA5, 0x5A, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(byte));
    LeaveInTheHeap(byte);
    const std::vector<uint8_t> pixels = Raster(doc, 430, 500);
    ASSERT_FALSE(pixels.empty()) << SDL_GetError();
    if (first.empty())
      first = pixels;
    else
      EXPECT_TRUE(pixels == first);
  }
#if defined(__GLIBC__)
  mallopt(M_PERTURB, 0);
#endif
}

}  // namespace
}  // namespace vz
