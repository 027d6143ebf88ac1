#pragma once
#include <string_view>

#include "level/input/ControlFinger.h"
#include "level/input/DriverHands.h"

// Fingers on the head-up display's controls, found on screen by name: they touch them as a
// player would, so everything a touch goes through (the hit test, the buttons' handlers, the
// click dispatch) is tried on the way to the cab.
class HudFingers : public DriverHands {
 public:
  bool HoldBrake(bool held) override;
  bool HoldHorn(bool held) override;
  void TakeLever(float share) override;
  void PushSwitchLever(eDIRECTION_TO_CHANGE way) override;
  void PressReverse() override { Tap("ReverseButton"); }

  // A quick touch on any control shown, at a share of its length; false when it is not shown.
  bool Tap(std::string_view control, float along = 0.5f);

 private:
  ControlFinger::Held brake_{false, 2}, horn_{false, 3};
  int nextTapFinger_ = 200;
};
