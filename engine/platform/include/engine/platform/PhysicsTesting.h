#pragma once

namespace engine {

class Collider;
class Rigidbody;

// What tests may see of the physics system's own records, which the game never touches.
class PhysicsTesting {
 public:
  // The simulation's record of a component: null until the physics system has taken it in.
  static const void* StateOf(const Rigidbody& body);
  static const void* StateOf(const Collider& collider);
};

}  // namespace engine
