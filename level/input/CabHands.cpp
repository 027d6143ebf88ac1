/*
 * Works the train's controls without the screen: each action builds a short-lived TrainCab on the
 * current run, and WithCab reports whether there was a run to act on. A pushed switch lever is
 * held until the next NextFrame lets it go.
 */
#include "level/input/CabHands.h"

#include <engine/Object.h>
#include <engine/ui/PointerEventData.h>

#include "core/GlobalVariables.h"
#include "level/input/TrainBreakScript.h"
#include "level/input/TrainCab.h"
#include "level/run/GamePlayManager.h"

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
  // Letting go counts as done even without a run, so a caller tracking what it holds can clear its
  // state; taking hold then fails.
  return WithCab([held](TrainCab& cab) { cab.HoldBrake(held); }) || !held;
}

bool CabHands::HoldHorn(bool held) {
  return WithCab([held](TrainCab& cab) { cab.HoldHorn(held); }) || !held;
}

void CabHands::TakeLever(float share) {
  WithCab([share](TrainCab& cab) { cab.TakeLever(share); });
}

// The button's own handler, when there is one, shows the way the train is set to run.
void CabHands::PressReverse() {
  engine::Object* button = engine::Object::Find("ReverseButton");
  if (auto* script = button ? button->GetComponent<TrainBreakScript>() : nullptr) {
    script->OnPointerDown({});
    script->OnPointerUp({});
    return;
  }
  WithCab([](TrainCab& cab) {
    // Direction changes only during GamePlay, while the brake is let go in any state.
    if (GlobalVariables::mGameState == eGAME_STATE::GamePlay) cab.ToggleDirection();
    cab.HoldBrake(false);
  });
}

void CabHands::PushSwitchLever(eDIRECTION_TO_CHANGE way) {
  // Without a run this becomes false, leaving NextFrame nothing to let go.
  switchPushed_ = WithCab([way](TrainCab& cab) { cab.PushSwitchLever(way); });
}
