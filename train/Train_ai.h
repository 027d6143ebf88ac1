#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/physics/Rigidbody.h>

#include <vector>

// An AI train driven by torque on its wheels, switched on by a curve volume and then driven for
// the rest of the level whatever the game's state, with no speed cap and no brake.
class Train_ai : public engine::Component {
  ENGINE_COMPONENT(Train_ai)
 public:
  std::vector<engine::Ref<engine::Rigidbody>> _WheelRigidBodys;
  int _iConstantForMoveVelocity = 0;
  ENGINE_REFLECT(("_WheelRigidBodys", _WheelRigidBodys), ("_iConstantForMoveVelocity", _iConstantForMoveVelocity))

  void Start() override;
  void LateUpdate() override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<Train_ai>(m, {{"ActivateTrain", &Train_ai::ActivateTrain}});
  }

 private:
  void ActivateTrain();
};
