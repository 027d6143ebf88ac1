/*
 * Registers TriggerPropertiesForTrain, whose values and switch-direction choice sit in its header.
 */
#include "track/TriggerPropertiesForTrain.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(TriggerPropertiesForTrain);
