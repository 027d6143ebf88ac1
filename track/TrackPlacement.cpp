/*
 * Registers TrackPlacement with the engine; the component itself is plain data.
 */
#include "track/TrackPlacement.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(TrackPlacement);
