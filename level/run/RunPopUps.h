#pragma once
#include <string>

#include "core/GameEnums.h"

class ExitPopUpHost;
class GamePlayManager;

// The pause and exit popups of a run, and the stop of time once a page that holds the game
// has opened.
class RunPopUps {
 public:
  explicit RunPopUps(GamePlayManager& run) : run_(run) {}

  // The train is held while the pause page opens; time stops once it is up.
  void OpenPause();
  void ClosePause();
  // The page asked for has had time to open: time stops in the state the run remembered.
  void EnterDelayedState();
  void ToggleSound();

  void OpenExit(eGAME_STATE from);
  void StopTimeForExitPopUp();
  void CloseExit();
  void PlayOn();
  // Leaving from the exit popup while driving: the run fails as "Try Again !" and saves nothing.
  void FailFromExit();

  // The object name of the popup on screen, or empty.
  static std::string OpenPopUp(const GamePlayManager& run);

  // What the services' exit call closes: the exit popup of whichever run is on.
  static ExitPopUpHost& ExitHost();

 private:
  GamePlayManager& run_;
};
