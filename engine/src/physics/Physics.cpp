/*
 * Offers the current world's physics as static calls: each one is handed to the PhysicsSystem of
 * World::Current(), so a world must be current.
 */
#include "engine/physics/Physics.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PhysicsSystem.h"

namespace engine {

// A hit without a collider yields null.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {
// Of creates the system on first use, so even reading gravity can add one to the world.
PhysicsSystem& Current() { return PhysicsSystem::Of(World::Current()); }
}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, bool hitTriggers) {
  return Current().Raycast(ray, maxDistance, hit, layerMask, hitTriggers);
}

Vector3 Physics::gravity() { return Current().gravity(); }
void Physics::setGravity(const Vector3& g) { Current().setGravity(g); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Current().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return Current().GetIgnoreLayerCollision(layer1, layer2); }

}  // namespace engine
