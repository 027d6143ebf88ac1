#pragma once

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
};
