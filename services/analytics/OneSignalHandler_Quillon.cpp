#include "services/analytics/OneSignalHandler_Quillon.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(OneSignalHandler_Quillon);
