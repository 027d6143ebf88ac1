#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

// Trails a target from behind (or in front) at a height, easing there and turning to face it.
class smoothfollowNew : public engine::Component {
  ENGINE_COMPONENT(smoothfollowNew)
 public:
  engine::Ref<engine::Transform> target;
  float distance = 3.0f;
  float height = 3.0f;
  float damping = 5.0f;
  bool smoothRotation = true;
  bool followBehind = true;
  float rotationDamping = 10.0f;
  ENGINE_REFLECT(("target", target), ("distance", distance), ("height", height), ("damping", damping),
                 ("smoothRotation", smoothRotation), ("followBehind", followBehind),
                 ("rotationDamping", rotationDamping))

  void LateUpdate() override;
};
