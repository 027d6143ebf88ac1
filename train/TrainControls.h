#pragma once

// What the one at a train's controls asks of it. In a level run the cab (TrainCab) writes
// these for whoever drives: the player through the head-up display and the keys, or the
// autopilot; the level knows them as f_DiffInSpeed, mb_IsBreak, TrainDirection and
// ReverseDone. The trial tools write them too. The drive reads them every physics step.
struct TrainControls {
  float throttle = 0.0f;     // demand: the slider's value, or -1 / 0 while braking
  bool brake = false;        // the brake is held
  int direction = 1;         // +1 forward, -1 reverse
  bool reverseDone = false;  // a reversing train has stood still since the direction changed
  bool horn = false;         // the horn is held: it sounds, and the level counts it in a horn zone
};
