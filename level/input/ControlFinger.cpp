/*
 * Turns a control's name into a screen point and plays touches there through the input system. At
 * and Along work out the point, Hold keeps one finger in a wanted state across calls, and Tap does
 * a whole touch in one call.
 */
#include "level/input/ControlFinger.h"

#include <engine/input/InputSystem.h>
#include <engine/ui/UISystem.h>

#include <algorithm>

std::optional<engine::Vector2> ControlFinger::At(std::string_view control, float along) {
  const engine::Graphic* shown = engine::UISystem::FindShown(control);
  if (!shown) return std::nullopt;
  return Along(shown->ScreenRect(), along);
}

// The longer side is the travel, and a square counts as lying flat. With x 100, width 200 and
// height 50, along 0.25 gives x 150 at mid-height.
engine::Vector2 ControlFinger::Along(const engine::Rect& r, float along) {
  // The ends belong to the control (its rectangle includes its edges).
  const float t = std::clamp(along, 0.0f, 1.0f);
  engine::Vector2 at = r.center();
  if (r.height > r.width)
    at.y = r.y + t * r.height;
  else
    at.x = r.x + t * r.width;
  return at;
}

// A finger already down is not moved by a new along. Lifting works even when the control has gone
// from the screen, using point zero, so a finger cannot get stuck down.
bool ControlFinger::Hold(engine::InputSystem& input, Held& held, bool want, std::string_view control, float along) {
  if (want == held.down) return true;
  const std::optional<engine::Vector2> at = At(control, along);
  if (want && !at) return false;
  if (want)
    input.TouchDown(held.finger, *at);
  else
    input.TouchUp(held.finger, at.value_or(engine::Vector2(0.0f)));
  held.down = want;
  return true;
}

bool ControlFinger::Tap(engine::InputSystem& input, int finger, std::string_view control, float along) {
  const std::optional<engine::Vector2> at = At(control, along);
  if (!at) return false;
  input.TouchDown(finger, *at);
  input.TouchUp(finger, *at);
  return true;
}
