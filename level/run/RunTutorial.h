#pragma once
#include "core/GameEnums.h"

class GamePlayManager;

// The tutorial's side of a run: which hint is up, the level-1 chain that the camera and OK
// buttons step through, and the hints that track volumes raise.
class RunTutorial {
 public:
  explicit RunTutorial(GamePlayManager& run) : run_(run) {}

  // The overlay draws itself from the hint.
  static void Show(e_INSTRUCTION_STATE hint);
  // A track volume's hint stops the game 0.2 s later, until OK.
  void ShowOnTrigger(e_INSTRUCTION_STATE hint);
  // The fly-in is over: driving starts, on level 1 with the chain's first hint.
  void StartDriving();
  // The camera button during the chain's camera hint: free view, then driver view, then on.
  void CameraStep();
  // OK on one of the chain's read-out hints: the next one; on a track hint (in the moment
  // before it stops the game): driving again.
  static void NextHint();
  // The throttle hint has been answered: the chain is over and the train is the player's.
  static void ThrottleMoved();
  // OK or halt on a track hint: driving again.
  static void Dismiss(bool halt);
  // A track hint is up and waits for OK (whether or not time has stopped for it yet).
  static bool WaitsForOk();
  // A page opens over the run (pause, a result): the overlay must not cover it.
  static void Cover(bool covered);
  // The run is over: no hint outlives it.
  static void End();

 private:
  GamePlayManager& run_;
};
