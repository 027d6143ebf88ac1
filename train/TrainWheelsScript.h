#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/physics/Rigidbody.h>

class TrainMovementScript;

// On each wheel body: caps its spin and sets its linear drag from the state of the run and
// the brake of its train, so that braking (and standing at a platform) slows the train. The
// wheels of a train nobody runs roll freely.
class TrainWheelsScript : public engine::Component {
  ENGINE_COMPONENT(TrainWheelsScript)
 public:
  static constexpr float kMaxSpin = 50.0f;  // rad/s

  bool IsLeftWheel = false;
  float f_DragSpeed = 0.5f;
  ENGINE_REFLECT(("IsLeftWheel", IsLeftWheel), ("f_DragSpeed", f_DragSpeed))

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<TrainMovementScript> train_;
};
