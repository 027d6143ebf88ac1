#pragma once
#include <string>

// How the current level run stands, for the headless summary and the level tests.
struct LevelResult {
  std::string result = "running";  // "LevelComplete", "LevelFailed" or "running"
  std::string title;               // the level-failed popup's title, once shown
  int stars = 0;
  int coins = 0;
  int stationsServed = 0;

  static LevelResult Current();
  bool ended() const { return result != "running"; }
};
