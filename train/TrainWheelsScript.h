#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/physics/Rigidbody.h>

// On each wheel body: caps its spin and sets its linear drag from the level state and
// the brake, so that braking (and standing at a platform) slows the train.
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
};
