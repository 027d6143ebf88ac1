#pragma once

class MenuPageCamera;

// The menu scene's world, made in code: a station on a line through open country, the
// selected train standing at its platform ready to roll out, a stop volume far down the line,
// and the camera's viewpoints. The camera gets the train and its viewpoints.
class MenuWorld {
 public:
  // Distances along the line, metres.
  static constexpr double kTrainFront = 230.0;
  static constexpr double kStopVolume = 2400.0;
  static constexpr float kTrainSpeedCap = 14.0f;  // speed-value units

  static void Build(MenuPageCamera& camera);
};
