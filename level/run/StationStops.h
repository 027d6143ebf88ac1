#pragma once
#include <vector>

#include <engine/Object.h>
#include <engine/Ref.h>

class GamePlayManager;

// The platforms of a run: the stop, the completion check a second later, the way on to the
// next platform with its leg's time, and the passengers who board at each.
class StationStops {
 public:
  explicit StationStops(GamePlayManager& run) : run_(run) {}

  void Stop();
  // A second after the stop: the last platform completes the level, any other sends the
  // train on.
  void CheckForLevelComplete();
  void GoAheadForNextStation();
  // The level timer on the leg that ends at the next platform.
  void StartLegTimer();
  // The waiting passengers walk to the nearest door on the platform's side.
  void BoardPassengers();
  void HidePassengers();

 private:
  void RewardStop();
  std::vector<engine::Ref<engine::Object>>* WaitingPassengers();
  GamePlayManager& run_;
};
