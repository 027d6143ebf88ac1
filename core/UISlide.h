#pragma once
#include <engine/Object.h>
#include <engine/tween/Tween.h>

// The slide shared by the page elements: an element starts offset from its rest position
// and tweens one world coordinate back to it.
class UISlide {
 public:
  // Remembers the rest x (xDir) or y (yDir; with both set, y wins) and moves the element
  // addValue away: to the right (left of rest when left), or down (above rest when up).
  static float OffsetFromRest(engine::Transform& t, bool xDir, bool yDir, bool left, bool up, int addValue,
                              float current);
  // Tweens the world x or y (axis X or Y) to value.
  static void SlideTo(engine::Object& obj, engine::Axes axis, float value, engine::TweenOptions options);
};
