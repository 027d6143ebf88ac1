/*
 * Registers the label observer with the engine; its behaviour is inherited.
 */
#include "languages/UITextObserver.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(UITextObserver);
