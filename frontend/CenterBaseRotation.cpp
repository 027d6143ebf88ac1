/*
 * Turns the object by elapsed time, not per frame: at speed 10, a quarter-second frame adds 2.5
 * degrees.
 */
#include "frontend/CenterBaseRotation.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>
#include <engine/Transform.h>

ENGINE_REGISTER_COMPONENT(CenterBaseRotation);

void CenterBaseRotation::Update() {
  engine::Vector3 angles = transform().localEulerAngles();
  angles.y += engine::Time::deltaTime() * f_RotationSpeed;
  transform().setLocalEulerAngles(angles);
}
