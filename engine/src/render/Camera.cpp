/*
 * Picks the camera to use and converts between world space and window pixels. The projection and
 * view matrices are rebuilt from the current fields and transform on each call, so there is
 * nothing to invalidate. Both directions go through the viewport rect, held as fractions of the
 * screen, and ScreenToWorldPoint builds on ScreenPointToRay.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/render/Screen.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  Camera* first = nullptr;
  for (const auto& obj : world->objects()) {
    if (!obj->activeInHierarchy() || obj->destroyed()) continue;
    Camera* cam = obj->GetComponent<Camera>();
    if (!cam || !cam->enabled()) continue;
    // A tagged camera wins wherever it stands in the object order; the first enabled one is only
    // the fallback.
    if (obj->CompareTag("MainCamera")) return cam;
    if (!first) first = cam;
  }
  return first;
}

float Camera::aspect() const {
  const float w = static_cast<float>(Screen::width()) * rect.z;
  const float h = static_cast<float>(Screen::height()) * rect.w;
  // A viewport without height gives 1 instead of a division by zero.
  return h > 0.0f ? w / h : 1.0f;
}

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    // The size is half the view's height: 5 at aspect 2 spans 10 units up and 20 across.
    const float h = orthographicSize;
    const float w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Scale of the camera object must not distort the view.
  const Matrix4 pose = glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

namespace {
Vector2 ToNdc(const Camera& cam, const Vector2& screen) {
  const float vx = cam.rect.x * static_cast<float>(Screen::width());
  const float vy = cam.rect.y * static_cast<float>(Screen::height());
  const float vw = cam.rect.z * static_cast<float>(Screen::width());
  const float vh = cam.rect.w * static_cast<float>(Screen::height());
  // With rect.x and rect.z both 0.5 on an 800 pixel wide screen, pixel 600 gives (600 - 400) / 400
  // * 2 - 1 = 0, the viewport's middle.
  return {(screen.x - vx) / vw * 2.0f - 1.0f, (screen.y - vy) / vh * 2.0f - 1.0f};
}
Vector3 Unproject(const Matrix4& inverseViewProj, const Vector2& ndc, float z) {
  const Vector4 p = inverseViewProj * Vector4(ndc, z, 1.0f);
  // An inverse projection leaves w different from 1, so the point is only right after this divide.
  return Vector3(p) / p.w;
}
}  // namespace

Ray Camera::ScreenPointToRay(const Vector2& screenPixels) const {
  const Matrix4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  const Vector2 ndc = ToNdc(*this, screenPixels);
  // The projections map depth to -1..1, so -1 is the near plane and 1 the far one.
  const Vector3 nearPoint = Unproject(inv, ndc, -1.0f);
  const Vector3 farPoint = Unproject(inv, ndc, 1.0f);
  Ray ray;
  ray.origin = nearPoint;
  const Vector3 d = farPoint - nearPoint;
  const float len = glm::length(d);
  ray.direction = len > 0.0f ? d / len : transform().forward();
  return ray;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = projectionMatrix() * view;
  // In perspective, a point in the eye's own plane has w = 0, which would divide by zero.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const Vector2 ndc(clip.x / w, clip.y / w);
  const float sw = static_cast<float>(Screen::width());
  const float sh = static_cast<float>(Screen::height());
  // The returned z is the distance along the view axis, which is what ScreenToWorldPoint expects
  // back.
  return {rect.x * sw + (ndc.x + 1.0f) * 0.5f * rect.z * sw, rect.y * sh + (ndc.y + 1.0f) * 0.5f * rect.w * sh,
          view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Ray ray = ScreenPointToRay(Vector2(screen));
  // z is measured along the view axis, not along the ray.
  const float along = glm::dot(ray.direction, transform().forward());
  const Vector3 eye = transform().position();
  // Orthographic rays start on the near plane, so that distance is already covered.
  if (orthographic) return ray.origin + ray.direction * (screen.z - nearClipPlane);
  // A depth of 10 on a ray 60 degrees off the axis has along = 0.5, so the point lies 20 units
  // from the eye.
  return eye + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

float Camera::CullDistanceOf(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return farClipPlane;
  const float d = layerCullDistances[static_cast<size_t>(layer)];
  // Zero or less means the layer has no distance of its own.
  return d > 0.0f ? d : farClipPlane;
}

}  // namespace engine
