/*
 * Rewrites the text every frame from the slider's position, so nothing has to announce a change.
 */
#include "behaviours/SliderPercentText.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/ui/Text.h>

#include <cmath>
#include <string>

ENGINE_REGISTER_COMPONENT(SliderPercentText);

void SliderPercentText::Update() {
  auto* text = GetComponent<engine::Text>();
  if (!text || !slider) return;
  // Rounded to the nearest: 0.657 reads "66%".
  text->text = std::to_string(std::lround(slider->normalizedValue() * 100.0f)) + "%";
}
