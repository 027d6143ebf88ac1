#pragma once

// What the one at a train's controls asks of it. The level run's throttle slider, brake and
// reverse buttons write these (the level knows them as f_DiffInSpeed, mb_IsBreak,
// TrainDirection and ReverseDone), and so do the autopilot, through those controls, and the
// trial tools. The drive reads them every physics step; nobody else keeps them.
struct TrainControls {
  float throttle = 0.0f;     // demand: the slider's value, or -1 / 0 while braking
  bool brake = false;        // the brake is held
  int direction = 1;         // +1 forward, -1 reverse
  bool reverseDone = false;  // a reversing train has stood still since the direction changed
};
