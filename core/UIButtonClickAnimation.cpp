/*
 * Gives a button press feedback through its scale: pressing shrinks it at once, releasing tweens
 * it back with an overshoot. Both handlers share mv_ButtonScale, the size the button currently
 * springs back to.
 */
#include "core/UIButtonClickAnimation.h"

#include <engine/ComponentRegistry.h>
#include <engine/tween/Tween.h>

ENGINE_REGISTER_COMPONENT(UIButtonClickAnimation);

namespace {
constexpr const char* kSpringBack = "UIButtonClickAnimation";
}

void UIButtonClickAnimation::Start() {
  mv_ButtonScale = MainVal = transform().localScale();
  mv_ButtonScaleHAlt = engine::Vector3(1.2f);
  mv_ButtonScaleHorn = engine::Vector3(1.5f);
}

void UIButtonClickAnimation::OnPointerDown(const engine::PointerEventData&) {
  // A spring-back still running would undo the press at once.
  engine::Tween::Stop(gameObject(), kSpringBack);
  transform().setLocalScale(mv_ButtonScale - engine::Vector3(0.2f));
}

void UIButtonClickAnimation::OnPointerUp(const engine::PointerEventData&) {
  const std::string& name = gameObject().name();
  // The chosen size is stored, so the next press shrinks from it: Horn, once released, rests at
  // 1.5 and is pressed to 1.3.
  mv_ButtonScale = name == "Halt" ? mv_ButtonScaleHAlt : name == "Horn" ? mv_ButtonScaleHorn : MainVal;
  engine::TweenOptions o;
  o.time = 0.25f;
  o.ease = engine::Ease::EaseOutBack;
  o.name = kSpringBack;
  engine::Tween::ScaleTo(gameObject(), mv_ButtonScale, o);
}
