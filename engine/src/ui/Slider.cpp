/*
 * Holds a number between two bounds, lets the pointer set it and shows it through a fill and a
 * handle. Pointer input becomes a fraction of the slider's rectangle, then a value, and each route
 * ends in setValue, which stores the number and updates the visuals.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::Reflect(FieldVisitor& v) {
  Field(v, "interactable", interactable);
  Field(v, "minValue", minValue);
  Field(v, "maxValue", maxValue);
  Field(v, "wholeNumbers", wholeNumbers);
  Field(v, "direction", direction);
  Field(v, "fillRect", fillRect);
  Field(v, "handleRect", handleRect);
  Field(v, "value", value_);
}

// A loaded value was stored as it came; this brings it into range and places the fill and handle.
void Slider::Awake() { setValue(value_); }

void Slider::setValue(float v) {
  // The bounds may be given in reverse, while clamp needs them in order.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  value_ = v;
  UpdateVisuals();
}

// Equal bounds give 0 instead of a division by zero. Reversed bounds work too: from 10 to 0, a
// value of 4 gives 0.6.
float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue)); }

void Slider::OnPointerDown(const PointerEventData& event) {
  if (interactable) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (interactable) SetFromPointer(event.position);
}

void Slider::SetFromPointer(Vector2 position) {
  const RectTransform* rt = GetComponent<RectTransform>();
  // Without a rectangle there is nothing to measure the pointer against, so the value stays.
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const float extent = vertical ? r.height : r.width;
  if (extent <= 0.0f) return;
  // In a rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 from right to left
  // after the flip below.
  float t = vertical ? (position.y - r.y) / extent : (position.x - r.x) / extent;
  // A drag may run past either end; the value then stays at that end.
  t = std::clamp(t, 0.0f, 1.0f);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  setNormalizedValue(t);
}

// The fill spans from the start to the value and the handle sits at the value, by anchors,
// as the standard slider layout does; their anchored positions are kept.
void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  auto place = [&](RectTransform& rt, float from, float to) {
    // Read before the anchors change: the setters leave the pivot where it is, so the anchored
    // position would otherwise shift with them.
    const Vector2 anchored = rt.anchoredPosition();
    // Across the slider the anchors span the full width or height, whatever they were before.
    rt.setAnchorMin(vertical ? Vector2(0.0f, from) : Vector2(from, 0.0f));
    rt.setAnchorMax(vertical ? Vector2(1.0f, to) : Vector2(to, 1.0f));
    rt.setAnchoredPosition(anchored);
  };
  if (RectTransform* fill = fillRect.get()) {
    // A reversed slider fills from the far end: at 0.25 the fill runs from 0.75 to 1.
    if (reversed) place(*fill, 1.0f - t, 1.0f);
    else place(*fill, 0.0f, t);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1.0f - t : t;
    // Equal anchors along the slider make the handle a point that keeps its own size there.
    place(*handle, at, at);
  }
}

}  // namespace engine
