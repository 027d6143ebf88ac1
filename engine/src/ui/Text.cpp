/*
 * Registers Text with the component registry through the macro below.
 */
#include "engine/ui/Text.h"

#include "engine/ComponentRegistry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(Text);
}
