#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/physics/Rigidbody.h>

class TrainMovementScript;

// On each wheel body: caps its spin and sets its linear drag from the state of the run, so
// that a train standing at a platform (or before and after the run) is held. The wheels of a
// train nobody runs roll freely; braking is the drive's work (TrainMovementScript).
class TrainWheelsScript : public engine::Component {
  ENGINE_COMPONENT(TrainWheelsScript)
 public:
  static constexpr float kMaxSpin = 50.0f;  // rad/s

  bool IsLeftWheel = false;
  ENGINE_REFLECT(("IsLeftWheel", IsLeftWheel))

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<TrainMovementScript> train_;
};
