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
  // OK on one of the chain's read-out hints: the next one.
  static void NextHint();
  // OK or halt on a track hint: driving again.
  static void Dismiss(bool halt);

 private:
  GamePlayManager& run_;
};
