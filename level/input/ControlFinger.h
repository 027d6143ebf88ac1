#pragma once
#include <engine/Math.h>
#include <engine/ui/Rect.h>

#include <optional>
#include <string_view>

namespace engine {
class InputSystem;
}

// Where a finger touches an on-screen control, found by its object name among what is shown:
// its centre, or a fraction of the way along it (up an upright one, such as the throttle).
// Nothing while the control is not on screen. The keyboard, and the autopilot when it drives
// through the head-up display, work the controls through such touches, so the controls' own
// rules apply to them as to a player.
namespace ControlFinger {
// How far inside its ends a finger takes a lever: the ends themselves are its rectangle's edges.
constexpr float kInsideEnd = 0.002f;
std::optional<engine::Vector2> At(std::string_view control, float along = 0.5f);
// The point a fraction of the way along a screen rectangle (up it when upright), on its middle line.
engine::Vector2 Along(const engine::Rect& r, float along);

// A finger kept on a control.
struct Held {
  bool down = false;
  int finger = 0;
};
// Puts the finger down on the control (when it is shown) or lifts it, unless it already is
// where it is wanted. True once the finger is where it is wanted.
bool Hold(engine::InputSystem& input, Held& held, bool want, std::string_view control, float along = 0.5f);
// A quick touch: down now, up (as the input system takes it) on the next frame. False when
// the control is not shown.
bool Tap(engine::InputSystem& input, int finger, std::string_view control, float along = 0.5f);
}  // namespace ControlFinger
