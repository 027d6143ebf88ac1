/*
 * Start fixes both end points from the initial position; Update then blends between them by
 * absolute time.
 */
#include "behaviours/pingPongMove.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/Transform.h>

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(pingPongMove);

void pingPongMove::Start() {
  from_ = transform().position() + startPos;
  to_ = transform().position() + endPos;
}

void pingPongMove::Update() {
  if (isTriggerControled) return;
  const float wave = std::sin(static_cast<float>(engine::Time::time()) * speed);
  // With factor 2 and wave 0.8 this gives 1.3, clamped to 1, so the object waits at to_.
  const float t = std::clamp((factor * wave + 1.0f) * 0.5f, 0.0f, 1.0f);
  transform().setPosition(from_ + (to_ - from_) * t);
}
