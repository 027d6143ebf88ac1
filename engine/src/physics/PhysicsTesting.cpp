/*
 * Forwards each lookup of a component's physics state to the physics_detail overload, returning an
 * untyped pointer.
 */
#include "engine/platform/PhysicsTesting.h"

#include "physics/PhysicsState.h"

namespace engine {

const void* PhysicsTesting::StateOf(const Rigidbody& body) { return physics_detail::StateOf(body); }
const void* PhysicsTesting::StateOf(const Collider& collider) { return physics_detail::StateOf(collider); }

}  // namespace engine
