/*
 * Supplies plain value types with neutral defaults: zero vectors, no rotation, the identity
 * matrix. A node's placement typically flows from degrees through Quat::FromEuler into Mat4::TRS,
 * and points then go through MultiplyPoint. The operators return new values and only the compound
 * assignments change their object.
 */
#pragma once
// Small vector, quaternion and matrix types for the scene graph. Angles are degrees,
// Euler angles follow the engine convention: z, then x, then y.

#include <cmath>

namespace vz {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares exactly, without tolerance, so two results that differ by one rounding step are
  // unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  Vec2 Normalized() const {
    float l = Length();
    // A vector too short to have a dependable direction gives zero instead of a division by almost
    // nothing.
    return l > 1e-5f ? *this / l : Vec2{};
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit on purpose of use: a Vec2 can be passed wherever a Vec3 is taken, landing on the z =
  // 0 plane.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat Identity() { return {}; }
  /// Rotation by Euler angles in degrees, applied z first, then x, then y.
  static Quat FromEuler(Vec3 degrees);
  /// Euler angles in degrees, each in [0, 360).
  Vec3 ToEuler() const;
  Quat operator*(const Quat& o) const;
  Vec3 Rotate(Vec3 v) const;
  // The conjugate, which equals the inverse only at unit length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
};

/// Column-major affine 4x4 matrix.
struct Mat4 {
  // Element (row, column) is at column * 4 + row, which puts the translation in m[12] to m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  // Leaves the translation out, as suits directions and offsets; positions need MultiplyPoint.
  Vec3 MultiplyVector(Vec3 v) const;
  // Assumes the bottom row is 0, 0, 0, 1 and returns the identity when the 3x3 part cannot be
  // inverted.
  Mat4 Inverse() const;
  Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

}  // namespace vz
