/*
 * Starts and stops an endless tween on the button, either on Start or when called by name. A
 * colour effect takes the place of the scale effect.
 */
#include "core/BtnEffect.h"

#include <engine/ComponentRegistry.h>
#include <engine/tween/Tween.h>

ENGINE_REGISTER_COMPONENT(BtnEffect);

void BtnEffect::Start() {
  if (mb_IsStartOnAwake) BtnEffectOn();
}

void BtnEffect::BtnEffectOn() {
  engine::TweenOptions o;
  o.time = mf_SpeedOfAnimation;
  o.ease = engine::Ease::EaseInOutSine;
  o.loop = engine::LoopType::PingPong;
  if (mb_colorEffect) {
    engine::Tween::ColorTo(gameObject(), _color, o);
    return;
  }
  o.name = "BtnEffect";
  // Restricting the axes keeps the 0 in the target's z from flattening the button.
  o.axes = engine::Axes::XY;
  engine::Tween::ScaleTo(gameObject(), engine::Vector3(mf_size, mf_size, 0.0f), o);
}

void BtnEffect::BtnEffectOff() { engine::Tween::Stop(gameObject()); }
