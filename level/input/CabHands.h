#pragma once
#include "level/input/DriverHands.h"

// Hands straight on the cab of the level run in hand: no control needs to be on screen.
class CabHands : public DriverHands {
 public:
  void NextFrame() override;
  bool HoldBrake(bool held) override;
  bool HoldHorn(bool held) override;
  void TakeLever(float share) override;
  void PushSwitchLever(eDIRECTION_TO_CHANGE way) override;
  void PressReverse() override;

 private:
  bool switchPushed_ = false;  // let go at the next frame, as a quick touch would be
};
