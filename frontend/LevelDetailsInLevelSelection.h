#pragma once
#include <engine/Component.h>

// What the level map's details popup shows of one level: its stops, its time limit and the
// experience needed for one, two and three stars (derived on waking, as the level's own record
// derives them).
class LevelDetailsInLevelSelection : public engine::Component {
  ENGINE_COMPONENT(LevelDetailsInLevelSelection)
 public:
  int mi_StopsCount = 0;
  int mi_TimerCountinSec = 0;
  int mi_XPTotal = 0;
  int mi_XP1 = 0, mi_XP2 = 0, mi_XP3 = 0;
  ENGINE_REFLECT(("mi_StopsCount", mi_StopsCount), ("mi_TimerCountinSec", mi_TimerCountinSec),
                 ("mi_XPTotal", mi_XPTotal))

  void Awake() override;
};
