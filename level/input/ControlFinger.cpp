#include "level/input/ControlFinger.h"

#include <engine/ui/UISystem.h>

#include <algorithm>

std::optional<engine::Vector2> ControlFinger::At(std::string_view control, float along) {
  const engine::Graphic* shown = engine::UISystem::FindShown(control);
  if (!shown) return std::nullopt;
  const engine::Rect r = shown->ScreenRect();
  // The ends belong to the control (its rectangle includes its edges).
  const float t = std::clamp(along, 0.0f, 1.0f);
  engine::Vector2 at = r.center();
  if (r.height > r.width)
    at.y = r.y + t * r.height;
  else
    at.x = r.x + t * r.width;
  return at;
}
