/*
 * Registers the component; its behaviour is inherited from ButtonScaleAnim.
 */
#include "core/ButtonAnimationForAds.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(ButtonAnimationForAds);
