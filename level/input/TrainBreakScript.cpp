/*
 * Serves as the brake button or, with isReverse set, as the direction button, passing presses to a
 * TrainCab around the live run. Going back to forward leaves the brake on through the shared
 * waitForbreak flag, until ReleaseAfterForward clears it half a second later.
 */
#include "level/input/TrainBreakScript.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/Image.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelEnabler.h"
#include "level/input/TrainCab.h"

ENGINE_REGISTER_COMPONENT(TrainBreakScript);
RAILRUN_RUN_STATE(Process, TrainBreakScript::waitForbreak);

// Just the direction button resets the shared flag, the direction and its picture, so a plain
// brake button leaves them alone.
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
  GamePlayManager* run = GamePlayManager::Instance.get();
  if (!run) return;
  if (!isReverse) {
    TrainCab(*run).HoldBrake(true);
    return;
  }
  // The state is tested first, so ToggleDirection, which changes the train, does not run outside
  // GamePlay.
  if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || !TrainCab(*run).ToggleDirection()) return;
  const bool reversing = LevelEnabler::TrainDirection() == -1;
  ShowSprite(reversing ? 0 : 1);
  if (reverseIndication) reverseIndication->SetActive(reversing);
  // The call is made by name, so ReleaseAfterForward must stay listed in CallMethod.
  if (!reversing) Invoke("ReleaseAfterForward", 0.5f);
}

// The flag is static and outlives a run, so it has to be cleared even when the run has gone.
void TrainBreakScript::ReleaseAfterForward() {
  if (GamePlayManager* run = GamePlayManager::Instance.get())
    TrainCab(*run).SettleForward();
  else
    waitForbreak = false;
}

// Serves both kinds of button. After a change to forward, waitForbreak makes this release stop the
// brake sound but leave the brake on.
void TrainBreakScript::OnPointerUp(const engine::PointerEventData&) {
  if (GamePlayManager* run = GamePlayManager::Instance.get()) TrainCab(*run).HoldBrake(false);
}
