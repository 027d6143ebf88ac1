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
  // Metres from the engine's front on to the STOP board of station `index` (0-based), along
  // the way the engine faces: below 0 once the front is past it. None without a train or board.
  static std::optional<double> MetresToBoard(int index);
  // The name of station `index`'s board.
  static std::string BoardName(int index) { return "StopBoard" + std::to_string(index + 1); }
};
