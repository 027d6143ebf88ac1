/*
 * Plays half-second tweens from a reduced scale, alpha or height when the object is pressed, in
 * whatever combination is switched on.
 */
#include "core/OnMouseDownEffect.h"

#include <engine/ComponentRegistry.h>
#include <engine/tween/Tween.h>

ENGINE_REGISTER_COMPONENT(OnMouseDownEffect);

void OnMouseDownEffect::OnMouseDown() {
  engine::Object& obj = gameObject();
  // A press during a running tween is ignored, because the scale and position read below would
  // then be mid-animation values.
  if (engine::Tween::Count(obj) > 0) return;
  engine::TweenOptions o;
  o.time = 0.5f;
  const engine::Vector3 s = transform().localScale();
  if (scale) engine::Tween::ScaleFrom(obj, engine::Vector3(0.8f * s.x, 0.8f * s.y, 0.5f), o);
  if (fade) engine::Tween::FadeFrom(obj, 0.5f, o);
  if (posY) {
    engine::TweenOptions m = o;
    m.local = true;
    m.axes = engine::Axes::Y;
    engine::Tween::MoveFrom(obj, engine::Vector3(0.0f, transform().localPosition().y - 0.1f, 0.0f), m);
  }
}
