/*
 * Eases the camera to a point in the target's own space, then turns it towards the target from
 * where it has just arrived.
 */
#include "camera/smoothfollowNew.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>

#include <algorithm>

ENGINE_REGISTER_COMPONENT(smoothfollowNew);

void smoothfollowNew::LateUpdate() {
  const engine::Transform* t = target.get();
  if (!t) return;
  const float dt = engine::Time::deltaTime();
  // The offset turns with the target; followBehind picks the sign of z.
  const engine::Vector3 wanted = t->TransformPoint(engine::Vector3(0.0f, height, followBehind ? -distance : distance));
  transform().setPosition(glm::mix(transform().position(), wanted, std::clamp(dt * damping, 0.0f, 1.0f)));
  const engine::Vector3 towards = t->position() - transform().position();
  // At the target itself there is no direction to look in, so the rotation is kept.
  if (glm::length(towards) < 1e-5f) return;
  const engine::Quaternion look = engine::math::LookRotation(towards, t->up());
  transform().setRotation(smoothRotation ? engine::math::Slerp(transform().rotation(), look, dt * rotationDamping)
                                         : look);
}
