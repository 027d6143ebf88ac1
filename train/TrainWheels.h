#pragma once
#include <vector>

#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

// Turns each visual wheel with its physics wheel: element i of _Wheels takes the spin
// (local x angle) of element i of _WheelColliders, every physics step.
class TrainWheels : public engine::Component {
  ENGINE_COMPONENT(TrainWheels)
 public:
  std::vector<engine::Ref<engine::Transform>> _WheelColliders;
  std::vector<engine::Ref<engine::Transform>> _Wheels;
  ENGINE_REFLECT(("_WheelColliders", _WheelColliders), ("_Wheels", _Wheels))

  void FixedUpdate() override;
};
