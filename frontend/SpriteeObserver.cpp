/*
 * Registers SpriteeObserver with the engine's component registry, and does nothing else.
 */
#include "frontend/SpriteeObserver.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(SpriteeObserver);
