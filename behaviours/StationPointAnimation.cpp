/*
 * Starts one looping colour tween and leaves the motion to it; _Time is read only then.
 */
#include "behaviours/StationPointAnimation.h"

#include <engine/ComponentRegistry.h>
#include <engine/tween/Tween.h>

ENGINE_REGISTER_COMPONENT(StationPointAnimation);

void StationPointAnimation::Start() {
  engine::TweenOptions pulse;
  pulse.time = _Time;
  pulse.ease = engine::Ease::Linear;
  pulse.loop = engine::LoopType::PingPong;
  engine::Tween::ColorTo(gameObject(), _ToColor, pulse);
}
