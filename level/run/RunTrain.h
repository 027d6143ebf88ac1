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
  // An end of the train and the way out of it: the engine's front facing forward, the last
  // car's back facing back.
  struct End {
    engine::Vector3 at, ahead;
  };
  static std::optional<End> FrontEnd();
  static std::optional<End> BackEnd();
  // The end that leads the way the train is set to run.
  static std::optional<End> Leading();
  // Metres on to the STOP board of station `index` (0-based) from the end that goes to it (the
  // front; the back at a platform reached in reverse, which has a REV board), out of that end:
  // below 0 once it is past the board. None without a train or board.
  static std::optional<double> MetresToBoard(int index);
  // From the front to the board where the train stops to reverse for station `index`, if any.
  static std::optional<double> MetresToReverseBoard(int index);
  // The name of station `index`'s board.
  static std::string BoardName(int index) { return "StopBoard" + std::to_string(index + 1); }
  // The board past a trailing switch where the train stops to reverse on to station `index`.
  static std::string ReverseBoardName(int index) { return "ReverseBoard" + std::to_string(index + 1); }
};
