/*
 * Wakes the train's bodies after a delay and pushes its listed wheels with a constant torque.
 */
#include "train/Train_ai.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>

ENGINE_REGISTER_COMPONENT(Train_ai);

// The string must match the entry in CallMethod's table in the header.
void Train_ai::Start() { Invoke("ActivateTrain", 0.5f); }

void Train_ai::ActivateTrain() {
  gameObject().SetActive(true);
  for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>())
    body->setIsKinematic(false);
}

void Train_ai::FixedUpdate() {
  const engine::Vector3 torque(static_cast<float>(_iConstantForMoveVelocity), 0.0f, 0.0f);
  for (const auto& wheel : _WheelRigidBodys)
    if (wheel) wheel->AddRelativeTorque(torque);
}
