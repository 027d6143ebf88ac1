/*
 * Moves the run's hints along. The hint itself is kept in GlobalVariables, and two flags tell
 * whether one is up and whether a track volume raised it. The level-1 chain advances by the camera
 * button, OK and finally the throttle. A track hint instead schedules a time stop on the run,
 * which has to be cancelled if the hint goes first.
 */
#include "level/run/RunTutorial.h"

#include <engine/Log.h>
#include <engine/Time.h>
#include <engine/ui/Canvas.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/run/GamePlayManager.h"
#include "level/run/InstructionHandler.h"
#include "level/run/LevelRun.h"

using S = e_INSTRUCTION_STATE;

namespace {
// The hint on screen came from a track volume: it stops the game and only OK answers it.
bool trackHint = false;
RAILRUN_RUN_STATE(Scene, trackHint);

void CancelHintTimeStop() {
  if (GamePlayManager* run = GamePlayManager::Instance.get()) run->CancelInvoke("EnterDelayedState");
}
}  // namespace

void RunTutorial::Show(e_INSTRUCTION_STATE hint) {
  GlobalVariables::mInsState = hint;
  if (hint == S::NoInstruction) trackHint = false;
  // ShowInstruction takes no argument, so the hint must be stored before this call.
  if (InstructionHandler* overlay = InstructionHandler::Instance.get()) overlay->ShowInstruction();
  GamePlayManager::IsInstructionAvlaiable = hint != S::NoInstruction;
}

void RunTutorial::ShowOnTrigger(e_INSTRUCTION_STATE hint) {
  // Both directions share one hint; the side is kept in the sub-state.
  if (hint == S::ChangeDirection_Left || hint == S::ChangeDirection_Right) {
    GlobalVariables::mInsSubState = hint;
    hint = S::ChangeDirection;
  }
  // The state in which the delayed call below stops time, so it is set before that call is
  // scheduled.
  run_._ExitState = eGAME_STATE::Instruction;
  run_.ChangeInstructionState(hint);
  trackHint = true;
  run_.Invoke("EnterDelayedState", 0.2f);
}

void RunTutorial::StartDriving() {
  LevelRun::Drive();
  run_.ChangeInstructionState(GlobalVariables::iCurrentLevel == 1 ? S::CameraButton : S::NoInstruction);
}

void RunTutorial::CameraStep() {
  if (!GamePlayManager::IsInstructionAvlaiable || GlobalVariables::mInsState != S::CameraButton) return;
  // In free-hand mode a press only switches the sub-state to driver mode and keeps this hint up. A
  // press in any other sub-state selects view 3, sets the sub-state back to free-hand and moves on
  // to the time hint.
  if (GlobalVariables::mInsSubState == S::CameraFreeHandMode) {
    GlobalVariables::mInsSubState = S::CameraDriverMode;
    Show(S::CameraButton);
  } else {
    run_.iCameraCurrentView = 3;
    GlobalVariables::mInsSubState = S::CameraFreeHandMode;
    Show(S::TimeForLevels);
  }
}

void RunTutorial::NextHint() {
  // Track hints are answered first, so that OK on one never steps the chain. The chain's last
  // hint, Accelration, has no case below because ThrottleMoved ends it.
  if (WaitsForOk()) {
    Dismiss(false);
    return;
  }
  switch (GlobalVariables::mInsState) {
    case S::TimeForLevels: Show(S::SpeedLimit); break;
    case S::SpeedLimit: Show(S::Speed); break;
    case S::Speed: Show(S::XpPoints); break;
    case S::XpPoints: Show(S::Accelration); break;
    default: break;
  }
}

void RunTutorial::ThrottleMoved() {
  if (GamePlayManager::IsInstructionAvlaiable && GlobalVariables::mInsState == S::Accelration) Show(S::NoInstruction);
}

void RunTutorial::Dismiss(bool halt) {
  // If OK comes within the 0.2 s before the stop, the stop would otherwise still arrive and freeze
  // the game with no hint left to answer.
  CancelHintTimeStop();
  engine::Time::setTimeScale(1.0f);
  if (halt) engine::Log::Info("Halt");
  LevelRun::Drive();
  Show(S::NoInstruction);
}

bool RunTutorial::WaitsForOk() { return trackHint && GamePlayManager::IsInstructionAvlaiable; }

void RunTutorial::Cover(bool covered) {
  InstructionHandler* overlay = InstructionHandler::Instance.get();
  if (!overlay) return;
  // Only the canvas is switched off; the hint stays current and is seen again once uncovered.
  if (auto* canvas = overlay->GetComponentInParent<engine::Canvas>()) canvas->setEnabled(!covered);
}

void RunTutorial::End() {
  CancelHintTimeStop();
  Show(S::NoInstruction);
}
