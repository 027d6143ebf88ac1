/*
 * Adds a small turn per physics step, scaled by the step's length.
 */
#include "behaviours/RotateGameObject.h"

#include <engine/ComponentRegistry.h>
#include <engine/Math.h>
#include <engine/Time.h>
#include <engine/Transform.h>

ENGINE_REGISTER_COMPONENT(RotateGameObject);

void RotateGameObject::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  engine::Transform& t = transform();
  if (local) {
    // At 90 degrees a second, a 0.02 s step turns 1.8 degrees.
    t.Rotate({0.0f, rot_speed_x * dt, 0.0f});
    return;
  }
  // Multiplying from the left is what makes the turn follow the world's axes instead of the
  // object's own.
  t.setRotation(engine::math::Euler(engine::Vector3(rot_speed_x, rot_speed_y, rot_speed_z) * dt) * t.rotation());
}
