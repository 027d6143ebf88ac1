/*
 * Turns an element's serialized flags into tweens. Awake fills in unset values and moves a sliding
 * element away from its rest, CallStart plays the chosen effects, and Reverse takes the element
 * out again. The slides in Call and Reverse both aim from _val, so Awake has to run before either.
 */
#include "core/MoveUIBase.h"

#include "core/UISlide.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

ENGINE_REGISTER_COMPONENT(MoveUIBase);

void MoveUIBase::Awake() {
  engine::Transform& t = transform();
  // Zero counts as unset here and below. An element of x scale 1 gets 0.5, the size a popup grows
  // from.
  if (_val == 0.0f) _val = t.localScale().x - 0.5f;
  if (addValue == 0) addValue = 1;
  if (alphaVal == 0.0f) alphaVal = 1.0f;
  if (time == 0.0f) time = 1.0f;

  _val = UISlide::OffsetFromRest(t, xDir, yDir, left, up, addValue, _val);

  if (directPlay) CallStart();

  if (IsText && alphaFade) {
    if (auto* text = GetComponent<engine::Text>()) text->color = engine::Color(_textColor.r, _textColor.g, _textColor.b, 0.0f);
  } else if (auto* image = GetComponent<engine::Image>()) {
    // Kept because Reverse fades an image back to this alpha.
    _textColor = image->color;
  }
}

engine::TweenOptions MoveUIBase::Options(float seconds, float after, bool looped) const {
  engine::TweenOptions o;
  o.time = seconds;
  o.delay = after;
  o.ease = effectType;
  if (looped) o.loop = loopType;
  return o;
}

void MoveUIBase::SetAlpha(float alpha) {
  if (auto* graphic = GetComponent<engine::Graphic>()) graphic->setAlpha(alpha);
}

void MoveUIBase::ShowGraphic() {
  if (auto* graphic = GetComponent<engine::Graphic>()) graphic->setEnabled(true);
}

void MoveUIBase::CallStart() {
  engine::Object& obj = gameObject();
  if (popup) {
    engine::TweenOptions o = Options(time, delay, true);
    o.axes = engine::Axes::XY;
    engine::Tween::ScaleFrom(obj, engine::Vector3(_val, _val, 0.0f), o);
  }
  if (scale) {
    engine::TweenOptions o = Options(time, delay, true);
    o.axes = engine::Axes::XY;
    engine::Tween::ScaleAdd(obj, engine::Vector3(-0.5f, -0.5f, 0.0f), o);
  }
  if (alphaFade) {
    engine::TweenOptions o = Options(time - 0.1f, delay, false);
    const engine::Ref<MoveUIBase> self(this);
    // The tween can outlive this component, so the callback holds a Ref and tests it before use.
    o.onComplete = [self] {
      if (!self) return;
      self->SetAlpha(self->alphaVal);
      // A fade that ends invisible (a curtain lifted) would still be blended every frame.
      if (auto* graphic = self->GetComponent<engine::Graphic>(); graphic && self->alphaVal < kInvisibleAlpha)
        graphic->setEnabled(false);
    };
    ShowGraphic();
    engine::Tween::FadeTo(obj, alphaVal, o);
  }
  if (moveToPos) engine::Tween::MoveTo(obj, _pos, Options(time, delay, true));
  // An element that fades does not slide from here; its slide has to be started through Call.
  if (!alphaFade) Call();
}

void MoveUIBase::Call() {
  if (xDir) UISlide::SlideTo(gameObject(), engine::Axes::X, _val, Options(time, delay, true));
  if (yDir) UISlide::SlideTo(gameObject(), engine::Axes::Y, _val, Options(time, delay, true));
}

void MoveUIBase::CallWithReverse() {
  Call();
  // Counted from this call, with delay left out: time 1 and delay 0.5 end the slide at 1.5 s, and
  // Reverse runs at 2 s. The string must match the name in the CallMethod table.
  Invoke("Reverse", time + 1.0f);
}

void MoveUIBase::Reverse() {
  engine::Object& obj = gameObject();
  // One world unit past the rest position, whatever the show offset was.
  if (xDir) UISlide::SlideTo(obj, engine::Axes::X, left ? _val - 1.0f : _val + 1.0f, Options(time, revdelay, true));
  if (yDir) UISlide::SlideTo(obj, engine::Axes::Y, up ? _val + 1.0f : _val - 1.0f, Options(time, revdelay, true));
  if (alphaFade) {
    engine::TweenOptions o = Options(time, revdelay, false);
    const engine::Ref<MoveUIBase> self(this);
    o.onComplete = [self] {
      if (self) self->SetAlpha(0.0f);
    };
    ShowGraphic();
    // Whichever alpha the fade heads for, the callback leaves the element at 0.
    engine::Tween::FadeTo(obj, IsText ? 0.0f : _textColor.a, o);
  }
}
