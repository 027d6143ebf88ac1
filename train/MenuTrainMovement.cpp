#include "train/MenuTrainMovement.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(MenuTrainMovement);
