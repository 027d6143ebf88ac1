/*
 * Restarts on Reveal, after which Update brings in the stars whose time has come; shown_ is both
 * the count and the next index.
 */
#include "behaviours/StarsReveal.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/Time.h>
#include <engine/tween/Tween.h>

#include <algorithm>

ENGINE_REGISTER_COMPONENT(StarsReveal);

void StarsReveal::Reveal(int count) {
  // The clamp keeps that index inside the list.
  wanted_ = std::clamp(count, 0, static_cast<int>(stars.size()));
  shown_ = 0;
  clock_ = 0.0f;
  for (auto& star : stars)
    if (star) star->setEnabled(false);
}

void StarsReveal::Update() {
  if (shown_ >= wanted_) return;
  clock_ += engine::Time::unscaledDeltaTime();
  // With the defaults stars are due at 0.3, 0.7 and 1.1 s; a loop, because one long frame may
  // reach several.
  while (shown_ < wanted_ && clock_ >= delay + interval * static_cast<float>(shown_)) {
    engine::Image* star = stars[static_cast<size_t>(shown_)].get();
    // Counted before the null test, or an empty entry would hold the loop for ever.
    ++shown_;
    if (!star) continue;
    star->setEnabled(true);
    engine::TweenOptions pop;
    pop.time = 0.35f;
    pop.ease = engine::Ease::EaseOutBack;
    pop.ignoreTimeScale = true;
    engine::Tween::ScaleFrom(star->gameObject(), engine::Vector3(1.8f, 1.8f, 1.0f), pop);
    if (sound) sound->Play();
  }
}
