#include "level/input/CabHands.h"

#include "level/run/GamePlayManager.h"
#include "level/input/TrainCab.h"

namespace {
template <class Fn>
bool WithCab(Fn&& fn) {
  GamePlayManager* run = GamePlayManager::Instance.get();
  if (!run) return false;
  TrainCab cab(*run);
  fn(cab);
  return true;
}
}  // namespace

void CabHands::NextFrame() {
  if (!switchPushed_) return;
  switchPushed_ = false;
  WithCab([](TrainCab& cab) { cab.LetGoSwitchLever(); });
}

bool CabHands::HoldBrake(bool held) {
  return WithCab([held](TrainCab& cab) { cab.HoldBrake(held); }) || !held;
}

bool CabHands::HoldHorn(bool held) {
  return WithCab([held](TrainCab& cab) { cab.HoldHorn(held); }) || !held;
}

void CabHands::TakeLever(float share) {
  WithCab([share](TrainCab& cab) { cab.TakeLever(share); });
}

void CabHands::PushSwitchLever(eDIRECTION_TO_CHANGE way) {
  switchPushed_ = WithCab([way](TrainCab& cab) { cab.PushSwitchLever(way); });
}
