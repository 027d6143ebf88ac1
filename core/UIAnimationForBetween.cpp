/*
 * Plays a popup element's entrance: it is displaced from its rest position, then tweened back,
 * optionally growing and fading as well. The slides aim at the _val that CallStart records, so
 * CallStart comes before Animate and ReverseAnimate.
 */
#include "core/UIAnimationForBetween.h"

#include <engine/ComponentRegistry.h>

#include "core/UISlide.h"

ENGINE_REGISTER_COMPONENT(UIAnimationForBetween);

void UIAnimationForBetween::Start() { CallStart(); }

void UIAnimationForBetween::CallStart() {
  if (addValue == 0) addValue = 1;
  if (time == 0.0f) time = 1.0f;
  // Takes the current position as rest, so a repeat call in mid-slide would record a point the
  // element was only passing through.
  _val = UISlide::OffsetFromRest(transform(), xDir, yDir, left, up, addValue, _val);
  Animate();
}

engine::TweenOptions UIAnimationForBetween::Options(float after, bool unscaled) const {
  engine::TweenOptions o;
  o.time = time;
  o.delay = after;
  o.ease = effectType;
  o.loop = loopType;
  o.ignoreTimeScale = unscaled;
  return o;
}

void UIAnimationForBetween::Animate() {
  engine::Object& obj = gameObject();
  if (xDir) UISlide::SlideTo(obj, engine::Axes::X, _val, Options(delay, true));
  if (yDir) UISlide::SlideTo(obj, engine::Axes::Y, _val, Options(delay, true));
  if (scale) {
    engine::TweenOptions o = Options(delay, false);
    o.axes = engine::Axes::XY;
    engine::Tween::ScaleAdd(obj, engine::Vector3(_val, _val, 0.0f), o);
  }
  if (alphaFade) {
    // Fresh options: the fade lasts half a second whatever time, delay, effectType and loopType
    // say.
    engine::TweenOptions o;
    o.time = 0.5f;
    engine::Tween::FadeFrom(obj, 0.0f, o);
  }
}

void UIAnimationForBetween::ReverseAnimate() {
  engine::Object& obj = gameObject();
  // Ends one unit from rest whatever addValue is: with left set and _val 5, x goes to 4.
  if (xDir) UISlide::SlideTo(obj, engine::Axes::X, left ? _val - 1.0f : _val + 1.0f, Options(0.0f, true));
  if (yDir) UISlide::SlideTo(obj, engine::Axes::Y, up ? _val + 1.0f : _val - 1.0f, Options(0.0f, true));
}
