/*
 * Registers both flags of the icon as process-wide run state.
 */
#include "sound/StaticVariables.h"

#include "core/RunState.h"

RAILRUN_RUN_STATE(Process, StaticVariables::soundOff, StaticVariables::tilting);
