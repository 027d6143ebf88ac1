/*
 * Sets the slider on the same object to 0 on release; without a slider there it does nothing.
 */
#include "level/input/TrainDirectionChangeController.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/Slider.h>

ENGINE_REGISTER_COMPONENT(TrainDirectionChangeController);

void TrainDirectionChangeController::OnPointerUp(const engine::PointerEventData&) {
  if (auto* slider = GetComponent<engine::Slider>()) slider->setValue(0.0f);
}
