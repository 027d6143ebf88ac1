/*
 * Each frame moves the alpha by a share of the distance left; Start targets the alpha already
 * there, so nothing fades until asked.
 */
#include "behaviours/FadeInOutIn.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Time.h>

#include <algorithm>
#include <cmath>

#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(FadeInOutIn);
RAILRUN_RUN_STATE(Scene, FadeInOutIn::myscript);

void FadeInOutIn::Start() {
  myscript = this;
  graphic = GetComponent<engine::Graphic>();
  if (!graphic) {
    engine::Log::Error("Error: No image on " + gameObject().name());
    return;
  }
  targetAlpha = graphic->color.a;
}

void FadeInOutIn::Update() {
  engine::Graphic* shown = graphic.get();
  if (!shown) return;
  float& alpha = shown->color.a;
  if (std::abs(alpha - targetAlpha) <= kCloseEnough) return;
  // The clamp prevents overshoot on long frames: rate 4 over 0.5 s gives 2, cut to 1.
  alpha += (targetAlpha - alpha) * std::clamp(FadeRate * engine::Time::deltaTime(), 0.0f, 1.0f);
}
