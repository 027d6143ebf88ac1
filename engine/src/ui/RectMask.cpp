/*
 * Finds the visible area of a transform by walking up to its root and intersecting the screen
 * rectangles of the enabled masks met, its own included. Without a mask the result is empty, which
 * means unclipped.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask);

std::optional<Rect> RectMask::ClipOf(const Transform& t) {
  std::optional<Rect> clip;
  for (const Transform* at = &t; at; at = at->parent()) {
    const RectMask* mask = at->gameObject().GetComponent<RectMask>();
    const RectTransform* rect = mask && mask->enabled() ? at->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    const Rect r = rect->ScreenRect();
    if (!clip) {
      clip = r;
      continue;
    }
    const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    const float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
    // Rectangles that do not overlap give zero size, never a negative one.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return clip;
}

}  // namespace engine
