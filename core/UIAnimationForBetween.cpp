/*
 * Slides a popup element in from an offset and out again, with optional scale and fade effects.
 * CallStart records the rest and the offset, then Animate plays the show; ReverseAnimate uses the
 * same recorded values to hide. Elements with a RectTransform move by shares of their layout
 * offset, where 1 is the start of the show and 0 is the rest. Others tween a world coordinate
 * through UISlide.
 */
#include "core/UIAnimationForBetween.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/RectTransform.h>

#include "core/UISlide.h"

ENGINE_REGISTER_COMPONENT(UIAnimationForBetween);

void UIAnimationForBetween::Start() { CallStart(); }

void UIAnimationForBetween::CallStart() {
  if (addValue == 0) addValue = 1;
  if (time == 0.0f) time = 1.0f;
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  // A screen element keeps its rest in layout terms, which hold when the window changes size;
  // shown again, it starts from there, not from wherever a hide or a new layout left it.
  if (rect && restKnown_) rect->setAnchoredPosition(restLayout_);
  // Has to be read before OffsetFromRest moves the element, and only the first time, while it
  // still stands at its rest.
  if (rect && !restKnown_) restLayout_ = rect->anchoredPosition();
  restKnown_ = rect != nullptr;
  _val = UISlide::OffsetFromRest(transform(), xDir, yDir, left, up, addValue, _val);
  // The move was made on the transform; this reads it back as a layout offset.
  if (rect) offsetLayout_ = rect->anchoredPosition() - restLayout_;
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

void UIAnimationForBetween::SlideInLayout(float from, float to, float after) {
  engine::Ref<engine::RectTransform> rect(GetComponent<engine::RectTransform>());
  // Copied so that a running tween keeps its own values if CallStart changes the fields.
  const engine::Vector2 rest = restLayout_, offset = offsetLayout_;
  engine::Tween::ValueTo(
      gameObject(), from, to,
      [rect, rest, offset](float share) {
        if (rect) rect->setAnchoredPosition(rest + offset * share);
      },
      Options(after, true));
}

// Projects the present displacement onto the offset. With rest (100, 0), offset (300, 0) and the
// element at (250, 0), that is 150 * 300 / 90000 = 0.5. A zero offset returns 0 instead of
// dividing by it.
float UIAnimationForBetween::CurrentShare() const {
  const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  const float length = glm::dot(offsetLayout_, offsetLayout_);
  if (!rect || length <= 0.0f) return 0.0f;
  return glm::dot(rect->anchoredPosition() - restLayout_, offsetLayout_) / length;
}

void UIAnimationForBetween::Animate() {
  engine::Object& obj = gameObject();
  if (restKnown_ && (xDir || yDir)) {
    SlideInLayout(1.0f, 0.0f, delay);
  } else {
    if (xDir) UISlide::SlideTo(obj, engine::Axes::X, _val, Options(delay, true));
    if (yDir) UISlide::SlideTo(obj, engine::Axes::Y, _val, Options(delay, true));
  }
  if (scale) {
    // Unlike the slides, the scale effect follows the game's time scale.
    engine::TweenOptions o = Options(delay, false);
    o.axes = engine::Axes::XY;
    engine::Tween::ScaleAdd(obj, engine::Vector3(_val, _val, 0.0f), o);
  }
  if (alphaFade) {
    engine::TweenOptions o;
    // The fade takes half a second whatever time and delay say.
    o.time = 0.5f;
    engine::Tween::FadeFrom(obj, 0.0f, o);
  }
}

void UIAnimationForBetween::ReverseAnimate() {
  // One unit past the rest, on the side it came in from.
  if (restKnown_ && (xDir || yDir)) {
    // Starts from where the element is now, so hiding it mid-slide causes no jump. The full offset
    // is addValue units, so one unit is 1 / addValue of it: 0.25 for 4. CallStart has already
    // replaced an addValue of 0.
    SlideInLayout(CurrentShare(), 1.0f / static_cast<float>(addValue), 0.0f);
    return;
  }
  engine::Object& obj = gameObject();
  if (xDir) UISlide::SlideTo(obj, engine::Axes::X, left ? _val - 1.0f : _val + 1.0f, Options(0.0f, true));
  if (yDir) UISlide::SlideTo(obj, engine::Axes::Y, up ? _val + 1.0f : _val - 1.0f, Options(0.0f, true));
}
