/*
 * Eases x and z towards a point behind the train; without a train it does nothing.
 */
#include "camera/followTrain.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/Time.h>

#include <algorithm>

ENGINE_REGISTER_COMPONENT(followTrain);

void followTrain::FixedUpdate() {
  const engine::Object* train = Mytrain.get();
  if (!train) return;
  const engine::Vector3 p = train->transform().position();
  const engine::Vector3 here = transform().position();
  const engine::Vector3 wanted(p.x, here.y, p.z - kBehind);
  // A 0.02 s step closes a fifth of the gap; the clamp prevents overshoot.
  transform().setPosition(glm::mix(here, wanted, std::clamp(engine::Time::fixedDeltaTime() * 10.0f, 0.0f, 1.0f)));
}
