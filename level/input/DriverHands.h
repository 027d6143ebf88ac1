#pragma once
#include "core/GameEnums.h"

// A driver's hands on the train's controls in the level run in hand: how a controller's
// wants reach them. CabHands work the cab (TrainCab) directly; HudFingers touch the head-up
// display's controls as a player's fingers would, which then work the cab.
class DriverHands {
 public:
  virtual ~DriverHands() = default;

  // At the start of every frame, before the hands act in it.
  virtual void NextFrame() {}
  // Holds or lets go; false when the control cannot be taken hold of now (nothing changed).
  virtual bool HoldBrake(bool held) = 0;
  virtual bool HoldHorn(bool held) = 0;
  // Puts the throttle lever at a share of its travel, letting go of it again.
  virtual void TakeLever(float share) = 0;
  // Pushes the switch lever hard one way for a moment; it springs back by the next frame.
  virtual void PushSwitchLever(eDIRECTION_TO_CHANGE way) = 0;
  // Presses and lets go of the forward/reverse button.
  virtual void PressReverse() = 0;
};
