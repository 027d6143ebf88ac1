/*
 * Applies the rules of the driving controls and writes the outcome to the live train's controls
 * and the run's sliders. Presses act at once: they set the brake, horn or direction and move the
 * levers. Update then runs each frame, copying the lever's value into the throttle and letting a
 * held horn score. The cab stores nothing but a reference to the run, so separate TrainCab objects
 * on one run act on the same state.
 */
#include "level/input/TrainCab.h"

#include <engine/Log.h>
#include <engine/ui/PointerEventData.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Slider.h>

#include "core/GlobalVariables.h"
#include "level/input/ControlFinger.h"
#include "level/run/GamePlayManager.h"
#include "level/run/GameTimerHandler.h"
#include "level/run/LevelEnabler.h"
#include "level/run/RunTutorial.h"
#include "level/input/TrainBreakScript.h"
#include "sound/SoundController.h"
#include "train/TrainMovementScript.h"

namespace {
TrainControls* LiveControls() {
  TrainMovementScript* train = TrainMovementScript::Instance.get();
  return train ? &train->controls : nullptr;
}
// A lever is a slider on the head-up display, its travel measured in screen pixels: a hand
// put at a share of it moves it as a touch at that point would, whoever's hand it is.
void PressAt(engine::Slider* lever, float share) {
  // A missing slider or rectangle makes the press do nothing.
  const engine::RectTransform* rect = lever ? lever->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  engine::PointerEventData press;
  press.position = ControlFinger::Along(rect->ScreenRect(), share);
  lever->OnPointerDown(press);
}

void BrakeSound(bool on) {
  if (auto* sound = SoundController::Instance.get()) on ? sound->PlayBreakSound() : sound->StopBreakSound();
}
}  // namespace

float TrainCab::Lever() const {
  const engine::Slider* lever = run_._gAccelSlider.get();
  return lever ? lever->value() : 0.0f;
}

void TrainCab::SetLever(float value) {
  if (engine::Slider* lever = run_._gAccelSlider.get()) lever->setValue(value);
}

// The lever is moved first, then the run is told, which unfreezes the train. The second step
// happens even if there is no slider.
void TrainCab::TakeLever(float share) {
  PressAt(run_._gAccelSlider.get(), share);
  run_.OnAccelSliderClick();
}

void TrainCab::HoldBrake(bool held) {
  // Letting go is handled before the game state is checked, so a brake held when the game leaves
  // GamePlay can still be released.
  if (!held) {
    if (!TrainBreakScript::waitForbreak) run_.mb_IsBreak(false);
    BrakeSound(false);
    return;
  }
  if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
  using S = e_INSTRUCTION_STATE;
  if (GlobalVariables::iCurrentLevel == 3) {
    // The brake answers any hint here; the overlay goes with it rather than staying up unanswerable.
    if (GamePlayManager::IsInstructionAvlaiable) run_.ChangeInstructionState(S::NoInstruction);
    Brake(-1.0f);
  } else if (!GamePlayManager::IsInstructionAvlaiable) {
    // With no hint showing, braking demands -1. The press that answers the Break hint demands 0
    // instead, and under a different hint the press does nothing.
    Brake(-1.0f);
  } else if (GlobalVariables::mInsState == S::Break) {
    run_.ChangeInstructionState(S::NoInstruction);
    Brake(0.0f);
  }
}

void TrainCab::Brake(float demand) {
  run_.f_DiffInSpeed(demand);
  // The lever goes back too, because Update copies its value into the throttle and would otherwise
  // restore the old demand.
  SetLever(0.0f);
  run_.mb_IsBreak(true);
  BrakeSound(true);
}

bool TrainCab::HornHeld() const { return LiveControls() && LiveControls()->horn; }

void TrainCab::HoldHorn(bool held) {
  if (TrainControls* controls = LiveControls()) controls->horn = held;
  if (auto* sound = SoundController::Instance.get()) held ? sound->StartHorn() : sound->StopHorn();
}

void TrainCab::PushSwitchLever(eDIRECTION_TO_CHANGE way) {
  PressAt(run_._gDirectionChangeSlider.get(), way == eDIRECTION_TO_CHANGE::Left ? 0.0f : 1.0f);
  run_.OnDirectionChnageSliderClick();
}

void TrainCab::LetGoSwitchLever() {
  if (engine::Slider* lever = run_._gDirectionChangeSlider.get()) lever->setValue(0.0f);
}

// Flips the sign of the direction, 1 to -1 and back, with the brake put on either way. In reverse
// the button's release takes the brake off; in forward SettleForward does.
bool TrainCab::ToggleDirection() {
  const GameTimerHandler* timer = GameTimerHandler::Instance.get();
  if (!timer || !timer->isStartUpdate) {
    engine::Log::Info("reverse dont work");
    return false;
  }
  LevelEnabler::ReverseDone(false);
  LevelEnabler::TrainDirection(-LevelEnabler::TrainDirection());
  run_.mb_IsBreak(true);
  if (LevelEnabler::TrainDirection() == -1) {
    SetLever(3.0f);
    BrakeSound(true);
  } else {
    // Must be set before the button's release arrives, or HoldBrake(false) would take the brake
    // off at once.
    TrainBreakScript::waitForbreak = true;
    SetLever(0.1f);
  }
  return true;
}

void TrainCab::SettleForward() {
  run_.mb_IsBreak(false);
  SetLever(3.0f);
  TrainBreakScript::waitForbreak = false;
}

void TrainCab::Update() {
  // Comes before the lever checks, so the horn can score without a lever or under a hint.
  // OnHornClick disarms itself, so holding the horn through many frames earns the points once.
  if (HornHeld()) run_.OnHornClick();
  const engine::Slider* lever = run_._gAccelSlider.get();
  if (!lever) return;
  // Under a hint other than Accelration the throttle keeps its last demand, whatever the lever
  // shows.
  if (GamePlayManager::IsInstructionAvlaiable && GlobalVariables::mInsState != e_INSTRUCTION_STATE::Accelration)
    return;
  const float value = lever->value();
  // In reverse a lever at -0.4 gives a demand of 0, while in forward the same lever gives -0.4.
  run_.f_DiffInSpeed((LevelEnabler::TrainDirection() == -1 && value <= 0.0f) ? 0.0f : value);
  if (run_.f_DiffInSpeed() > 0.5f) RunTutorial::ThrottleMoved();
}
