#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/physics/Rigidbody.h>

#include <vector>

// An AI train driven by torque on its wheels, switched on by a curve volume and then driven for
// the rest of the level whatever the game's state, with no speed cap and no brake. Until then
// it stands parked: its bodies are held (kinematic) and come alive half a second after it is
// switched on; free wheels with nothing holding them would let it creep along its line. The
// torque goes on at every physics step: pushed once a frame it would pile up while a popup
// holds the game's time and kick the train on resuming, and its pace would follow the frame rate.
class Train_ai : public engine::Component {
  ENGINE_COMPONENT(Train_ai)
 public:
  std::vector<engine::Ref<engine::Rigidbody>> _WheelRigidBodys;
  int _iConstantForMoveVelocity = 0;
  ENGINE_REFLECT(("_WheelRigidBodys", _WheelRigidBodys), ("_iConstantForMoveVelocity", _iConstantForMoveVelocity))

  void Start() override;
  void FixedUpdate() override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<Train_ai>(m, {{"ActivateTrain", &Train_ai::ActivateTrain}});
  }

 private:
  void ActivateTrain();
};
