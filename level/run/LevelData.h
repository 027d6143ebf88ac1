#pragma once
#include <vector>

#include <engine/Component.h>

// The record of one level: stops, time per leg and the rewards. The three star tiers
// are derived from the maximum coins and XP when the record wakes.
class LevelData : public engine::Component {
  ENGINE_COMPONENT(LevelData)
 public:
  int mi_Level = 1;
  int mi_NoOfStops = 1;
  std::vector<int> mf_TimeInSec;
  int _iMaximumRewards = 0;
  int _iMaximumXPToGainForRewards = 0;
  ENGINE_REFLECT(("mi_Level", mi_Level), ("mi_NoOfStops", mi_NoOfStops), ("mf_TimeInSec", mf_TimeInSec),
                 ("_iMaximumRewards", _iMaximumRewards), ("_iMaximumXPToGainForRewards", _iMaximumXPToGainForRewards))

  int mi_CoinReward1 = 0, mi_CoinReward2 = 0, mi_CoinReward3 = 0;
  int mi_XPRequired1 = 0, mi_XPRequired2 = 0, mi_XPRequired3 = 0;

  void Awake() override;
  // Seconds allowed for leg `index`; a missing entry is logged and gives 0.
  int LegTime(int index) const;

  // ⌈percent % of value⌉, the tier thresholds.
  static int Tier(int percent, int value);
};
