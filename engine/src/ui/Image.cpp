/*
 * Registers Image with the component registry through the macro below.
 */
#include "engine/ui/Image.h"

#include "engine/ComponentRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(Image);
}
