#include "train/TrainTraction.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this the power term is taken at this speed: a train at a stand has a finite pull.
constexpr float kCrawl = 0.1f;
}  // namespace

TrainTraction::TrainTraction(float driveConstant, float mass, float drivenMass)
    : mass_(std::max(mass, 1.0f)),
      startingPull_(std::min(std::max(driveConstant, 0.0f) * kStartPullPerUnit, drivenMass * kGravity * kAdhesion)),
      power_(std::max(driveConstant, 0.0f) * kWattsPerUnit) {}

float TrainTraction::Pull(float demand, float speed) const {
  if (!(demand > 0.0f)) return 0.0f;
  // The whole lever sets the power; its first notch already moves the train.
  const float share = std::clamp(demand / kFullLever, kLeastShare, 1.0f);
  return std::min(startingPull_, share * power_ / std::max(std::fabs(speed), kCrawl));
}

float TrainTraction::Resistance(float speed) const { return mass_ * (kRolling + kAir * speed * speed); }
