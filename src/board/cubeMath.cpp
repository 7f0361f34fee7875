// SPDX-License-Identifier: GPL-3.0-or-later
// Quaternions, rotation matrices, the front face of a turned cube and the
// in-plane angles that keep each letter upright.
#include <cmath>
#include <cstdlib>

#include "board/cube.h"

namespace {

constexpr float kQuarterAngle = 0.7853982f;  // pi / 4: half of a quarter turn
constexpr double kDegreesPerRadian = 57.29577957855229;
constexpr double kPi = 3.14159265358979323846;

// Degrees in [0, 360) rounded to a whole degree the way the faces are told apart.
int WholeDegrees(double radians) {
  if (!std::isfinite(radians)) return 0;  // a broken orientation reads as the front face
  double degrees = radians * kDegreesPerRadian;
  if (degrees < 0.0) degrees += 360.0;
  return static_cast<int>(std::trunc(degrees + 0.5)) % 360;
}

}  // namespace

Quaternion Multiply(const Quaternion& q, const Quaternion& p) {
  Quaternion r;
  r.w = q.w * p.w - q.x * p.x - q.y * p.y - q.z * p.z;
  r.x = q.w * p.x + q.x * p.w + q.y * p.z - q.z * p.y;
  r.y = q.w * p.y - q.x * p.z + q.y * p.w + q.z * p.x;
  r.z = q.w * p.z + q.x * p.y - q.y * p.x + q.z * p.w;
  return r;
}

Quaternion TurnQuaternion(TurnKind kind) {
  const float s = std::sin(kQuarterAngle);
  const float c = std::cos(kQuarterAngle);
  const float sNeg = std::sin(-kQuarterAngle);
  const float cNeg = std::cos(-kQuarterAngle);
  switch (kind) {
    case TurnKind::TurnLeft: return {0.0f, sNeg, 0.0f, cNeg};
    case TurnKind::TurnRight: return {0.0f, s, 0.0f, c};
    case TurnKind::TurnDown: return {s, 0.0f, 0.0f, c};
    case TurnKind::TurnUp: return {sNeg, 0.0f, 0.0f, cNeg};
  }
  return {};
}

Matrix4 IdentityMatrix() {
  Matrix4 m{};
  m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
  return m;
}

Matrix4 RotationMatrix(const Quaternion& q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  const float rows[3][3] = {
      {1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * w * z, 2 * x * z + 2 * w * y},
      {2 * x * y + 2 * w * z, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * w * x},
      {2 * x * z - 2 * w * y, 2 * y * z + 2 * w * x, 1 - 2 * x * x - 2 * y * y},
  };
  Matrix4 m = IdentityMatrix();
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m.m[column * 4 + row] = rows[row][column];
  return m;
}

Quaternion Slerp(Quaternion a, const Quaternion& b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0.0f) {
    a = {-a.x, -a.y, -a.z, -a.w};
    d = -d;
  }
  float k0 = 1.0f - t;
  float k1 = t;
  if (1.0f - d >= 0.05f) {
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    k0 = std::sin((1.0f - t) * theta) / sinTheta;
    k1 = std::sin(t * theta) / sinTheta;
  }
  return {k0 * a.x + k1 * b.x, k0 * a.y + k1 * b.y, k0 * a.z + k1 * b.z, k0 * a.w + k1 * b.w};
}

int FrontFaceOf(const Matrix4& r) {
  // asin needs its argument in [-1, 1]; unnormalised turns can stray a hair.
  double sinY = r.At(2, 0);
  if (sinY > 1.0) sinY = 1.0;
  if (sinY < -1.0) sinY = -1.0;
  const double yAngle = -std::asin(sinY);
  const double k = std::cos(yAngle);
  double xAngle = 0.0;
  if (std::fabs(k) > 0.0005) xAngle = std::atan2(r.At(2, 1) / k, r.At(2, 2) / k);
  const int ax = WholeDegrees(xAngle);
  const int ay = WholeDegrees(yAngle);
  if (ax == 180) return 1;
  if (ax == 0 && ay == 0) return 0;
  if (ay == 90) return 2;
  if (ay == 270) return 3;
  if (ax == 90) return 4;
  return 5;
}

int LetterCube::UpdateFrontFace() {
  frontFace = FrontFaceOf(orientation);
  return frontFace;
}

void LetterCube::AlignLetters(const Quaternion& q) {
  const Quaternion candidates[5] = {
      q,
      Multiply(TurnQuaternion(TurnKind::TurnUp), q),
      Multiply(TurnQuaternion(TurnKind::TurnDown), q),
      Multiply(TurnQuaternion(TurnKind::TurnLeft), q),
      Multiply(TurnQuaternion(TurnKind::TurnRight), q),
  };
  for (const Quaternion& c : candidates) {
    const double roll = -(180.0 / kPi) * std::atan2(2.0 * (c.w * c.z + c.x * c.y),
                                                    c.w * c.w + c.x * c.x - c.y * c.y - c.z * c.z);
    const long n = std::lround(roll);  // half away from zero
    const long snapped = n - n % 90;   // towards zero, to a multiple of 90
    const int face = FrontFaceOf(RotationMatrix(c));
    float angle = 0.0f;
    switch (face) {
      case 0:
      case 4:
      case 5: angle = static_cast<float>(snapped); break;
      case 1: angle = static_cast<float>(snapped + 180); break;
      default:
        // The side faces: the roll says nothing useful there, the turn's own
        // components tell which way the letter has to be turned.
        if (std::fabs(c.w) > 0.7f && std::fabs(c.y) > 0.7f)
          angle = 0.0f;
        else if (std::fabs(c.x) > 0.7f && std::fabs(c.z) > 0.7f)
          angle = 180.0f;
        else if (c.x == 0.0f || c.y == 0.0f || c.z == 0.0f || c.w == 0.0f || c.y == c.x)
          angle = 90.0f;
        else
          angle = -90.0f;
        break;
    }
    faces[face].letterAngle = angle;
  }
}
