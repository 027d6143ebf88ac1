/*
 * Turns driving into points, points into stars and stars into coins. Both methods that change the
 * points then call the run's calculateStarsCountInUpdate, so that the stars follow.
 */
#include "level/run/RunScoring.h"

#include <algorithm>

#include <engine/Time.h>
#include <engine/ui/Text.h>

#include "core/Saturating.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelData.h"
#include "level/run/RunHud.h"
#include "level/run/RunTrain.h"

namespace {
const engine::Color kPenaltyRed{1, 0, 0, 1};
}

// The timer runs at any speed and goes back to zero only on a payment, so time spent too slow or
// too fast pays 5 points once, on the first frame back in range.
void RunScoring::AccrueDrivingXP() {
  run_.mf_TimerToCalculateXP += engine::Time::deltaTime();
  const float v = RunTrain::Speed();
  if (run_.mf_TimerToCalculateXP >= run_.mf_TimerTargetToCalculateXP && v > 10 &&
      v <= static_cast<float>(RunTrain::SpeedLimit())) {
    run_.mf_TimerToCalculateXP = 0.0f;
    run_.mi_XPPoint = SaturatingAdd(run_.mi_XPPoint, 5);
    run_.calculateStarsCountInUpdate();
  }
}

void RunScoring::RecountStars() {
  GamePlayManager& r = run_;
  RunHud::SetText(r._XPText.get(), std::to_string(r.mi_XPPoint));
  // Below three, stars can be lost again: with thresholds of 100, 200 and 300, a penalty at 250
  // points leaves 150 and takes two stars down to one.
  if (r.previousStarsCount > 2) return;
  int s = 0;
  if (r.mi_XPPoint >= r.requiredXP3)
    s = 3;
  else if (r.mi_XPPoint >= r.requiredXP2)
    s = 2;
  else if (r.mi_XPPoint >= r.requiredXP1)
    s = 1;
  r.previousStarsCount = s;
  if (s != r.unlockedStars) {
    r.unlockedStars = s;
    RunHud::SetStarImages(s, r._star1.get(), r._star2.get(), r._star3.get());
  }
}

void RunScoring::Penalise(const std::string& warning) {
  run_.SetWarningText(warning, kPenaltyRed, 0.0f);
  run_.mi_XPPoint = std::max(run_.mi_XPPoint - 100, 0);
  run_.calculateStarsCountInUpdate();
}

int RunScoring::CoinsForStars() const {
  const LevelData* data = run_._scrLevelData.get();
  if (!data) return 0;
  const int rewards[] = {0, data->mi_CoinReward1, data->mi_CoinReward2, data->mi_CoinReward3};
  return rewards[std::clamp(run_.unlockedStars, 0, 3)];
}
