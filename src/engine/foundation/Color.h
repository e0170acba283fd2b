#pragma once
// RGBA colour, each channel 0..1.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vz {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Rgb8(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  /// "#rgb", "#rrggbb" or "#rrggbbaa", or one of the names red, green, blue, white, black,
  /// yellow, cyan, magenta, grey/gray, orange, clear; nothing for anything else.
  static std::optional<Color> Parse(std::string_view text);
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  uint8_t R8() const { return To8(r); }
  uint8_t G8() const { return To8(g); }
  uint8_t B8() const { return To8(b); }
  uint8_t A8() const { return To8(a); }

 private:
  static uint8_t To8(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }
};

}  // namespace vz
