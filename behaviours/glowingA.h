#pragma once
#include <engine/Component.h>
#include <engine/Math.h>

// Blinks its object's screen image between two colours, switching every f_Targettimer seconds
// (the first switch shows _color2).
class glowingA : public engine::Component {
  ENGINE_COMPONENT(glowingA)
 public:
  float f_Targettimer = 0.5f;
  engine::Color _color1{1, 1, 1, 1}, _color2{1, 1, 1, 1};
  int colorTag = 0;
  float f_timer = 0.0f;
  ENGINE_REFLECT(("f_Targettimer", f_Targettimer), ("_color1", _color1), ("_color2", _color2))

  void Update() override;
};
