#pragma once
#include <engine/Math.h>

#include <optional>
#include <string_view>

// Where a finger touches an on-screen control, found by its object name among what is shown:
// its centre, or a fraction of the way along it (up an upright one, such as the throttle).
// Nothing while the control is not on screen. The autopilot and the keyboard work the
// controls through such touches, so the controls' own rules apply to them as to a player.
namespace ControlFinger {
std::optional<engine::Vector2> At(std::string_view control, float along = 0.5f);
}
