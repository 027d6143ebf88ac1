#pragma once
#include <engine/Object.h>

// A button that breathes: its scale swings to 1 + newChangeValue and back, for ever.
class ButtonScaleAnim : public engine::Component {
  ENGINE_COMPONENT(ButtonScaleAnim)
 public:
  float timeForAnim = 0.2f;
  float newChangeValue = 0.1f;
  ENGINE_REFLECT(("timeForAnim", timeForAnim), ("newChangeValue", newChangeValue))

  void Start() override;
};
