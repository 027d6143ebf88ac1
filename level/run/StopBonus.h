#pragma once
#include <string>

// What a run's arrivals earn and tell beside the stars: experience points for stopping with
// the train's front at the STOP board, falling off with the metres from it, and the time
// to spare on each leg's countdown.
class StopBonus {
 public:
  // Full points within kExact metres of the board, none from kNone metres on, in steps of 5.
  static constexpr int kFullPoints = 100;
  static constexpr double kExact = 1.0, kNone = 21.0;
  static int PointsFor(double metres);

  // One arrival: the metres between the front and the board (either way) and the seconds
  // left on the leg. Gives the points it earns.
  int Arrive(double metres, float secondsLeft);

  int points() const { return points_; }
  int stops() const { return stops_; }
  // The results' lines: how close the stops were and what they earned; the time to spare.
  std::string PrecisionLine() const;
  std::string PunctualityLine() const;
  // The line shown while the train stands at the platform it last reached.
  std::string ArrivalLine() const;

 private:
  int points_ = 0;
  int stops_ = 0;
  double metres_ = 0.0;   // summed over the stops
  float spare_ = 0.0f;    // seconds, summed over the legs
  double lastMetres_ = 0.0;
  int lastPoints_ = 0;
};
