#pragma once
#include "engine/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

// Queries and settings of the current world's physics.
class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // The nearest collider (trigger volumes included when hitTriggers) whose object's layer
  // is in layerMask along the ray within maxDistance; false when there is none.
  static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                      bool hitTriggers = true);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f,
                      int layerMask = kDefaultRaycastLayers) {
    return Raycast(ray, maxDistance, hit, layerMask);
  }

  static Vector3 gravity();
  static void setGravity(const Vector3& g);

  // Layers 0-31; colliders on two ignoring layers pass through each other and raise no events.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
