#pragma once
#include <string_view>

#include "level/world/LevelDescription.h"

// The level of a theme with the most on and beside its line, found in the level files as
// they stand (0 when the theme has none).
inline int BusiestLevel(std::string_view theme) {
  int best = 0;
  size_t most = 0;
  for (const LevelDescription& l : LevelDescription::LoadAll(LevelDescription::Folder())) {
    const size_t things = l.stations.size() * 4 + l.switches.size() * 2 + l.signals.size() + l.gates.size() +
                          l.hornZones.size() + l.cameras.size() + l.speedLimits.size();
    if (l.scene == theme && things > most) {
      most = things;
      best = l.number;
    }
  }
  return best;
}
