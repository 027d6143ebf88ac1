/*
 * Displaces an element and tweens it back along one axis; the rest coordinate returned by the
 * first step is the value to pass to the second.
 */
#include "core/UISlide.h"

float UISlide::OffsetFromRest(engine::Transform& t, bool xDir, bool yDir, bool left, bool up, int addValue,
                              float current) {
  const float offset = static_cast<float>(addValue);
  engine::Vector3 p = t.position();
  // With neither axis set, the caller's value comes back unchanged and the element stays put.
  float rest = current;
  if (xDir) {
    rest = p.x;
    p.x += left ? -offset : offset;
  }
  if (yDir) {
    rest = p.y;
    p.y += up ? offset : -offset;
  }
  if (xDir || yDir) t.setPosition(p);
  return rest;
}

void UISlide::SlideTo(engine::Object& obj, engine::Axes axis, float value, engine::TweenOptions options) {
  options.axes = axis;
  // The zeros are only fillers, as options.axes limits the move to one axis.
  const engine::Vector3 target = axis == engine::Axes::X ? engine::Vector3(value, 0.0f, 0.0f)
                                                         : engine::Vector3(0.0f, value, 0.0f);
  engine::Tween::MoveTo(obj, target, options);
}
