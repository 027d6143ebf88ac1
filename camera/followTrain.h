#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>

// Keeps 10 units behind a train along the world's z axis, at its own height, every physics step.
class followTrain : public engine::Component {
  ENGINE_COMPONENT(followTrain)
 public:
  static constexpr float kBehind = 10.0f;
  engine::Ref<engine::Object> Mytrain;
  ENGINE_REFLECT(("Mytrain", Mytrain))

  void FixedUpdate() override;
};
