#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/physics/Rigidbody.h>

#include <vector>

// The decorative train of the menu scene: while enabled it pushes its wheels with a torque
// that eases towards its constant, as long as it runs below its speed cap (the menu's stop
// volume sets the cap to 0).
class MenuTrainMovement : public engine::Component {
  ENGINE_COMPONENT(MenuTrainMovement)
 public:
  std::vector<engine::Ref<engine::Rigidbody>> _WheelRigidBodys;
  int _iConstantForMoveVelocity = 0;
  float _fTrainMoveVelocity = 0.0f;
  float currentMaxSpeed = 0.0f;
  float m_fTrainSpeed = 0.0f;
  ENGINE_REFLECT(("_WheelRigidBodys", _WheelRigidBodys), ("_iConstantForMoveVelocity", _iConstantForMoveVelocity),
                 ("currentMaxSpeed", currentMaxSpeed))

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
