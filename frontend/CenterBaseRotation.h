#pragma once
#include <engine/Component.h>

// A turntable: turns about its own up axis at a steady rate while enabled.
class CenterBaseRotation : public engine::Component {
  ENGINE_COMPONENT(CenterBaseRotation)
 public:
  float f_RotationSpeed = 10.0f;  // degrees per second
  ENGINE_REFLECT(("f_RotationSpeed", f_RotationSpeed))

  void Update() override;
};
