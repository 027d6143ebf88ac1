/*
 * Registers Button with the component registry through the macro below.
 */
#include "engine/ui/Button.h"

#include "engine/ComponentRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(Button);
}
