/*
 * Registers the capsule collider with the component registry.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

}  // namespace engine
