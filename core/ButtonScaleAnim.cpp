/*
 * Starts one endless linear scale tween.
 */
#include "core/ButtonScaleAnim.h"

#include <engine/ComponentRegistry.h>
#include <engine/tween/Tween.h>

ENGINE_REGISTER_COMPONENT(ButtonScaleAnim);

void ButtonScaleAnim::Start() {
  engine::TweenOptions o;
  o.time = timeForAnim;
  o.ease = engine::Ease::Linear;
  o.loop = engine::LoopType::PingPong;
  // The goal is absolute on all three axes: 0.1 gives 1.1, whatever the starting scale.
  engine::Tween::ScaleTo(gameObject(), engine::Vector3(1.0f + newChangeValue), o);
}
