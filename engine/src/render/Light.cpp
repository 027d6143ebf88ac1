/*
 * Registers the light component; its direction is its transform's forward axis.
 */
#include "engine/render/Light.h"

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light);

Vector3 Light::direction() const { return transform().forward(); }

}  // namespace engine
