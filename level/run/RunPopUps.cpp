#include "level/run/RunPopUps.h"

#include <engine/Time.h>
#include <engine/ui/Canvas.h>

#include "core/ButtonAnims.h"
#include "level/run/GamePlayManager.h"
#include "level/run/InstructionHandler.h"
#include "level/run/LevelRun.h"
#include "level/run/RunHud.h"
#include "level/run/RunTutorial.h"
#include "services/dispatch/ExitPopUpHost.h"
#include "sound/SoundController.h"

namespace {
class RunExitHost : public ExitPopUpHost {
 public:
  bool InPlayArea() const override { return GamePlayManager::InPlayArea; }
  void CloseExitPopUp() override {
    if (GamePlayManager* run = GamePlayManager::Instance.get()) run->CloseExit();
  }
};
}  // namespace

ExitPopUpHost& RunPopUps::ExitHost() {
  static RunExitHost host;
  return host;
}

void RunPopUps::OpenPause() {
  if (!run_._Pause) return;
  const bool timeStopped = LevelRun::State() == eGAME_STATE::Instruction;
  RunHud::ShowPopUp(run_._Pause.get());
  GamePlayManager::SetInviisbleLayer(run_._GamePlayUI.get());
  RunTutorial::Cover(true);
  // A track hint's own time stop is taken over by the pause.
  run_.CancelInvoke("EnterDelayedState");
  run_._ExitState = eGAME_STATE::Pause;
  if (timeStopped) {
    LevelRun::Settle(eGAME_STATE::Pause);
    return;
  }
  LevelRun::HoldTrain();
  run_.Invoke("EnterDelayedState", 0.8f);
}

void RunPopUps::ClosePause() {
  run_.CancelInvoke("EnterDelayedState");
  GamePlayManager::SetVisibleLayer(run_._GamePlayUI.get());
  RunHud::HidePopUp(run_._Pause.get());
  RunTutorial::Cover(false);
  // Back to the track hint the pause was opened over: time stays stopped until its OK.
  if (RunTutorial::WaitsForOk()) {
    run_._ExitState = eGAME_STATE::Instruction;
    EnterDelayedState();
    return;
  }
  LevelRun::Drive();
  engine::Time::setTimeScale(1.0f);
}

void RunPopUps::EnterDelayedState() {
  // A track hint answered in the moment before it stops the game leaves the game running.
  if (run_._ExitState == eGAME_STATE::Instruction && !RunTutorial::WaitsForOk()) return;
  engine::Time::setTimeScale(0.0f);
  LevelRun::Settle(run_._ExitState);
  // A track hint waits for OK now (a brake hint drew without it while still driving).
  if (InstructionHandler* overlay = InstructionHandler::Instance.get();
      overlay && run_._ExitState == eGAME_STATE::Instruction)
    overlay->ShowInstruction();
}

void RunPopUps::ToggleSound() {
  if (auto* sound = SoundController::Instance.get()) sound->ChangeSoundState();
  RunHud(run_).RefreshSoundButton();
}

void RunPopUps::OpenExit(eGAME_STATE from) {
  ButtonAnims* exit = run_._ExitPopUp.get();
  if (!exit) return;
  run_._ExitState = from;
  GamePlayManager::SetVisibleLayer(&exit->transform());
  GamePlayManager::InPlayArea = false;
  if (from == eGAME_STATE::GamePlay) {
    GamePlayManager::InPlayArea = true;
    run_.Invoke("StopTimeForExitPopUp", 0.5f);
  } else if (from == eGAME_STATE::LevelFailed) {
    if (run_._LevelFailed) GamePlayManager::SetInviisbleLayer(&run_._LevelFailed->transform());
  } else if (from == eGAME_STATE::LevelComplete) {
    if (run_._LevelComplete) GamePlayManager::SetInviisbleLayer(&run_._LevelComplete->transform());
  }
  LevelRun::OpenExitPopUp();
  exit->CallAllAnims();
}

// Only while the popup is still up: closing it within the half second keeps time running.
void RunPopUps::StopTimeForExitPopUp() {
  if (LevelRun::State() == eGAME_STATE::ExitPopUp && GamePlayManager::InPlayArea) engine::Time::setTimeScale(0.0f);
}

void RunPopUps::CloseExit() {
  run_.CancelInvoke("StopTimeForExitPopUp");
  RunHud::HidePopUp(run_._ExitPopUp.get());
  GamePlayManager::InPlayArea = false;
  engine::Time::setTimeScale(1.0f);
  LevelRun::Drive();
}

void RunPopUps::PlayOn() {
  RunHud::HidePopUp(run_._ExitPopUp.get());
  const eGAME_STATE from = run_._ExitState;
  if (from != eGAME_STATE::LevelFailed && from != eGAME_STATE::LevelComplete) return;
  ButtonAnims* results = from == eGAME_STATE::LevelFailed ? run_._LevelFailed.get() : run_._LevelComplete.get();
  if (results) GamePlayManager::SetVisibleLayer(&results->transform());
  LevelRun::ReturnToResults(from);
}

void RunPopUps::FailFromExit() {
  run_.CancelInvoke("StopTimeForExitPopUp");
  engine::Time::setTimeScale(1.0f);
  RunHud::HidePopUp(run_._ExitPopUp.get());
  LevelRun::Fail();
  run_.mb_isCrashed = false;
  run_.OnLevelFailed();
}

std::string RunPopUps::OpenPopUp(const GamePlayManager& run) {
  // The topmost first: the exit popup and the offers open over a result popup.
  for (const ButtonAnims* popup : {run._ExitPopUp.get(), run._SharePopUp.get(), run._ShareTrainPopUp.get(),
                                   run._RatePopUp.get(), run._Pause.get(), run._LevelFailed.get(),
                                   run._LevelComplete.get()}) {
    if (!popup) continue;
    const auto* canvas = popup->gameObject().GetComponent<engine::Canvas>();
    if (canvas && canvas->enabled()) return popup->gameObject().name();
  }
  return {};
}
