/*
 * Registers the world sprite observer with the engine; SpriteTargetObserver supplies its
 * behaviour.
 */
#include "languages/SpriteeObserver.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(SpriteeObserver);
