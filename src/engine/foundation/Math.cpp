/*
 * Composes rotations, converts them to and from degrees, and builds and inverts affine matrices.
 * FromEuler multiplies three single-axis quaternions, ToEuler recovers angles from such a product,
 * and TRS expands a quaternion into the matrix that MultiplyPoint applies. In both products the
 * right-hand operand acts first, so a parent's matrix stands to the left of its child's. Rotate,
 * ToEuler and TRS expect unit quaternions and do not normalise.
 */
#include "engine/foundation/Math.h"

#include <algorithm>

namespace vz {

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quat Quat::FromEuler(Vec3 d) {
  auto axis = [](float deg, int which) {
    // A quaternion holds the half angle: 90 degrees about y gives y = w = 0.7071.
    float h = deg * kDeg2Rad * 0.5f;
    Quat q{0, 0, 0, std::cos(h)};
    (which == 0 ? q.x : which == 1 ? q.y : q.z) = std::sin(h);
    return q;
  };
  // Applied z, then x, then y: q = qy * qx * qz.
  return axis(d.y, 1) * axis(d.x, 0) * axis(d.z, 2);
}

Vec3 Quat::Rotate(Vec3 v) const {
  Quat p{v.x, v.y, v.z, 0};
  // Inverse only conjugates, so length is kept only for a unit quaternion: one of length 2 would
  // scale the vector by 4.
  Quat r = (*this) * p * Inverse();
  return {r.x, r.y, r.z};
}

Vec3 Quat::ToEuler() const {
  // Inverse of FromEuler's z-x-y order.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin returns NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  Vec3 e;
  e.x = std::asin(sinX);
  // Within about 0.8 degrees of x = 90 or -90, y and z turn about the same axis and cannot be told
  // apart, so the other branch gives the whole turn to y.
  if (std::fabs(sinX) < 0.9999f) {
    e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    e.z = 0;
  }
  auto wrap = [](float rad) {
    float deg = rad * kRad2Deg;
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle such as -0.0001 has just become 359.9999; it should read as 0.
    if (deg >= 359.9995f) deg = 0;
    // Snap tiny noise so that set/get round trips read cleanly.
    float r = std::round(deg);
    if (std::fabs(deg - r) < 1e-3f) deg = r;
    return deg == 360.0f ? 0.0f : deg;
  };
  return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[1] = (2 * (xy + wz)) * s.x;
  r.m[2] = (2 * (xz - wy)) * s.x;
  r.m[3] = 0;
  r.m[4] = (2 * (xy - wz)) * s.y;
  r.m[5] = (1 - 2 * (xx + zz)) * s.y;
  r.m[6] = (2 * (yz + wx)) * s.y;
  r.m[7] = 0;
  r.m[8] = (2 * (xz + wy)) * s.z;
  r.m[9] = (2 * (yz - wx)) * s.z;
  r.m[10] = (1 - 2 * (xx + yy)) * s.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::Inverse() const {
  // Affine inverse: invert the 3x3 part, then the translation.
  const float* a = m;
  float det =
      a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) + a[8] * (a[1] * a[6] - a[5] * a[2]);
  Mat4 r;
  // A zero scale on some axis has no inverse; the result is then the identity. The test is on the
  // volume, so a uniform scale below about 0.0001 counts too.
  if (std::fabs(det) < 1e-12f) return r;
  float inv = 1.0f / det;
  r.m[0] = (a[5] * a[10] - a[9] * a[6]) * inv;
  r.m[1] = -(a[1] * a[10] - a[9] * a[2]) * inv;
  r.m[2] = (a[1] * a[6] - a[5] * a[2]) * inv;
  r.m[4] = -(a[4] * a[10] - a[8] * a[6]) * inv;
  r.m[5] = (a[0] * a[10] - a[8] * a[2]) * inv;
  r.m[6] = -(a[0] * a[6] - a[4] * a[2]) * inv;
  r.m[8] = (a[4] * a[9] - a[8] * a[5]) * inv;
  r.m[9] = -(a[0] * a[9] - a[8] * a[1]) * inv;
  r.m[10] = (a[0] * a[5] - a[4] * a[1]) * inv;
  // Needs the 3x3 part finished above: a scale of 2 with translation 10 inverts to translation -5.
  Vec3 t = r.MultiplyVector({a[12], a[13], a[14]});
  r.m[12] = -t.x;
  r.m[13] = -t.y;
  r.m[14] = -t.z;
  return r;
}

}  // namespace vz
