#pragma once
#include <engine/Component.h>
#include <engine/input/Key.h>

#include "level/input/ControlFinger.h"

// Desktop keys for the level's on-screen controls. Each key works its control as a finger
// would (a touch on the control, held while the key is), so the controls' own rules apply:
// the tutorial's locks, the states in which a button acts, the throttle's unfreezing.
//   Up or W / Down or S   the throttle lever up / down, for as long as the key is held
//   Space                 the brake, held
//   H                     the horn, held
//   R                     forward / reverse
//   C                     the camera
//   L                     the lights
//   Left / Right          the switch lever that way, held
//   P                     pause; in the pause popup, resume
// Escape is the back key everywhere (the click dispatch reads it).
class KeyboardControls : public engine::Component {
  ENGINE_COMPONENT(KeyboardControls)
 public:
  // The throttle lever's travel per second while a key holds it moving, as a share of its range.
  float throttleRate = 0.8f;
  ENGINE_REFLECT(("throttleRate", throttleRate))

  void Update() override;
  void OnDisable() override;

 private:
  // A finger held on a control while any of the keys is.
  void HoldWhile(ControlFinger::Held& held, bool want, const char* control, float along = 0.5f);
  void Tap(const char* control);
  void MoveThrottle(float direction);

  ControlFinger::Held brake_{false, 401}, horn_{false, 402}, switch_{false, 403}, throttle_{false, 404};
  float throttleAt_ = 0.0f;  // where the throttle finger is, as a share of the lever
  int nextTapFinger_ = 420;
};
