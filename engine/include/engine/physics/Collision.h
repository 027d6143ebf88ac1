#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct ContactPoint {
  Vector3 point{0.0f};
  // Points from the other collider towards this one.
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float separation = 0.0f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A contact that began in the last physics step, as seen from one of the two sides.
// The pointers are valid during the call that receives it.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Object* gameObject = nullptr;    // the other collider's object
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null when static
  // Velocity of this side minus that of the other, at the first contact point.
  Vector3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
