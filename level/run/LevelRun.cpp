/*
 * Writes the run's state into the global game state through the single private Enter. No operation
 * checks the state it replaces, changes the time scale or shows a popup; callers do that around
 * the call.
 */
#include "level/run/LevelRun.h"

#include "camera/CameraSmoothFollowWithRotation.h"
#include "core/GlobalVariables.h"

namespace {
// Whichever scene holds the rig, its first frame opens the level; the rig only tells.
const auto flyInSubscription = CameraSmoothFollowWithRotation::flyInStarted().Add([] { LevelRun::OpenWithFlyIn(); });
}  // namespace

eGAME_STATE LevelRun::State() { return GlobalVariables::mGameState; }

void LevelRun::Enter(eGAME_STATE state) { GlobalVariables::mGameState = state; }

void LevelRun::OpenWithFlyIn() { Enter(eGAME_STATE::InitialDelay); }
void LevelRun::Drive() { Enter(eGAME_STATE::GamePlay); }
void LevelRun::HoldTrain() { Enter(eGAME_STATE::Station); }
void LevelRun::Complete() { Enter(eGAME_STATE::LevelComplete); }
void LevelRun::Fail() { Enter(eGAME_STATE::LevelFailed); }
void LevelRun::Settle(eGAME_STATE remembered) { Enter(remembered); }
void LevelRun::OpenExitPopUp() { Enter(eGAME_STATE::ExitPopUp); }
void LevelRun::OpenOffer(eGAME_STATE offer) { Enter(offer); }
void LevelRun::ReturnToResults(eGAME_STATE results) { Enter(results); }
// The same value as the fly-in, one for which RunButtons has no table, so presses are ignored
// until another state is entered.
void LevelRun::Leave() { Enter(eGAME_STATE::InitialDelay); }
