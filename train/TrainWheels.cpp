/*
 * Pairs wheels by index up to the shorter list; a pair with an empty reference is skipped.
 */
#include "train/TrainWheels.h"

#include <engine/ComponentRegistry.h>

ENGINE_REGISTER_COMPONENT(TrainWheels);

void TrainWheels::FixedUpdate() {
  for (size_t i = 0; i < _WheelColliders.size() && i < _Wheels.size(); ++i) {
    engine::Transform* physical = _WheelColliders[i].get();
    engine::Transform* shown = _Wheels[i].get();
    if (!physical || !shown) continue;
    // Starts from the shown wheel's own angles so its y and z survive.
    engine::Vector3 angles = shown->localEulerAngles();
    angles.x = physical->localEulerAngles().x;
    shown->setLocalEulerAngles(angles);
  }
}
