#pragma once
#include <string>

class GamePlayManager;

// Experience points and stars of a run: points for driving within the limit, penalties from
// the track, the star count by the level's thresholds and the coins it pays.
class RunScoring {
 public:
  explicit RunScoring(GamePlayManager& run) : run_(run) {}

  // Every frame: 5 points for each second run above 10 and within the limit.
  void AccrueDrivingXP();
  // The running stars from the points; three, once reached, stay for the run.
  void RecountStars();
  // A warning in red and 100 points off, never below 0.
  void Penalise(const std::string& warning);
  // The level's coins for the stars earned.
  int CoinsForStars() const;

 private:
  GamePlayManager& run_;
};
