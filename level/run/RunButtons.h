#pragma once
#include <string>

class GamePlayManager;

// The level run's buttons: for each state, one table of the names it answers and what each
// press does. A name its state does not list, and any name in InitialDelay, Station, Crash
// and None, does nothing.
class RunButtons {
 public:
  static void Press(GamePlayManager& run, const std::string& name);
};
