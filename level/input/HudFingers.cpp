/*
 * Turns a driver's wants into touches on named controls. Brake and horn each keep a finger of
 * their own down between calls, while the levers and the reverse button get quick taps.
 */
#include "level/input/HudFingers.h"

#include <engine/input/InputSystem.h>

bool HudFingers::HoldBrake(bool held) {
  engine::InputSystem* input = engine::InputSystem::Current();
  return input && ControlFinger::Hold(*input, brake_, held, "BreakButton");
}

bool HudFingers::HoldHorn(bool held) {
  engine::InputSystem* input = engine::InputSystem::Current();
  return input && ControlFinger::Hold(*input, horn_, held, "Horn");
}

void HudFingers::TakeLever(float share) { Tap("Accelerometer", share); }

void HudFingers::PushSwitchLever(eDIRECTION_TO_CHANGE way) {
  using ControlFinger::kInsideEnd;
  // Left touches at 0.002 of the length and right at 0.998, just inside the edges.
  Tap("DirectionChangeSlider", way == eDIRECTION_TO_CHANGE::Left ? kInsideEnd : 1.0f - kInsideEnd);
}

bool HudFingers::Tap(std::string_view control, float along) {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input || !ControlFinger::Tap(*input, nextTapFinger_, control, along)) return false;
  // A tap that finds no control does not use up its number.
  ++nextTapFinger_;
  return true;
}
