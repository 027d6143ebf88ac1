/*
 * Rotation, angle and interpolation helpers on top of glm. Angles go in and come out in degrees
 * and are turned into radians only for glm and the standard functions. The interpolations clamp t
 * to 0..1, so none goes past its ends.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quaternion Euler(const Vector3& d) {
  const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
  // Applied to a vector from right to left: first z, then x, then y. EulerAngles takes the matrix
  // apart in this same order, so the two must change together.
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle plus 360 rounds to exactly 360, which must become 0 to keep the result
  // below 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 EulerAngles(const Quaternion& q) {
  // For M = Ry(b) Rx(a) Rz(c): M12 = -sin a, M02/M22 give b, M10/M11 give c.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm stores matrices by column, so the indices are swapped here to match the formula.
  auto at = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sa = std::clamp(-at(1, 2), -1.0f, 1.0f);
  const float a = std::asin(sa);
  float b, c;
  if (std::abs(sa) < 0.99999f) {
    b = std::atan2(at(0, 2), at(2, 2));
    c = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Pitched to 90 degrees either way, y and z turn about the same axis and only their
    // combination is known; z is set to 0 and y takes all of it.
    b = std::atan2(-at(2, 0), at(0, 0));
    c = 0.0f;
  }
  return {Wrap360(a * kRad2Deg), Wrap360(b * kRad2Deg), Wrap360(c * kRad2Deg)};
}

// The axis may have any length but zero.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Identity();
  const Vector3 z = forward / len;
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) x = glm::cross(Vector3(1, 0, 0), z);  // looking straight up or down
  // Reached when up and forward both lie along the x axis, where the previous try is zero as well.
  if (glm::length(x) < 1e-6f) x = glm::cross(Vector3(0, 0, 1), z);
  x = glm::normalize(x);
  const Vector3 y = glm::cross(z, x);
  return glm::quat_cast(glm::mat3(x, y, z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// The shortest turn, above -180 and up to 180: from 350 to 10 the difference is -340, which
// becomes 20. A half turn comes out as +180 in either direction.
float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float dist = glm::length(d);
  // Returns the target itself when it is within reach, so there is no overshoot or rounding left:
  // from 0 to 10 in steps of 4 gives 4, 8, 10.
  if (dist <= maxDelta || dist < 1e-9f) return target;
  return current + d / dist * maxDelta;
}

}  // namespace engine::math
