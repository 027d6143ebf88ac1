/*
 * Registers CylinderCollider with the engine's component registry and does nothing more.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CylinderCollider);

}  // namespace engine
