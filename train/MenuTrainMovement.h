#pragma once
#include <vector>

#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/physics/Rigidbody.h>

// The decorative train of the menu scene. Its drive comes with the main menu; the menu's
// stop volume already caps its speed.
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
};
