#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/ui/Slider.h>

// Shows on its text where a slider stands in its range, as a whole percentage ("65%").
class SliderPercentText : public engine::Component {
  ENGINE_COMPONENT(SliderPercentText)
 public:
  engine::Ref<engine::Slider> slider;
  ENGINE_REFLECT(("slider", slider))

  void Update() override;
};
