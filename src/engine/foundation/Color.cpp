/*
 * Turns colour text into channel values, reading hex digits after a "#" and otherwise matching a
 * name in any letter case.
 */
#include "engine/foundation/Color.h"

#include <cctype>
#include <string>

namespace vz {
namespace {
// Returns -1 for a character that is no hex digit, which makes Parse reject the text.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view t) {
  if (!t.empty() && t[0] == '#') {
    std::string_view h = t.substr(1);
    int v[8];
    // Stops at eight digits to stay inside v; longer text is turned down by the length checks
    // below.
    for (size_t i = 0; i < h.size() && i < 8; ++i)
      if ((v[i] = Hex(h[i])) < 0) return std::nullopt;
    // Multiplying by 17 doubles the digit, as "#rgb" means "#rrggbb": 8 becomes 136 (0x88) and f
    // becomes 255.
    if (h.size() == 3) return Rgb8(v[0] * 17, v[1] * 17, v[2] * 17);
    if (h.size() == 6 || h.size() == 8) {
      int a = h.size() == 8 ? v[6] * 16 + v[7] : 255;
      return Rgb8(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], a);
    }
    return std::nullopt;
  }
  std::string n(t);
  for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n == "red") return Color(1, 0, 0);
  if (n == "green") return Color(0, 1, 0);
  if (n == "blue") return Color(0, 0, 1);
  if (n == "white") return White();
  if (n == "black") return Black();
  if (n == "yellow") return Color(1, 0.92f, 0.016f);
  if (n == "cyan") return Color(0, 1, 1);
  if (n == "magenta") return Color(1, 0, 1);
  if (n == "grey" || n == "gray") return Color(0.5f, 0.5f, 0.5f);
  if (n == "orange") return Rgb8(255, 165, 0);
  if (n == "clear") return Clear();
  return std::nullopt;
}

}  // namespace vz
