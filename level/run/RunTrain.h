#pragma once
#include <optional>
#include <string>

#include <engine/Math.h>

class GamePlayManager;

// The live train as the level run works it: placed on the start marker from the chosen
// template, its speed and limit read, its lights and doors worked. Without a train the
// readings are 0 and the requests do nothing.
class RunTrain {
 public:
  static void Place(GamePlayManager& run);
  static float Speed();
  static int SpeedLimit();
  static void SetLights(bool on);
  static void CloseDoors();
  // The front of the engine, in the world.
  static std::optional<engine::Vector3> Front();
  // The end of the train that leads the way it is set to run, and the way that is: the
  // engine's front going forward, the last car's back in reverse.
  struct End {
    engine::Vector3 at, ahead;
  };
  static std::optional<End> Leading();
  // Metres from the leading end on to the STOP board of station `index` (0-based), along the
  // way the train runs: below 0 once it is past the board. None without a train or board.
  static std::optional<double> MetresToBoard(int index);
  // The same to the board where the train reverses for station `index`, if it has one.
  static std::optional<double> MetresToReverseBoard(int index);
  // The name of station `index`'s board.
  static std::string BoardName(int index) { return "StopBoard" + std::to_string(index + 1); }
  // The board past a trailing switch where the train stops to reverse on to station `index`.
  static std::string ReverseBoardName(int index) { return "ReverseBoard" + std::to_string(index + 1); }
};
