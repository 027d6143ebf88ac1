/*
 * Start scales the angles in place into a per-frame step, which Update applies.
 */
#include "behaviours/rotateComponent.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/Transform.h>

ENGINE_REGISTER_COMPONENT(rotateComponent);

void rotateComponent::Start() {
  // With speed 2 and a 0.02 s frame, xx of 90 becomes 3.6.
  const float k = speed * engine::Time::deltaTime();
  xx *= k;
  yy *= k;
  zz *= k;
}

void rotateComponent::Update() { transform().Rotate({xx, yy, zz}); }
