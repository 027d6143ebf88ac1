#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/input/Key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels, origin at the bottom left.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};  // movement since the previous frame
};

// This frame's input, as the world's InputSystem collected it at the start of the frame.
// With no InputSystem in the current world nothing is ever pressed.
class Input {
 public:
  // Touches of this frame in the order the fingers went down; an ended touch is
  // reported for one frame, then gone. The mouse is touch 0.
  static int touchCount();
  static Touch GetTouch(int index);  // index outside [0, touchCount()): a Canceled touch with fingerId -1
  static const std::vector<Touch>& touches();

  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // went up this frame
  // The back key (Escape, the Android back button) went down this frame.
  static bool backKeyDown();

  // A finger went down this frame; pressPosition() is where the first one did.
  static bool screenPressedThisFrame();
  static Vector2 pressPosition();
  // Some finger is on the screen; pointerPosition() is the first one's position
  // (the last known one when none is).
  static bool screenHeld();
  static Vector2 pointerPosition();
};

}  // namespace engine
