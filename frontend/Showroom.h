#pragma once

class TrainSelectionHandler;

// The train selection scene's world, made in code: a hall with a bay for each of the ten
// locomotives, each on its own slowly turning turntable under a spot light, with the camera's
// viewpoint in front of it and a number on the wall behind. The screen gets the trains.
class Showroom {
 public:
  static constexpr float kBaySpacing = 40.0f;
  static void Build(TrainSelectionHandler& screen);
};
