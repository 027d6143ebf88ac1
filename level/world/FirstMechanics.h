#pragma once
#include <vector>

#include "level/world/LevelDescription.h"

// The mechanics a level is the first of the campaign to bring, each of which gets a hint
// where it first comes up, unless the level's file already places one of that kind. Worked
// out from the levels' data, so a level keeps its hints whichever levels come before it.
struct FirstMechanics {
  bool hornZone = false;
  bool trackSwitch = false;
  bool signal = false;
  bool reverse = false;  // a station reached by reversing into a siding

  static FirstMechanics Of(const LevelDescription& level, const std::vector<LevelDescription>& campaign);
};
