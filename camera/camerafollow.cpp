/*
 * Blends position and rotation towards the target by the same step, and stays put without a
 * target.
 */
#include "camera/camerafollow.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>

#include <algorithm>

ENGINE_REGISTER_COMPONENT(camerafollow);

void camerafollow::FixedUpdate() {
  const engine::Transform* t = target.get();
  if (!t) return;
  const float step = smoothing * engine::Time::fixedDeltaTime();
  // With smoothing 5 and a 0.02 s step, a tenth of the gap closes.
  transform().setPosition(glm::mix(transform().position(), t->position(), std::clamp(step, 0.0f, 1.0f)));
  transform().setRotation(engine::math::Slerp(transform().rotation(), t->rotation(), step));
}
