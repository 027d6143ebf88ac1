/*
 * Registers the Vignette component by name with the component registry.
 */
#include "engine/ui/Vignette.h"

#include "engine/ComponentRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(Vignette);
}
