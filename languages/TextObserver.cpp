/*
 * Registers the text mesh observer with the engine; TextTargetObserver is its base.
 */
#include "languages/TextObserver.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(TextObserver);
