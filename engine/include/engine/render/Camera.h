#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Looks into the scene. The renderer draws every enabled camera in order of depth
// (lowest first) and the screen UI over the last one.
class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  static constexpr int kLayerCount = 32;
  enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

  bool orthographic = false;
  float fieldOfView = 60.0f;       // vertical, degrees
  float orthographicSize = 5.0f;   // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Per layer: objects farther than this are not drawn; 0 means the far plane.
  std::array<float, kLayerCount> layerCullDistances{};
  // Skybox draws the scene atmosphere's sky gradient; SolidColor uses clearColor.
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  // Viewport as fractions of the screen: x, y, width, height (origin bottom-left).
  Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  ENGINE_REFLECT(("orthographic", orthographic), ("fieldOfView", fieldOfView), ("orthographicSize", orthographicSize),
                 ("nearClipPlane", nearClipPlane), ("farClipPlane", farClipPlane), ("clearFlags", clearFlags),
                 ("clearColor", clearColor), ("depth", depth), ("rect", rect))

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();

  // Width over height of the camera's viewport on the Screen.
  float aspect() const;
  Matrix4 projectionMatrix() const;
  Matrix4 worldToCameraMatrix() const;  // view matrix (camera looks along its +z)
  // A ray from the camera through a screen point in pixels (origin bottom-left).
  Ray ScreenPointToRay(const Vector2& screenPixels) const;
  // Screen pixels (origin bottom-left) of a world point; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // World point of screen pixels at distance z in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // The cull distance for a layer: its own entry or, when 0, the far plane.
  float CullDistanceOf(int layer) const;
};

}  // namespace engine
