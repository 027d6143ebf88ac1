#pragma once
#include "core/GameEnums.h"

// The level-run state machine: the one place that moves GlobalVariables::mGameState. Each
// operation is one event of the run, named for what happened; the camera rig, the timer, the
// train, the popups and the map's rate popup all reach the state through here.
class LevelRun {
 public:
  static eGAME_STATE State();

  // The camera rig's first frame: the level opens with the fly-in.
  static void OpenWithFlyIn();
  // Driving starts or goes on: the fly-in is over, a platform is left, a popup or hint closed.
  static void Drive();
  // The train is held: stopped at a platform, or while the pause page opens.
  static void HoldTrain();
  static void Complete();
  static void Fail();
  // The page that held the train (pause, a tutorial hint, the level-failed popup) has opened:
  // the run takes the state it remembered when the page was asked for.
  static void Settle(eGAME_STATE remembered);
  static void OpenExitPopUp();
  // An offer over the level-complete popup: Share, ShareTrain or Rate.
  static void OpenOffer(eGAME_STATE offer);
  // Back to a result popup (LevelComplete or LevelFailed): an offer or the exit popup closed.
  static void ReturnToResults(eGAME_STATE results);
  // The level's scene is left: no popup state outlives it, and the screens in between see the
  // state a fresh start has until the next level opens.
  static void Leave();

 private:
  static void Enter(eGAME_STATE state);
};
