/*
 * Drives the wheels with an easing torque while the speed, read from the first wheel's body, is
 * below the cap.
 */
#include "train/MenuTrainMovement.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Time.h>
#include <engine/physics/Collider.h>

#include <algorithm>

#include "train/TrainMovementScript.h"

ENGINE_REGISTER_COMPONENT(MenuTrainMovement);

void MenuTrainMovement::Update() {
  if (!_WheelRigidBodys.empty())
    if (engine::Rigidbody* first = _WheelRigidBodys.front().get())
      m_fTrainSpeed = TrainMovementScript::SpeedValue(first->velocity());
  // Held to 1 so that a long frame cannot carry the torque past its constant.
  const float ease = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
  for (auto& ref : _WheelRigidBodys) {
    // Eases once per wheel: towards 100 with ease 0.1, the first wheel gets 10 and the second 19.
    _fTrainMoveVelocity += (static_cast<float>(_iConstantForMoveVelocity) - _fTrainMoveVelocity) * ease;
    if (m_fTrainSpeed < currentMaxSpeed)
      if (engine::Rigidbody* wheel = ref.get()) wheel->AddRelativeTorque(engine::Vector3(_fTrainMoveVelocity, 0, 0));
  }
}

void MenuTrainMovement::OnTriggerEnter(engine::Collider& other) { engine::Log::Info(other.gameObject().name()); }
