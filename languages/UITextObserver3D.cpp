/*
 * Registers this component; all it does comes from TextObserver.
 */
#include "languages/UITextObserver3D.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(UITextObserver3D);
