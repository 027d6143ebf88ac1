#include "level/input/TrainBreakScript.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/ui/Image.h>
#include <engine/ui/Slider.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "sound/SoundController.h"
#include "level/run/GamePlayManager.h"
#include "level/run/GameTimerHandler.h"
#include "level/run/LevelEnabler.h"

ENGINE_REGISTER_COMPONENT(TrainBreakScript);
RAILRUN_RUN_STATE(Process, TrainBreakScript::waitForbreak);

namespace {
void SetThrottle(GamePlayManager& gm, float value) {
  if (gm._gAccelSlider) gm._gAccelSlider->setValue(value);
}
void BrakeSound(bool on) {
  if (auto* sound = SoundController::Instance.get()) on ? sound->PlayBreakSound() : sound->StopBreakSound();
}
}  // namespace

void TrainBreakScript::Start() {
  if (!isReverse) return;
  waitForbreak = false;
  LevelEnabler::TrainDirection(1);
  ShowSprite(1);
}

void TrainBreakScript::ShowSprite(size_t index) {
  if (index >= ReverseButtons.size()) return;
  if (auto* image = GetComponent<engine::Image>()) image->sprite = ReverseButtons[index];
}

void TrainBreakScript::OnPointerDown(const engine::PointerEventData&) {
  if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || !GamePlayManager::Instance) return;
  if (isReverse) {
    ToggleDirection();
    return;
  }
  using S = e_INSTRUCTION_STATE;
  if (GlobalVariables::iCurrentLevel == 3) {
    GamePlayManager::IsInstructionAvlaiable = false;
    Brake(-1.0f);
  } else if (!GamePlayManager::IsInstructionAvlaiable) {
    Brake(-1.0f);
  } else if (GlobalVariables::mInsState == S::Break) {
    GamePlayManager::Instance->ChangeInstructionState(S::NoInstruction);
    Brake(0.0f);
  }
}

void TrainBreakScript::Brake(float demand) {
  GamePlayManager& gm = *GamePlayManager::Instance;
  gm.f_DiffInSpeed(demand);
  SetThrottle(gm, 0.0f);
  gm.mb_IsBreak(true);
  BrakeSound(true);
}

void TrainBreakScript::ToggleDirection() {
  const GameTimerHandler* timer = GameTimerHandler::Instance.get();
  if (!timer || !timer->isStartUpdate) {
    engine::Log::Info("reverse dont work");
    return;
  }
  GamePlayManager& gm = *GamePlayManager::Instance;
  LevelEnabler::ReverseDone(false);
  LevelEnabler::TrainDirection(-LevelEnabler::TrainDirection());
  if (LevelEnabler::TrainDirection() == -1) {
    SetThrottle(gm, 3.0f);
    gm.mb_IsBreak(true);
    BrakeSound(true);
    ShowSprite(0);
    if (reverseIndication) reverseIndication->SetActive(true);
  } else {
    if (reverseIndication) reverseIndication->SetActive(false);
    waitForbreak = true;
    gm.mb_IsBreak(true);
    SetThrottle(gm, 0.1f);
    ShowSprite(1);
    Invoke("ReleaseAfterForward", 0.5f);
  }
}

// Back to forward: hold the brake a moment so the train settles, then let it go.
void TrainBreakScript::ReleaseAfterForward() {
  if (GamePlayManager* gm = GamePlayManager::Instance.get()) {
    gm->mb_IsBreak(false);
    SetThrottle(*gm, 3.0f);
  }
  waitForbreak = false;
}

void TrainBreakScript::OnPointerUp(const engine::PointerEventData&) {
  if (!waitForbreak)
    if (GamePlayManager* gm = GamePlayManager::Instance.get()) gm->mb_IsBreak(false);
  BrakeSound(false);
}
