#pragma once
// Vector and rotation types of the engine. Axes are left-handed: +x right, +y up, +z forward.
// Euler angles are in degrees and applied z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

// A half-line from origin along a unit direction.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }
inline Matrix4 Translation(const Vector3& p) { return glm::translate(Matrix4(1.0f), p); }

// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees, each in [0, 360), for the same z-x-y order.
Vector3 EulerAngles(const Quaternion& q);

Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +z looks along forward with +y as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]

float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Like Lerp, but interpolates angles the short way round.
float LerpAngle(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
// Moves current towards target by at most maxDelta, landing on it when closer.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

}  // namespace math
}  // namespace engine
