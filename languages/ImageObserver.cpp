/*
 * Registers the picture observer with the engine; SpriteTargetObserver supplies its behaviour.
 */
#include "languages/ImageObserver.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(ImageObserver);
