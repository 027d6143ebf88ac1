/*
 * Derives the star thresholds from mi_XPTotal, which must hold its value before Awake runs.
 */
#include "frontend/LevelDetailsInLevelSelection.h"

#include <engine/ComponentRegistry.h>

#include "level/run/LevelData.h"

ENGINE_REGISTER_COMPONENT(LevelDetailsInLevelSelection);

void LevelDetailsInLevelSelection::Awake() {
  mi_XP1 = LevelData::Tier(50, mi_XPTotal);
  mi_XP2 = LevelData::Tier(85, mi_XPTotal);
  mi_XP3 = mi_XPTotal;
}
