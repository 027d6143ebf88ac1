/*
 * Runs a number up from 0 on its object's text: CountTo restarts the clock, and Update advances it
 * until t reaches 1.
 */
#include "behaviours/CountUpText.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/Time.h>
#include <engine/ui/Text.h>

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(CountUpText);

void CountUpText::CountTo(int value, float delay) {
  target_ = value;
  clock_ = 0.0f;
  delay_ = delay;
  counting_ = true;
  Show(0);
}

void CountUpText::Update() {
  if (!counting_) return;
  clock_ += engine::Time::unscaledDeltaTime();
  // During the delay the quotient is negative and is held at 0; a duration of 0 jumps straight to
  // 1.
  const float t = duration > 0.0f ? std::clamp((clock_ - delay_) / duration, 0.0f, 1.0f) : 1.0f;
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // quick at first, settling on the number
  // Half way, t = 0.5 gives 0.75, so a target of 100 already shows 75.
  Show(static_cast<int>(std::lround(static_cast<float>(target_) * eased)));
  counting_ = t < 1.0f;
}

void CountUpText::Show(int value) {
  shown_ = value;
  if (auto* text = GetComponent<engine::Text>()) text->text = prefix + std::to_string(value) + suffix;
}
