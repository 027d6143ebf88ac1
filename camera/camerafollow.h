#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

// Glides to a target's position and orientation, every physics step.
class camerafollow : public engine::Component {
  ENGINE_COMPONENT(camerafollow)
 public:
  engine::Ref<engine::Transform> target;
  float smoothing = 5.0f;
  ENGINE_REFLECT(("target", target), ("smoothing", smoothing))

  void FixedUpdate() override;
};
