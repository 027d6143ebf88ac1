/*
 * Registers TrainStaticCamera, which only carries a transform reference.
 */
#include "track/TrainStaticCamera.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(TrainStaticCamera);
