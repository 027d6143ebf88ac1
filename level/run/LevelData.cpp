/*
 * Derives the star thresholds for coins and XP once on waking, at 50, 85 and 100 % of each
 * maximum, and looks up leg times by index.
 */
#include "level/run/LevelData.h"

#include <cmath>
#include <string>

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>

ENGINE_REGISTER_COMPONENT(LevelData);

// In whole numbers first, so that 85 % of 100 is exactly 85.
int LevelData::Tier(int percent, int value) {
  // The double keeps a large product from overflowing int; 85 % of 30 is 25.5 and becomes 26.
  return static_cast<int>(std::ceil(static_cast<double>(percent) * value / 100.0));
}

void LevelData::Awake() {
  mi_CoinReward1 = Tier(50, _iMaximumRewards);
  mi_CoinReward2 = Tier(85, _iMaximumRewards);
  mi_CoinReward3 = _iMaximumRewards;
  mi_XPRequired1 = Tier(50, _iMaximumXPToGainForRewards);
  mi_XPRequired2 = Tier(85, _iMaximumXPToGainForRewards);
  mi_XPRequired3 = _iMaximumXPToGainForRewards;
}

int LevelData::LegTime(int index) const {
  if (index < 0 || index >= static_cast<int>(mf_TimeInSec.size())) {
    engine::Log::Error("Level " + std::to_string(mi_Level) + " has no time for leg " + std::to_string(index));
    return 0;
  }
  // The cast is sound only after the check above, as a negative index would turn into a huge one.
  return mf_TimeInSec[static_cast<size_t>(index)];
}
