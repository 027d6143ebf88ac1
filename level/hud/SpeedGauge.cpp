/*
 * Each Update eases a displayed speed towards the train's, then turns it and the limiter's value
 * into angles on the same full scale, so that needle and mark can be compared on one dial.
 */
#include "level/hud/SpeedGauge.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/Time.h>

#include <algorithm>
#include <cmath>

#include "level/run/GamePlayManager.h"
#include "train/TrainMovementScript.h"

ENGINE_REGISTER_COMPONENT(SpeedGauge);

namespace {
constexpr float kScaleStep = 20.0f;
constexpr float kNeedleRate = 12.0f;  // per second: a needle, not a jumping digit

void Point(engine::RectTransform* hand, float degrees) {
  if (hand) hand->transform().setLocalRotation(engine::math::Euler(engine::Vector3(0.0f, 0.0f, degrees)));
}
}  // namespace

float SpeedGauge::AngleFor(float speed, float fullScale, float sweepDegrees) {
  const float t = fullScale > 0.0f ? std::clamp(speed / fullScale, 0.0f, 1.0f) : 0.0f;
  // With a sweep of 270, speed 0 gives +135 degrees, half scale 0 and full scale -135; the clamp
  // pins anything faster at the dial's end.
  return sweepDegrees * 0.5f - t * sweepDegrees;
}

float SpeedGauge::FullScale() const {
  const TrainMovementScript* drive = TrainMovementScript::Instance.get();
  const float top = drive ? drive->_fMaxSpeedOfTrain : 0.0f;
  // A top speed of 130 gives ceil(6.5) * 20 = 140.
  return std::max(minimumScale, std::ceil(top / kScaleStep) * kScaleStep);
}

void SpeedGauge::Update() {
  const GamePlayManager* run = GamePlayManager::Instance.get();
  const TrainMovementScript* drive = TrainMovementScript::Instance.get();
  const float speed = run ? run->TrainSpeed() : 0.0f;
  // The clamp prevents overshoot on a long frame: at 0.1 s the factor 1.2 becomes 1 and the needle
  // lands exactly on the speed.
  shown_ += (speed - shown_) * std::clamp(kNeedleRate * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
  const float scale = FullScale();
  Point(needle.get(), AngleFor(shown_, scale, sweep));
  if (limitMark) {
    limitMark->gameObject().SetActive(drive != nullptr);
    if (drive) Point(limitMark.get(), AngleFor(static_cast<float>(drive->m_iSpeedLimiterValue), scale, sweep));
  }
}
